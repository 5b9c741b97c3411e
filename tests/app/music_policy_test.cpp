/*
 * Tests MusicPolicy, which chooses the playlist for each kind of music, sets the music gain from
 * the stored volumes, and fades the battle music out once a battle is decided. The fixture writes
 * every track as a short WAV and gives the policy a resolver from track name to that WAV, so the
 * real playlist names are used without the real files. Each test then watches the audio object
 * through its counters: tracks loaded, music starts, gain, and whether music plays or is paused.
 */
#include "app/music_policy.h"

#include "app/settings_store.h"
#include "app/user_settings.h"
#include "engine/audio.h"
#include "tests/engine/audio_fixture.h"
#include "tests/engine/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

namespace {

using brimvale::MusicFade;
using brimvale::MusicKind;
using brimvale::MusicPolicy;

// A music folder holding every track of the game as a short WAV (SDL_mixer goes by the file extension, so
// each name gets ".wav" appended), on the dummy driver.
class MusicPolicyTest : public AudioTest {
protected:
    // The base fixture must set up first, because writeTracks writes into its folder.
    void SetUp() override {
        AudioTest::SetUp();
        writeTracks(10.0);
    }

    // Writes one WAV of the given length for every track of each playable kind; None has no
    // tracks. A test can write them again at 0.2 s to see tracks run out.
    void writeTracks(double seconds) {
        std::filesystem::create_directories(folder / "music");
        for (MusicKind kind : {MusicKind::Menu, MusicKind::Battle, MusicKind::Victory, MusicKind::Defeat}) {
            for (const std::string& track : brimvale::musicTracks(kind)) {
                writeWav(wavOf(track), seconds);
            }
        }
    }

    // For example, "music/01 - Briefing.mp3" maps to folder/"music/01 - Briefing.mp3.wav".
    std::string wavOf(std::string_view track) const { return (folder / track).string() + ".wav"; }

    // Each call makes a fresh policy over the store's current volumes. The resolver captures this,
    // so the policy must not outlive the fixture.
    MusicPolicy policy() {
        return MusicPolicy(*audio, store, [this](std::string_view name) { return wavOf(name); });
    }

    // Default settings. With them the fade test starts from a gain of 0.4.
    brimvale::SettingsStore store{brimvale::UserSettings{}};
};

TEST(MusicTracks, EachKindHasItsFilesInPlaylistOrder) {
    EXPECT_EQ(brimvale::musicTracks(MusicKind::Menu), (std::vector<std::string>{"music/01 - Briefing.mp3"}));
    EXPECT_EQ(brimvale::musicTracks(MusicKind::Battle),
              (std::vector<std::string>{"music/02 - Battle 01.mp3", "music/03 - Battle 02.mp3",
                                        "music/04 - Battle 03.mp3", "music/05 - Battle 04.mp3",
                                        "music/07 - Battle [Last Stand].mp3"}));
    EXPECT_EQ(brimvale::musicTracks(MusicKind::Victory), (std::vector<std::string>{"music/08 - Victory.mp3"}));
    EXPECT_EQ(brimvale::musicTracks(MusicKind::Defeat), (std::vector<std::string>{"music/09 - Defeat.mp3"}));
    EXPECT_TRUE(brimvale::musicTracks(MusicKind::None).empty());
}

TEST_F(MusicPolicyTest, GainIsMusicTimesMasterVolume) {
    struct Case {
        int music;
        int master;
        float gain;
    };
    // The gain is music/100 × master/100. For example, 55 and 30 give 0.55 × 0.30 = 0.165, and a
    // music volume of 0 gives 0 whatever the master volume.
    for (const Case& c : {Case{40, 100, 0.4f}, Case{0, 100, 0.0f}, Case{100, 50, 0.5f}, Case{55, 30, 0.165f}}) {
        store.setMusicVolume(c.music);
        store.setMasterVolume(c.master);
        MusicPolicy music = policy();
        EXPECT_FLOAT_EQ(music.musicGain(), c.gain) << c.music << " " << c.master;
        ASSERT_TRUE(music.playMusic(MusicKind::Menu, false));
        EXPECT_FLOAT_EQ(audio->musicGain(), c.gain);
        // Silent music still runs its playlist.
        EXPECT_TRUE(audio->musicIsPlaying());
    }
}

// With restart false a kind already playing goes on, and a paused track is resumed. With restart
// true the same kind starts over, which musicStarts counts.
TEST_F(MusicPolicyTest, AKindAlreadyPlayingContinuesUnlessRestarted) {
    MusicPolicy music = policy();
    EXPECT_EQ(music.currentKind(), MusicKind::None);
    ASSERT_TRUE(music.playMusic(MusicKind::Menu, false));
    EXPECT_EQ(music.currentKind(), MusicKind::Menu);
    EXPECT_EQ(audio->musicCount(), 1u);
    EXPECT_EQ(audio->musicStarts(), 1u);
    // Settings opened from the main menu: the briefing track goes on.
    ASSERT_TRUE(music.playMusic(MusicKind::Menu, false));
    EXPECT_EQ(audio->musicStarts(), 1u);
    EXPECT_TRUE(audio->musicIsPlaying());

    ASSERT_TRUE(music.playMusic(MusicKind::Battle, true));
    EXPECT_EQ(music.currentKind(), MusicKind::Battle);
    // Switching to Battle loads its five tracks and counts one new start.
    EXPECT_EQ(audio->musicCount(), 5u);
    EXPECT_EQ(audio->musicStarts(), 2u);
    // A restart from the pause confirmation starts the loaded battle playlist over.
    ASSERT_TRUE(music.playMusic(MusicKind::Battle, true));
    EXPECT_EQ(audio->musicStarts(), 3u);
    // The pause menus paused nothing, but a paused track is resumed rather than restarted.
    audio->setMusicPaused(true);
    ASSERT_TRUE(music.playMusic(MusicKind::Battle, false));
    EXPECT_FALSE(audio->musicPaused());
    EXPECT_TRUE(audio->musicIsPlaying());
    EXPECT_EQ(audio->musicStarts(), 3u);
}

// The fade lowers the gain in a straight line from its level at the start of the fade down to 0
// over 10 s of frame deltas, then stops the music.
TEST_F(MusicPolicyTest, DecidedBattleFadesOverTenSecondsOfRealTimeThenStops) {
    MusicPolicy music = policy();
    ASSERT_TRUE(music.playMusic(MusicKind::Battle, true));
    music.startMusicFade();
    EXPECT_EQ(music.fadePhase(), MusicFade::FadingOut);
    music.updateMusic(5.0f);
    // 0.4 × (1 − 5/10) = 0.2.
    EXPECT_FLOAT_EQ(audio->musicGain(), 0.2f);
    EXPECT_TRUE(audio->musicIsPlaying());
    music.updateMusic(4.0f);
    // After 9 s the gain is 0.4 × (1 − 9/10) = 0.04. The small tolerance allows for float error in
    // the running sum.
    EXPECT_NEAR(audio->musicGain(), 0.04f, 1e-6f);
    music.updateMusic(1.0f);
    EXPECT_EQ(music.fadePhase(), MusicFade::Faded);
    EXPECT_FLOAT_EQ(music.fadeElapsed(), 10.0f);
    EXPECT_EQ(audio->musicGain(), 0.0f);
    EXPECT_FALSE(audio->musicIsPlaying());
    // Saved so the next update can show that a finished fade never moves the playlist on.
    const std::uint64_t starts = audio->musicStarts();
    music.updateMusic(0.016f);
    EXPECT_FALSE(audio->musicIsPlaying());
    EXPECT_EQ(audio->musicStarts(), starts);

    // The result screen's track ends the fade.
    ASSERT_TRUE(music.playMusic(MusicKind::Victory, false));
    EXPECT_EQ(music.fadePhase(), MusicFade::None);
    EXPECT_FLOAT_EQ(audio->musicGain(), 0.4f);
    EXPECT_TRUE(audio->musicIsPlaying());
}

TEST_F(MusicPolicyTest, OnlyAFiniteForwardFrameAdvancesTheFade) {
    MusicPolicy music = policy();
    ASSERT_TRUE(music.playMusic(MusicKind::Battle, true));
    music.startMusicFade();
    // Zero, negative, NaN and infinite deltas all leave the fade where it is.
    for (float delta : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        music.updateMusic(delta);
        EXPECT_EQ(music.fadeElapsed(), 0.0f) << delta;
    }
    // A 25 s frame is cut off at the 10 s length, which ends the fade.
    music.updateMusic(25.0f);
    EXPECT_FLOAT_EQ(music.fadeElapsed(), 10.0f);
    EXPECT_EQ(music.fadePhase(), MusicFade::Faded);
}

TEST_F(MusicPolicyTest, ATrackEndingDuringTheFadeIsNotFollowed) {
    // Tracks of 0.2 s let the dummy driver finish one within the test's wait.
    writeTracks(0.2);
    MusicPolicy music = policy();
    ASSERT_TRUE(music.playMusic(MusicKind::Battle, true));
    // waitFor polls until the track has finished by itself.
    ASSERT_TRUE(waitFor([this] { return !audio->musicIsPlaying(); }));
    // Without a fade the playlist moves on to the next track.
    music.updateMusic(0.016f);
    // The next track starts from updateMusic, not on its own: the second start.
    EXPECT_EQ(audio->musicStarts(), 2u);
    EXPECT_TRUE(audio->musicIsPlaying());

    music.startMusicFade();
    ASSERT_TRUE(waitFor([this] { return !audio->musicIsPlaying(); }));
    music.updateMusic(0.016f);
    music.updateMusic(0.016f);
    // Fading stops the playlist from following an ended track, so no third start happens.
    EXPECT_EQ(audio->musicStarts(), 2u);
    EXPECT_FALSE(audio->musicIsPlaying());
    // Only 0.032 s of fade have passed. The silence comes from the track ending, not from the fade
    // finishing.
    EXPECT_EQ(music.fadePhase(), MusicFade::FadingOut);
}

TEST_F(MusicPolicyTest, AMissingTrackFailsThePlayAndKeepsWhatWasLoaded) {
    // Only the Victory file is removed, so Battle loads and Victory then fails.
    std::filesystem::remove(wavOf("music/08 - Victory.mp3"));
    LogCapture log;
    MusicPolicy music = policy();
    ASSERT_TRUE(music.playMusic(MusicKind::Battle, true));
    EXPECT_FALSE(music.playMusic(MusicKind::Victory, false));
    EXPECT_EQ(music.currentKind(), MusicKind::Battle);
    EXPECT_EQ(audio->musicCount(), 5u);
    const std::string expected = "Unable to load music '" + wavOf("music/08 - Victory.mp3") + "': ";
    // other log lines may appear, so the test only needs one line starting with the expected
    // prefix.
    EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(),
                            [&expected](const std::string& line) { return line.rfind(expected, 0) == 0; }));
}

}  // namespace
