// The music generator's writing tools: the note and chord text, voice leading and the arranger's checks.
// The generator is a program, not a library, so its sources are compiled into this test directly.
#include "tools/assetgen/music/arranger.cpp"
#include "tools/assetgen/music/notation.cpp"
#include "tools/assetgen/music/voicing.cpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using namespace assetgen::music;

// A pitch is twelve keys per octave from C, counted so that c4 is 60: c#0 is 12 + 1 = 13. Flats
// and sharps may cross the octave line, as cb4 is 59 and b#3 is 60. A name with no octave, a
// letter outside a to g, a digit first or an unknown sign gives nothing.
TEST(MusicNotation, PitchNamesGiveMidiKeys) {
    const struct {
        const char* name;
        int key;
    } cases[] = {{"c4", 60}, {"a4", 69}, {"b3", 59}, {"bb3", 58}, {"f#4", 66}, {"eb5", 75}, {"cb4", 59}, {"b#3", 60},
        {"c#0", 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(keyOf(c.name).has_value());
        EXPECT_EQ(*keyOf(c.name), c.key);
    }
    for (const char* bad : {"", "c", "h4", "4c", "x#3"}) {
        EXPECT_FALSE(keyOf(bad).has_value()) << bad;
    }
}

// Traced from beat 8: c4q. takes 1.5 to 9.5, d4e 0.5 to 10, and the bar line adds no time. e4tt
// takes 2/3 and f4t 1/3, ending at 11. The half rest runs to 13, then g4 with no length keeps the
// half note to 15, and a4w ends at 19.
TEST(MusicNotation, DurationsAddUpAndCarryOver) {
    Score score;
    score.file = "test";
    const double end = addMelody(score, 3, 8.0, "c4q. d4e | e4tt f4t rh g4 a4w", 90, 12, 1.0);
    ASSERT_TRUE(score.problems.empty());
    ASSERT_EQ(score.notes.size(), 6u);
    const double beats[] = {8.0, 9.5, 10.0, 10.0 + 2.0 / 3.0, 13.0, 15.0};
    const double lengths[] = {1.5, 0.5, 2.0 / 3.0, 1.0 / 3.0, 2.0, 4.0}; // g4 keeps the rest's half note
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(score.notes[i].beat, beats[i], 1e-9) << i;
        EXPECT_NEAR(score.notes[i].length, lengths[i], 1e-9) << i;
        EXPECT_EQ(score.notes[i].channel, 3);
    }
    EXPECT_EQ(score.notes[0].key, 72); // transposed an octave up
    // The returned end is the beat after the last note, 15 + 4.
    EXPECT_NEAR(end, 19.0, 1e-9);
}

// z4q has a bad pitch and d4qx a bad length: two problems. Among the chords, Qm has an unknown
// root and C:0 no length, so only Dm is kept and the problems reach four.
TEST(MusicNotation, BadTokensBecomeProblemsNotNotes) {
    Score score;
    score.file = "test";
    addMelody(score, 0, 0.0, "c4q z4q d4qx", 90);
    EXPECT_EQ(score.problems.size(), 2u);
    const std::vector<ChordSpan> spans = parseChords(score, "Dm Qm C:0", 0.0);
    EXPECT_EQ(spans.size(), 1u);
    EXPECT_EQ(score.problems.size(), 4u);
}

// Roots count semitones up from C, so D is 2, Bb 10 and F# 6. Dm fills the bar from 16, which puts
// Bb at 20. The two two-beat chords end at 24, where F#dim begins.
TEST(MusicNotation, ChordsTakeABarUnlessGivenALength) {
    Score score;
    score.file = "test";
    score.beatsPerBar = 4;
    const std::vector<ChordSpan> spans = parseChords(score, "Dm Bb:2 A7:2 F#dim", 16.0);
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_EQ(spans[0].chord.root, 2);
    EXPECT_EQ(spans[0].chord.intervals, (std::vector<int>{0, 3, 7}));
    EXPECT_EQ(spans[1].chord.root, 10);
    EXPECT_DOUBLE_EQ(spans[1].beat, 20.0);
    EXPECT_DOUBLE_EQ(spans[1].length, 2.0);
    EXPECT_EQ(spans[2].chord.intervals, (std::vector<int>{0, 4, 7, 10}));
    EXPECT_DOUBLE_EQ(spans[3].beat, 24.0);
    EXPECT_EQ(spans[3].chord.root, 6);
    EXPECT_EQ(spans[3].chord.intervals, (std::vector<int>{0, 3, 6}));
}

// Parses one symbol on a scratch score; the symbol must be valid, since front() needs at least one
// span.
Chord chordOf(const char* symbol) {
    Score score;
    return parseChords(score, symbol, 0.0).front().chord;
}

TEST(VoiceLeading, HoldsCommonTonesAndMovesLittle) {
    // C major to F major: the C stays, E and G step up to F and A.
    EXPECT_EQ(voiceLead(chordOf("F"), {60, 64, 67}, 3, 55, 72), (std::vector<int>{60, 65, 69}));
}

// Each voicing leads from the one before, starting from none. Four voices for a triad double one
// tone, yet every tone must still sound within 50 to 74.
TEST(VoiceLeading, EveryVoicingHasEveryChordToneInRange) {
    std::vector<int> previous;
    for (const char* symbol : {"Dm", "Bb", "C", "A7", "Gm", "Ebmaj7", "F#dim", "Esus4"}) {
        SCOPED_TRACE(symbol);
        const Chord chord = chordOf(symbol);
        const std::vector<int> keys = voiceLead(chord, previous, 4, 50, 74);
        ASSERT_EQ(keys.size(), 4u);
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
        std::set<int> classes;
        for (int key : keys) {
            EXPECT_GE(key, 50);
            EXPECT_LE(key, 74);
            classes.insert(key % 12);
        }
        for (int interval : chord.intervals) {
            EXPECT_TRUE(classes.count((chord.root + interval) % 12)) << "missing interval " << interval;
        }
        previous = keys;
    }
}

// The last argument asks for root position, so the lowest key's pitch class must be the root,
// whatever the voicing before it.
TEST(VoiceLeading, RootPositionPutsTheRootAtTheBottom) {
    std::vector<int> previous = {60, 64, 67};
    for (const char* symbol : {"Am", "F", "G", "Em"}) {
        const Chord chord = chordOf(symbol);
        previous = voiceLead(chord, previous, 3, 45, 69, true);
        ASSERT_FALSE(previous.empty()) << symbol;
        EXPECT_EQ(previous.front() % 12, chord.root) << symbol;
    }
}

Score looping() {
    Score score;
    score.file = "test";
    score.tempo = 120.0;
    return score;
}

// c4w d4q outlasts its one-bar section. In the second arrangement, the lone C chord leaves the
// second bar with no chord. C and G with two whole notes fill both bars without a problem.
TEST(Arranger, TunesLongerThanTheirSectionAndChordsThatDoNotFillItAreProblems) {
    Score score = looping();
    arrange(score, Style{}, {{1, "C", {{0, "c4w d4q", 90}}, 0, 0, 0}});
    EXPECT_EQ(score.problems.size(), 1u);
    Score gaps = looping();
    arrange(gaps, Style{}, {{2, "C", {}, 0, 0, 0}});
    EXPECT_EQ(gaps.problems.size(), 1u);
    Score fine = looping();
    arrange(fine, Style{}, {{2, "C G", {{0, "c4w b3w", 90}}, 0, 0, 0}});
    EXPECT_TRUE(fine.problems.empty());
    EXPECT_EQ(fine.bars, 2);
}

TEST(Arranger, ALoopingPieceFallsSilentBeforeItComesRound) {
    Style style;
    style.pad = {1, 4, 50, 74, 60};
    style.bass = {2, "rrrrrrrr", 0.5, 36, 47, 1, 80, 0.9};
    style.grooves = {{0.25, {{36, "xxxxxxxxxxxxxxxx"}}}};
    for (bool loops : {true, false}) {
        Score score = looping();
        score.loops = loops;
        arrange(score, style, {{2, "C G", {{0, "c5w d5w", 90}}, kWithPad | kWithBass | kWithDrums, 0, 0}});
        const double end = score.lengthBeats();
        double lastSound = 0.0;
        double lastDrum = 0.0;
        // Drum notes and all other notes keep separate latest end beats.
        for (const Note& note : score.notes) {
            (note.channel == kDrumChannel ? lastDrum : lastSound) =
                std::max(note.channel == kDrumChannel ? lastDrum : lastSound, note.beat + note.length);
        }
        // A looping piece leaves at least a beat of silence, and its drums half a beat, before the
        // end. A piece that does not loop sounds into its last half beat.
        if (loops) {
            EXPECT_LE(lastSound, end - 1.0 + 1e-9);
            EXPECT_LE(lastDrum, end - 0.5 + 1e-9);
        } else {
            EXPECT_GT(lastSound, end - 0.5);
            EXPECT_GT(lastDrum, end - 0.25 - 1e-9);
        }
    }
}

} // namespace
