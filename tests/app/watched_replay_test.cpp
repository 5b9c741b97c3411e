#include "app/watched_replay.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/battle_frame.h"
#include "battle/replay/replay_recorder.h"
#include "battle/sim/digest.h"
#include "battle/view/battle_view.h"

namespace brimvale {
namespace {

// A battle played through the game's frame logic and recorded by the view, then watched on a second view.
class WatchedReplayTest : public ::testing::Test {
protected:
    WatchedReplayTest() : played(1), watched(2) {}

    // Plays frames of `dt` without input until the result prompt has been up for `promptFrames` frames, or
    // for `frames` frames when that comes first, and returns the recording.
    Replay play(std::uint32_t seed, int frames, float dt, int promptFrames = 10) {
        played.recorder = &recorder;
        played.restartBattle(seed, 2);
        recorder.begin(played.battle(), 2);
        Screen screen = Screen::Playing;
        for (int i = 0; i < frames && promptFrames > 0; ++i) {
            if (const std::optional<Screen> next = advanceBattle(played, screen, screen, dt, {})) {
                screen = *next;
            }
            promptFrames -= screen == Screen::ResultPrompt ? 1 : 0;
        }
        std::string error;
        std::optional<Replay> replay = decodeReplay(recorder.finish(played.battle())->bytes, error);
        EXPECT_TRUE(replay.has_value()) << error;
        return replay ? *replay : Replay{};
    }

    // Watches the replay as the frame loop does, frame after frame, and returns the screens it led to.
    std::vector<Screen> watch(const Replay& replay, float frameDelta, float speed, int maxFrames = 100000) {
        watched.restartBattle(replay.header.seed, replay.header.mapChoice);
        WatchedReplay watching(replay);
        std::vector<Screen> screens;
        Screen screen = Screen::Playing;
        for (int i = 0; i < maxFrames && screen != Screen::MainMenu; ++i) {
            if (const std::optional<Screen> next =
                    advanceWatchedBattle(watched, watching, screen, screen, frameDelta, speed)) {
                screen = *next;
                screens.push_back(screen);
            }
            if (watching.player.finished() && screen == Screen::ResultPrompt) {
                break;
            }
        }
        return screens;
    }

    BattleView played;
    BattleView watched;
    ReplayRecorder recorder;
};

TEST_F(WatchedReplayTest, ADecidedBattleEndsOnItsResultPromptWithTheRecordedDigest) {
    const Replay replay = play(4242, 100000, 0.05f);
    ASSERT_EQ(replay.header.outcome, Outcome::Defeat);
    const std::vector<Screen> screens = watch(replay, 1.0f / 60.0f, 1.0f);
    EXPECT_EQ(screens, (std::vector<Screen>{Screen::Aftermath, Screen::ResultPrompt}));
    EXPECT_EQ(battleDigest(watched.battle()), replay.header.finalDigest);
}

TEST_F(WatchedReplayTest, AnUndecidedBattleReturnsToTheMainMenu) {
    const Replay replay = play(77, 300, 0.02f);
    ASSERT_EQ(replay.header.outcome, Outcome::Running);
    EXPECT_EQ(watch(replay, 0.02f, 1.0f), (std::vector<Screen>{Screen::MainMenu}));
    EXPECT_EQ(battleDigest(watched.battle()), replay.header.finalDigest);
}

TEST_F(WatchedReplayTest, FrameTimeIsPlayedInRealTimeOrFourTimesFaster) {
    const Replay replay = play(5, 600, 0.02f);
    for (const float speed : {1.0f, kFastReplaySpeed}) {
        watched.restartBattle(replay.header.seed, replay.header.mapChoice);
        WatchedReplay watching(replay);
        for (int frame = 0; frame < 50; ++frame) {
            advanceWatchedBattle(watched, watching, Screen::Playing, Screen::Playing, 0.02f, speed);
        }
        EXPECT_EQ(watching.player.position(), static_cast<std::size_t>(50 * speed)) << speed;
    }
}

TEST_F(WatchedReplayTest, NothingIsPlayedWhileTheScreenDoesNotStepTheBattle) {
    const Replay replay = play(5, 100, 0.02f);
    watched.restartBattle(replay.header.seed, replay.header.mapChoice);
    WatchedReplay watching(replay);
    for (const auto& [from, to] : {std::pair{Screen::Pause, Screen::Pause}, std::pair{Screen::Playing, Screen::Pause},
                                   std::pair{Screen::Pause, Screen::Playing}}) {
        EXPECT_EQ(advanceWatchedBattle(watched, watching, from, to, 0.5f, 1.0f), std::nullopt);
    }
    EXPECT_EQ(watching.player.position(), 0u);
}

}  // namespace
}  // namespace brimvale
