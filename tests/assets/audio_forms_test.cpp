// The music as composed: the battle tracks take different forms, the notes are played a little off the grid,
// the phrases swell, the endings slow, and the same scores come out on every build.
#include "tools/assetgen/music/arranger.h"
#include "tools/assetgen/music/tracks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using namespace assetgen::music;

std::vector<Score> battleTracks() {
    std::vector<Score> battles;
    for (Score& score : allTracks()) {
        if (score.file.find("Battle") != std::string::npos) {
            battles.push_back(std::move(score));
        }
    }
    return battles;
}

TEST(MusicForms, NoTwoBattleTracksShareASectionPlan) {
    const std::vector<Score> battles = battleTracks();
    ASSERT_EQ(battles.size(), 5u);
    std::set<std::string> forms;
    std::set<int> lengths;
    for (const Score& score : battles) {
        EXPECT_TRUE(score.problems.empty()) << score.file;
        forms.insert(formOf(score));
        lengths.insert(score.bars);
    }
    EXPECT_EQ(forms.size(), battles.size());
    EXPECT_GE(lengths.size(), 3u);
}

TEST(MusicForms, NotesAreLooseButOnlyByAFewMilliseconds) {
    for (const Score& score : allTracks()) {
        SCOPED_TRACE(score.file);
        std::size_t offGrid = 0;
        double largest = 0.0;
        for (const Note& note : score.notes) {
            // Every part is written on a grid of triplets or thirty-seconds at the finest.
            const double fromGrid = std::min(std::fabs(note.beat * 24.0 - std::round(note.beat * 24.0)) / 24.0,
                std::fabs(note.beat * 8.0 - std::round(note.beat * 8.0)) / 8.0);
            largest = std::max(largest, fromGrid * 60.0 / score.tempo);
            offGrid += fromGrid > 1e-6 ? 1 : 0;
        }
        EXPECT_GT(offGrid, score.notes.size() / 2);
        EXPECT_LE(largest, 0.013); // seconds: a hundredth of a beat and a little at the slowest tempo
    }
}

TEST(MusicForms, PhrasesSwellAndEndingsSlow) {
    for (const Score& score : allTracks()) {
        SCOPED_TRACE(score.file);
        ASSERT_GE(score.swells.size(), 6u);
        int lowest = 127;
        int highest = 0;
        for (const Swell& swell : score.swells) {
            lowest = std::min(lowest, swell.level);
            highest = std::max(highest, swell.level);
        }
        EXPECT_GE(highest - lowest, 15);
        ASSERT_GT(score.slowingBeats, 0.0);
        EXPECT_LT(score.slowingTo, 1.0);
        // The last beat takes longer than a beat at the steady tempo.
        const double lastBeat = score.secondsAt(score.lengthBeats()) - score.secondsAt(score.lengthBeats() - 1.0);
        EXPECT_GT(lastBeat, 60.0 / score.tempo * 1.05);
    }
}

TEST(MusicForms, TheSameScoresComeOutEveryTime) {
    const std::vector<Score> first = allTracks();
    const std::vector<Score> second = allTracks();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t t = 0; t < first.size(); ++t) {
        ASSERT_EQ(first[t].notes.size(), second[t].notes.size());
        for (std::size_t i = 0; i < first[t].notes.size(); ++i) {
            EXPECT_EQ(first[t].notes[i].beat, second[t].notes[i].beat);
            EXPECT_EQ(first[t].notes[i].velocity, second[t].notes[i].velocity);
        }
    }
}

} // namespace
