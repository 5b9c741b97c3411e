// The music folder: every track the music policy names is an MP3 that SDL_mixer opens and whose length is
// the composed one; the battle tracks last between a minute and a half and two and a half minutes.
#include <SDL.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Track {
    std::string file;
    double seconds; // as composed: bars x beats x 60 / tempo, plus the ring-out of the tracks that do not loop
    bool battle;
};

const std::vector<Track> kTracks = {
    {"01 - Briefing.mp3", 120.0, false},
    {"02 - Battle 01.mp3", 56 * 4 * 60.0 / 132.0, true},
    {"03 - Battle 02.mp3", 56 * 4 * 60.0 / 112.0, true},
    {"04 - Battle 03.mp3", 56 * 4 * 60.0 / 140.0, true},
    {"05 - Battle 04.mp3", 56 * 4 * 60.0 / 116.0, true},
    {"07 - Battle [Last Stand].mp3", 60 * 4 * 60.0 / 150.0, true},
    {"08 - Victory.mp3", 40 * 60.0 / 112.0 + 4.0, false},
    {"09 - Defeat.mp3", 36 * 60.0 / 58.0 + 4.0, false},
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
