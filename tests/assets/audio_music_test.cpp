// The music folder: every track the music policy names is an MP3 that SDL_mixer opens and whose length is
// the composed one, its slowing ending included; the battle tracks last between a minute and a half and two and
// a half minutes.
#include <SDL.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Track {
    std::string file;
    double seconds; // as composed: the beats at the tempo, the slowing of the ending, the ring-out of an ending
    bool battle;
};

// A looping piece holds back over its last bar (4 beats) to 0.88 of its tempo; an ending broadens over two bars
// to 0.72 and rings out for 4 s. The tempo falls linearly with the beat, so the slowed beats last
// -ln(to) / (1 - to) times as long.
double composed(double beats, double tempo, bool loops) {
    const double slowing = loops ? 4.0 : 8.0;
    const double to = loops ? 0.88 : 0.72;
    const double beatsPlayed = beats - slowing + slowing * -std::log(to) / (1.0 - to);
    return beatsPlayed * 60.0 / tempo + (loops ? 0.0 : 4.0);
}

// The battle tracks take forms of different lengths: 56, 48, 60, 56 and 60 bars.
const std::vector<Track> kTracks = {
    {"01 - Briefing.mp3", composed(36 * 4, 72.0, true), false},
    {"02 - Battle 01.mp3", composed(56 * 4, 132.0, true), true},
    {"03 - Battle 02.mp3", composed(48 * 4, 112.0, true), true},
    {"04 - Battle 03.mp3", composed(60 * 4, 140.0, true), true},
    {"05 - Battle 04.mp3", composed(56 * 4, 116.0, true), true},
    {"07 - Battle [Last Stand].mp3", composed(60 * 4, 150.0, true), true},
    {"08 - Victory.mp3", composed(40, 112.0, false), false},
    {"09 - Defeat.mp3", composed(36, 58.0, false), false},
};

class MusicAssets : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_NE(Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3, 0) << Mix_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
    static std::filesystem::path musicPath(const std::string& file) {
        return std::filesystem::path(BRIMVALE_BINARY_DIR) / "assets" / "music" / file;
    }
};

TEST_F(MusicAssets, EveryTrackOpensAsMp3WithItsComposedLength) {
    for (const Track& track : kTracks) {
        SCOPED_TRACE(track.file);
        Mix_Music* music = Mix_LoadMUS(musicPath(track.file).c_str());
        ASSERT_NE(music, nullptr) << Mix_GetError();
        EXPECT_EQ(Mix_GetMusicType(music), MUS_MP3);
        EXPECT_NEAR(Mix_MusicDuration(music), track.seconds, 0.02);
        Mix_FreeMusic(music);
    }
}

TEST_F(MusicAssets, BattleTracksLastBetweenNinetyAndOneHundredFiftySeconds) {
    int battles = 0;
    for (const Track& track : kTracks) {
        if (!track.battle) {
            continue;
        }
        SCOPED_TRACE(track.file);
        ++battles;
        Mix_Music* music = Mix_LoadMUS(musicPath(track.file).c_str());
        ASSERT_NE(music, nullptr) << Mix_GetError();
        EXPECT_GE(Mix_MusicDuration(music), 90.0);
        EXPECT_LE(Mix_MusicDuration(music), 150.0);
        Mix_FreeMusic(music);
    }
    EXPECT_EQ(battles, 5);
}

TEST_F(MusicAssets, TracksAreNotCopiesOfOneAnother) {
    std::vector<std::string> contents;
    for (const Track& track : kTracks) {
        std::ifstream in(musicPath(track.file), std::ios::binary);
        contents.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        EXPECT_FALSE(contents.back().empty()) << track.file;
    }
    for (std::size_t a = 0; a < contents.size(); ++a) {
        for (std::size_t b = a + 1; b < contents.size(); ++b) {
            EXPECT_NE(contents[a], contents[b]) << kTracks[a].file << " and " << kTracks[b].file;
        }
    }
}

} // namespace
