/*
 * Tests music in two layers. The first is MusicPlaylistOrder alone, driven by seeded generators:
 * each reshuffle must give a full permutation whose first entry differs from the track played
 * last. The second is engine::Audio's playlist on the dummy driver, which loads WAV tracks,
 * restarts, and advances on request or through updatePlaylist after a track ends. It also pauses,
 * stops, and keeps the old playlist when a new one fails to load. Track numbers are positions in
 * the list given to setMusicPlaylist.
 */
#include "engine/audio.h"
#include "engine/music_playlist.h"

#include "tests/engine/audio_fixture.h"
#include "tests/engine/graphics_log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

namespace {

TEST(MusicPlaylistOrder, EveryCycleIsAPermutationThatAvoidsTheTrackJustPlayed) {
    // Two hundred seeds, with six cycles each over three tracks. Each cycle reshuffles, then takes
    // entries until atEnd.
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        std::mt19937 random(seed);
        engine::MusicPlaylistOrder order;
        std::optional<std::uint64_t> last;
        for (int cycle = 0; cycle < 6; ++cycle) {
            // Passing the previous cycle's last track makes the shuffle avoid it as the first
            // entry. The first cycle passes nothing to avoid.
            order.reshuffle(3, last, random);
            ASSERT_EQ(order.position(), 0u);
            std::vector<std::uint64_t> cycleTracks;
            while (!order.atEnd()) {
                cycleTracks.push_back(order.take());
            }
            ASSERT_EQ(std::set<std::uint64_t>(cycleTracks.begin(), cycleTracks.end()),
                      (std::set<std::uint64_t>{0, 1, 2}));
            ASSERT_EQ(cycleTracks.size(), 3u);
            if (last) {
                ASSERT_NE(cycleTracks.front(), *last) << "seed " << seed;
            }
            last = cycleTracks.back();
        }
    }
}

TEST(MusicPlaylistOrder, SingleTrackRepeatsAndShufflesAreNotFixed) {
    std::mt19937 random(7);
    engine::MusicPlaylistOrder order;
    // With one track, the order must hold that track even though it is the one to avoid, since no
    // other exists.
    order.reshuffle(1, 0, random);
    EXPECT_EQ(order.order(), (std::vector<std::uint64_t>{0}));

    std::set<std::vector<std::uint64_t>> seen;
    for (int i = 0; i < 200; ++i) {
        // With nothing to avoid, 200 shuffles of three tracks must produce all six orders.
        order.reshuffle(3, std::nullopt, random);
        seen.insert(order.order());
    }
    EXPECT_EQ(seen.size(), 6u);  // every permutation of three turns up
}

class AudioMusicTest : public AudioTest {
protected:
    std::vector<std::string> tracks(int count, double seconds) {
        std::vector<std::string> paths;
        for (int i = 0; i < count; ++i) {
            // The running counter gives every fixture a new file name, so a second playlist in the
            // same test never overwrites the first one's files.
            paths.push_back(fixture("track" + std::to_string(i) + "-" + std::to_string(nextFixture_++) + ".wav",
                                    seconds));
        }
        return paths;
    }

private:
    int nextFixture_ = 0;
};

TEST_F(AudioMusicTest, ThreeTracksCycleCompletelyBeforeRepeating) {
    // Passing false loads the playlist without starting it, so no track is current until
    // restartMusic.
    ASSERT_TRUE(audio->setMusicPlaylist(tracks(3, 10.0), false));
    EXPECT_FALSE(audio->musicIsPlaying());
    EXPECT_FALSE(audio->currentMusic().has_value());
    ASSERT_TRUE(audio->restartMusic());
    std::vector<std::uint64_t> played{*audio->currentMusic()};
    // Twenty-nine advances plus the first track make thirty plays, which is ten full cycles of
    // three.
    for (int i = 0; i < 29; ++i) {
        ASSERT_TRUE(audio->playNextMusic());
        played.push_back(*audio->currentMusic());
    }
    for (std::size_t cycle = 0; cycle < played.size(); cycle += 3) {
        EXPECT_EQ(std::set<std::uint64_t>(played.begin() + cycle, played.begin() + cycle + 3),
                  (std::set<std::uint64_t>{0, 1, 2}));
        if (cycle > 0) {
            // Each new cycle must not open with the track that closed the previous one.
            EXPECT_NE(played[cycle], played[cycle - 1]);
        }
    }
    EXPECT_TRUE(audio->musicIsPlaying());
}

TEST_F(AudioMusicTest, RestartReshufflesAwayFromTheCurrentTrack) {
    ASSERT_TRUE(audio->setMusicPlaylist(tracks(2, 10.0), true));
    // With two tracks, avoiding the current one means each restart switches to the other track.
    for (int i = 0; i < 20; ++i) {
        const std::uint64_t before = *audio->currentMusic();
        ASSERT_TRUE(audio->restartMusic());
        EXPECT_NE(*audio->currentMusic(), before);
    }
}

TEST_F(AudioMusicTest, SingleTrackPlaysAgainAfterItEnds) {
    ASSERT_TRUE(audio->setMusicPlaylist(tracks(1, 0.1), true));
    ASSERT_TRUE(audio->musicIsPlaying());
    // A 0.1 s track ends in real time. updatePlaylist then starts the next one, which with a
    // single track is track 0 again.
    ASSERT_TRUE(waitFor([&] { return !audio->musicIsPlaying(); }));
    audio->updatePlaylist();
    EXPECT_TRUE(audio->musicIsPlaying());
    EXPECT_EQ(audio->currentMusic(), 0u);
}

TEST_F(AudioMusicTest, EndedTrackAdvancesToAnotherOne) {
    ASSERT_TRUE(audio->setMusicPlaylist(tracks(3, 0.1), true));
    const std::uint64_t first = *audio->currentMusic();
    ASSERT_TRUE(waitFor([&] { return !audio->musicIsPlaying(); }));
    audio->updatePlaylist();
    EXPECT_TRUE(audio->musicIsPlaying());
    // The test expects the track that follows an ended one in the playlist to be a different
    // track.
    EXPECT_NE(*audio->currentMusic(), first);
}

TEST_F(AudioMusicTest, FailedPlaylistKeepsThePreviousOnePlaying) {
    ASSERT_TRUE(audio->setMusicPlaylist(tracks(2, 10.0), true));
    const auto current = audio->currentMusic();
    LogCapture log;
    const std::string missing = (folder / "missing.ogg").string();
    // A good track plus a missing file must fail the whole load. The previous two-track playlist
    // keeps playing, and musicCount stays at 2.
    EXPECT_FALSE(audio->setMusicPlaylist({tracks(1, 1.0)[0], missing}, true));
    EXPECT_TRUE(audio->musicIsPlaying());
    EXPECT_EQ(audio->currentMusic(), current);
    EXPECT_EQ(audio->musicCount(), 2u);
    ASSERT_EQ(log.messages().size(), 1u);
    // rfind at position 0 checks that the single logged message starts with this prefix, followed
    // by the loader's reason.
    EXPECT_EQ(log.messages()[0].rfind("Unable to load music '" + missing + "': ", 0), 0u) << log.messages()[0];
    // An empty list is refused as well and leaves the current music playing.
    EXPECT_FALSE(audio->setMusicPlaylist({}, true));
    EXPECT_TRUE(audio->musicIsPlaying());
}

TEST_F(AudioMusicTest, NewPlaylistStopsTheOldOne) {
    ASSERT_TRUE(audio->setMusicPlaylist(tracks(2, 10.0), true));
    ASSERT_TRUE(audio->setMusicPlaylist(tracks(3, 10.0), false));
    // Loading the new playlist without starting it still stops the old one.
    EXPECT_FALSE(audio->musicIsPlaying());
    EXPECT_FALSE(audio->currentMusic().has_value());
    EXPECT_EQ(audio->musicCount(), 3u);
    // updatePlaylist must not start a playlist that was never started.
    audio->updatePlaylist();
    EXPECT_FALSE(audio->musicIsPlaying());
}

TEST_F(AudioMusicTest, PauseOnlyActsOnStartedMusic) {
    // Pausing before any music has started is ignored, so musicPaused stays false.
    audio->setMusicPaused(true);
    EXPECT_FALSE(audio->musicPaused());
    EXPECT_FALSE(audio->musicIsPlaying());

    ASSERT_TRUE(audio->setMusicPlaylist(tracks(3, 10.0), true));
    const auto current = audio->currentMusic();
    audio->setMusicPaused(true);
    EXPECT_TRUE(audio->musicPaused());
    // Paused music reports that it is not playing, yet updatePlaylist must not treat it as ended.
    EXPECT_FALSE(audio->musicIsPlaying());
    audio->updatePlaylist();  // a paused track is not an ended one
    EXPECT_EQ(audio->currentMusic(), current);
    EXPECT_FALSE(audio->musicIsPlaying());
    audio->setMusicPaused(false);
    EXPECT_FALSE(audio->musicPaused());
    EXPECT_TRUE(audio->musicIsPlaying());
    EXPECT_EQ(audio->currentMusic(), current);
}

TEST_F(AudioMusicTest, StoppedMusicStaysStopped) {
    ASSERT_TRUE(audio->setMusicPlaylist(tracks(2, 10.0), true));
    audio->setMusicPaused(true);
    audio->stopMusic();
    // stopMusic also clears the pause.
    EXPECT_FALSE(audio->musicPaused());
    EXPECT_FALSE(audio->musicIsPlaying());
    audio->updatePlaylist();
    EXPECT_FALSE(audio->musicIsPlaying());
    // Unpausing after a stop must not resume playback; only restartMusic starts it again.
    audio->setMusicPaused(false);
    EXPECT_FALSE(audio->musicIsPlaying());
    ASSERT_TRUE(audio->restartMusic());
    EXPECT_TRUE(audio->musicIsPlaying());
}

TEST_F(AudioMusicTest, EmptyPlaylistCannotPlay) {
    // With no playlist loaded, neither way of starting music can succeed.
    EXPECT_FALSE(audio->playNextMusic());
    EXPECT_FALSE(audio->restartMusic());
    EXPECT_FALSE(audio->musicIsPlaying());
    audio->updatePlaylist();
    EXPECT_FALSE(audio->musicIsPlaying());
}

} // namespace
