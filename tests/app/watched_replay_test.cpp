#include "app/watched_replay.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "app/battle_frame.h"
#include "battle/replay/replay_recorder.h"
#include "battle/runner/battle_runner.h"
#include "battle/sim/digest.h"
#include "battle/view/battle_view.h"

namespace brimvale {
namespace {

// A battle played through the game's frame logic and recorded by its runner, then watched on a second view.
class WatchedReplayTest : public ::testing::Test {
protected:
    WatchedReplayTest() : played(1), watched(2), playing(played), watching(watched) {}

    // Plays frames of `dt` without input until the result prompt has been up for `promptFrames` frames, or
    // for `frames` frames when that comes first, and returns the recording.
    std::shared_ptr<const Replay> play(std::uint32_t seed, int frames, float dt, int promptFrames = 10) {
        playing.setRecorder(&recorder);
        played.restartBattle(seed, 2);
        recorder.begin(played.battle(), 2);
        Screen screen = Screen::Playing;
        for (int i = 0; i < frames && promptFrames > 0; ++i) {
            if (const std::optional<Screen> next = advanceBattle(playing, screen, screen, dt, {})) {
                screen = *next;
            }
            promptFrames -= screen == Screen::ResultPrompt ? 1 : 0;
        }
        return decoded(recorder.finish(played.battle())->bytes);
    }

    static std::shared_ptr<const Replay> decoded(const std::vector<std::uint8_t>& bytes) {
        std::string error;
        std::optional<Replay> replay = decodeReplay(bytes, error);
        EXPECT_TRUE(replay.has_value()) << error;
        return std::make_shared<const Replay>(replay ? std::move(*replay) : Replay{});
    }

    // Watches the replay as the frame loop does, frame after frame, and returns the screens it led to.
    std::vector<Screen> watch(const std::shared_ptr<const Replay>& replay, float frameDelta, float speed,
                              int maxFrames = 100000) {
        watched.restartBattle(replay->header.seed, replay->header.mapChoice);
        WatchedReplay watchedReplay(replay);
        std::vector<Screen> screens;
        Screen screen = Screen::Playing;
        for (int i = 0; i < maxFrames && screen != Screen::MainMenu; ++i) {
            if (const std::optional<Screen> next =
                    advanceWatchedBattle(watching, watchedReplay, screen, screen, frameDelta, speed)) {
                screen = *next;
                screens.push_back(screen);
            }
            if (watchedReplay.player.finished() && screen == Screen::ResultPrompt) {
                break;
            }
        }
        return screens;
    }

    BattleView played;
    BattleView watched;
    BattleRunner playing;
    BattleRunner watching;
    ReplayRecorder recorder;
};

TEST_F(WatchedReplayTest, ADecidedBattleEndsOnItsResultPromptWithTheRecordedDigest) {
    const std::shared_ptr<const Replay> replay = play(4242, 100000, 0.05f);
    ASSERT_EQ(replay->header.outcome, Outcome::Defeat);
    const std::vector<Screen> screens = watch(replay, 1.0f / 60.0f, 1.0f);
    EXPECT_EQ(screens, (std::vector<Screen>{Screen::Aftermath, Screen::ResultPrompt}));
    EXPECT_EQ(battleDigest(watched.battle()), replay->header.finalDigest);
}

TEST_F(WatchedReplayTest, AnUndecidedBattleReturnsToTheMainMenu) {
    const std::shared_ptr<const Replay> replay = play(77, 300, 0.02f);
    ASSERT_EQ(replay->header.outcome, Outcome::Running);
    EXPECT_EQ(watch(replay, 0.02f, 1.0f), (std::vector<Screen>{Screen::MainMenu}));
    EXPECT_EQ(battleDigest(watched.battle()), replay->header.finalDigest);
}

TEST_F(WatchedReplayTest, FrameTimeIsPlayedInRealTimeOrFourTimesFaster) {
    const std::shared_ptr<const Replay> replay = play(5, 600, 1.0f / 60.0f);
    for (const float speed : {1.0f, kFastReplaySpeed}) {
        watched.restartBattle(replay->header.seed, replay->header.mapChoice);
        WatchedReplay watchedReplay(replay);
        for (int frame = 0; frame < 60; ++frame) {
            advanceWatchedBattle(watching, watchedReplay, Screen::Playing, Screen::Playing, 1.0f / 60.0f, speed);
        }
        EXPECT_EQ(watchedReplay.player.position(), static_cast<std::size_t>(60 * speed)) << speed;
    }
}

TEST_F(WatchedReplayTest, NothingIsPlayedWhileTheScreenDoesNotStepTheBattle) {
    const std::shared_ptr<const Replay> replay = play(5, 100, 0.02f);
    watched.restartBattle(replay->header.seed, replay->header.mapChoice);
    WatchedReplay watchedReplay(replay);
    for (const auto& [from, to] : {std::pair{Screen::Pause, Screen::Pause}, std::pair{Screen::Playing, Screen::Pause},
                                   std::pair{Screen::Pause, Screen::Playing}}) {
        EXPECT_EQ(advanceWatchedBattle(watching, watchedReplay, from, to, 0.5f, 1.0f), std::nullopt);
    }
    EXPECT_EQ(watchedReplay.player.position(), 0u);
}

// Recorded steps of the first replay version carry their own length: a step is played once the bank holds the
// length the simulation takes for it, so frames of 1/144 s show a 1/30-s recording at its own pace.
TEST_F(WatchedReplayTest, RecordedStepsOfTheirOwnLengthArePlayedAtThatPace) {
    auto replay = std::make_shared<Replay>();
    replay->header.seed = 8;
    replay->header.mapChoice = 2;
    replay->steps.assign(90, ReplayStep{1.0f / 30.0f, Vec2{1.0f, 0.0f}, false});
    watched.restartBattle(8, 2);
    WatchedReplay watchedReplay(replay);
    for (int frame = 0; frame < 144; ++frame) {
        advanceWatchedBattle(watching, watchedReplay, Screen::Playing, Screen::Playing, 1.0f / 144.0f, 1.0f);
    }
    EXPECT_EQ(watchedReplay.player.position(), 30u);
    EXPECT_NEAR(watched.battle().elapsed, 1.0, 1e-5);
}

// A step that claims 1e30 s (or no time, or NaN) is played as the simulation takes it, so the watched battle
// moves on: it does not wait for ever for a bank of 1e30 s, nor hang on steps that take no time.
TEST_F(WatchedReplayTest, ARecordedStepOfAnyLengthNeitherStallsNorHangsTheWatch) {
    const float lengths[] = {1e30f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                             0.0f, -1.0f};
    for (const float first : lengths) {
        auto replay = std::make_shared<Replay>();
        replay->header.seed = 8;
        replay->header.mapChoice = 2;
        replay->steps.assign(300, ReplayStep{1.0f / 60.0f, Vec2{0.0f, 1.0f}, false});
        replay->steps.front().dt = first;
        std::vector<ReplayStep> nothing(1000, ReplayStep{0.0f, Vec2{}, false});
        replay->steps.insert(replay->steps.begin() + 100, nothing.begin(), nothing.end());
        watched.restartBattle(8, 2);
        WatchedReplay watchedReplay(replay);
        int frames = 0;
        while (!watchedReplay.player.finished() && frames < 600) {
            advanceWatchedBattle(watching, watchedReplay, Screen::Playing, Screen::Playing, 1.0f / 60.0f, 1.0f);
            ++frames;
        }
        EXPECT_TRUE(watchedReplay.player.finished()) << first;
        // 299 steps of 1/60 s, the first one as long as the simulation takes it (at most six frames), and
        // 1000 steps that take no time, played at most 32 a frame.
        EXPECT_LE(frames, 299 + 6 + 1000 / 32 + 4) << first;
    }
}

// The game keeps the replay it shows for watching again; watching it shares that one copy of the steps.
TEST_F(WatchedReplayTest, WatchingSharesTheOneCopyOfTheSteps) {
    const std::shared_ptr<const Replay> replay = play(5, 100, 0.02f);
    const long owners = replay.use_count();
    WatchedReplay first(replay);
    WatchedReplay again(first.player.recording());
    EXPECT_EQ(first.player.recording().get(), replay.get());
    EXPECT_EQ(again.player.recording().get(), replay.get());
    EXPECT_EQ(replay.use_count(), owners + 2);
    EXPECT_EQ(&first.player.peek(), replay->steps.data());
}

}  // namespace
}  // namespace brimvale
