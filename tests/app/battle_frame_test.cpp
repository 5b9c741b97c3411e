#include "app/battle_frame.h"

#include "battle/replay/replay_format.h"
#include "battle/replay/replay_recorder.h"
#include "battle/runner/battle_runner.h"
#include "battle/sim/battle_queries.h"
#include "battle/sim/digest.h"
#include "battle/view/battle_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using brimvale::BattleRunner;
using brimvale::BattleStepKind;
using brimvale::BattleView;
using brimvale::Screen;
using brimvale::Vec2;

constexpr std::uint32_t kSeed = 4242;
constexpr std::int32_t kMap = 2;

// A battle on open ground with a fixed seed, as the frame loop holds it, stepped by the game's runner.
class BattleFrameTest : public ::testing::Test {
protected:
    BattleFrameTest() : view(1), runner(view) { view.restartBattle(kSeed, kMap); }

    std::optional<Screen> frame(Screen frameScreen, Screen screenNow, float frameDelta,
                                engine::BattleInput input = {}) {
        return brimvale::advanceBattle(runner, frameScreen, screenNow, frameDelta, input);
    }
    std::optional<Screen> playerFrame(float frameDelta, engine::BattleInput input = {}) {
        return frame(Screen::Playing, Screen::Playing, frameDelta, input);
    }

    // Decides the battle with the next player step, as a hero struck down does.
    std::optional<Screen> loseTheBattle(float frameDelta) {
        view.battle().heroHealth = 0.0f;
        return playerFrame(frameDelta);
    }

    // The hero can dash from now on.
    void unlockTheDash() { view.battle().heroLevel = view.battle().balance.hero.dash_level; }

    // Every step recorded from now on, as the game records a battle.
    void record() {
        runner.setRecorder(&recorder);
        recorder.begin(view.battle(), kMap);
    }
    std::vector<brimvale::ReplayStep> recordedSteps() {
        std::string error;
        const std::optional<brimvale::Replay> replay = brimvale::decodeReplay(recorder.finish(view.battle())->bytes, error);
        EXPECT_TRUE(replay.has_value()) << error;
        return replay ? replay->steps : std::vector<brimvale::ReplayStep>{};
    }

    double elapsed() const { return view.battle().elapsed; }
    std::int64_t stepsTaken() const { return std::llround(elapsed() / static_cast<double>(brimvale::kBattleStepSeconds)); }

    BattleView view;
    BattleRunner runner;
    brimvale::ReplayRecorder recorder;
};

TEST(BattleStep, FollowsTheScreenAtTheStartAndTheEndOfTheFrame) {
    const struct {
        Screen frameScreen;
        Screen screenNow;
        BattleStepKind kind;
    } cases[] = {
        {Screen::Playing, Screen::Playing, BattleStepKind::Player},
        {Screen::Aftermath, Screen::Aftermath, BattleStepKind::WithoutInput},
        {Screen::ResultPrompt, Screen::ResultPrompt, BattleStepKind::WithoutInput},
        {Screen::Playing, Screen::Pause, BattleStepKind::None},       // the frame that pauses
        {Screen::Pause, Screen::Playing, BattleStepKind::None},       // the frame that resumes
        {Screen::MapSelect, Screen::Playing, BattleStepKind::None},   // the frame that starts a battle
        {Screen::Aftermath, Screen::ResultPrompt, BattleStepKind::None},
        {Screen::ResultPrompt, Screen::Victory, BattleStepKind::None},
        {Screen::Aftermath, Screen::MainMenu, BattleStepKind::None},
        {Screen::MainMenu, Screen::MainMenu, BattleStepKind::None},
        {Screen::Pause, Screen::Pause, BattleStepKind::None},
        {Screen::PauseConfirm, Screen::PauseConfirm, BattleStepKind::None},
        {Screen::Victory, Screen::Victory, BattleStepKind::None},
        {Screen::Defeat, Screen::Defeat, BattleStepKind::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(brimvale::battleStepFor(c.frameScreen, c.screenNow), c.kind)
            << static_cast<int>(c.frameScreen) << " -> " << static_cast<int>(c.screenNow);
    }
}

// Each frame banks its time (at most 0.1 s of it) and plays as many whole steps of 1/60 s as the bank holds;
// the rest waits for the next frame.
TEST_F(BattleFrameTest, FramesArePlayedAsWholeSixtiethsWithTheRestCarried) {
    const struct {
        float frameDelta;
        std::int64_t stepsAfter;  // steps taken in all, after this frame
    } frames[] = {
        {0.3f, 6},     // capped at 0.1 s: six steps, nothing carried
        {0.1f, 12},    // six more
        {0.05f, 15},   // exactly three
        {0.01f, 15},   // not yet a step
        {0.01f, 16},   // 0.02 banked: one, 0.0033 carried
        {0.03f, 18},   // 0.0333: two
        {1.0f / 60.0f, 19},
        {0.004f, 19},  // a frame of a 240-Hz display
        {0.004f, 19},
        {0.004f, 19},
        {0.004f, 19},
        {0.004f, 20},  // 0.02 banked
        {0.0f, 20},
    };
    for (const auto& f : frames) {
        EXPECT_EQ(playerFrame(f.frameDelta), std::nullopt);
        EXPECT_EQ(stepsTaken(), f.stepsAfter) << f.frameDelta;
    }
    // Every step was a sixtieth: the clock is their sum.
    double sum = 0.0;
    for (int i = 0; i < 20; ++i) {
        sum += static_cast<double>(brimvale::kBattleStepSeconds);
    }
    EXPECT_EQ(elapsed(), sum);
}

TEST_F(BattleFrameTest, FramesThatChangeOrFreezeTheScreenLeaveTheBattleAlone) {
    const struct {
        Screen frameScreen;
        Screen screenNow;
    } cases[] = {{Screen::Playing, Screen::Pause},
                 {Screen::Pause, Screen::Playing},
                 {Screen::MainMenu, Screen::MainMenu},
                 {Screen::Pause, Screen::Pause},
                 {Screen::MapSelect, Screen::Playing}};
    for (const auto& c : cases) {
        EXPECT_EQ(frame(c.frameScreen, c.screenNow, 0.03f, {1.0f, 0.0f, true}), std::nullopt);
        EXPECT_EQ(view.battle().elapsed, 0.0);
        EXPECT_EQ(view.battle().heroPosition, view.battle().terrain.heroStart());
        EXPECT_EQ(runner.bankedSeconds(), 0.0);
        EXPECT_FALSE(runner.dashWaiting());
    }
}

TEST_F(BattleFrameTest, PlayerStepMovesTheHeroByTheInput) {
    const brimvale::Vec2 start = view.battle().heroPosition;
    playerFrame(0.05f, {1.0f, 0.0f, false});
    EXPECT_GT(view.battle().heroPosition.x, start.x);
    EXPECT_FLOAT_EQ(view.battle().heroPosition.y, start.y);
}

TEST_F(BattleFrameTest, DecidedOutcomeShowsTheAftermathInTheSameFrame) {
    EXPECT_EQ(loseTheBattle(0.02f), Screen::Aftermath);
    EXPECT_EQ(view.battle().outcome, brimvale::Outcome::Defeat);
}

TEST_F(BattleFrameTest, AFrameWithoutAStepDecidesNothing) {
    EXPECT_EQ(loseTheBattle(0.01f), std::nullopt);
    EXPECT_EQ(view.battle().outcome, brimvale::Outcome::Running);
    EXPECT_EQ(playerFrame(0.01f), Screen::Aftermath);
}

TEST_F(BattleFrameTest, ResultPromptFollowsTwoAndAHalfSecondsOfCappedFrames) {
    // The first of the six steps decides; the other five are the aftermath's.
    ASSERT_EQ(loseTheBattle(0.3f), Screen::Aftermath);
    EXPECT_NEAR(brimvale::outcomeClock(view.battle()), 5.0f / 60.0f, 1e-5f);
    // Slow frames of 0.3 s count 0.1 s each, so the prompt takes 25 of them, not eight or nine.
    for (int i = 1; i < 25; ++i) {
        ASSERT_EQ(frame(Screen::Aftermath, Screen::Aftermath, 0.3f), std::nullopt) << "frame " << i;
    }
    EXPECT_EQ(frame(Screen::Aftermath, Screen::Aftermath, 0.3f), Screen::ResultPrompt);
    EXPECT_NEAR(brimvale::outcomeClock(view.battle()), 155.0f / 60.0f, 1e-4f);

    // The prompt keeps the scene animating without asking for itself again.
    EXPECT_EQ(frame(Screen::ResultPrompt, Screen::ResultPrompt, 0.3f), std::nullopt);
    EXPECT_NEAR(brimvale::outcomeClock(view.battle()), 161.0f / 60.0f, 1e-4f);
    // The results screen freezes it.
    EXPECT_EQ(frame(Screen::ResultPrompt, Screen::Defeat, 0.3f), std::nullopt);
    EXPECT_NEAR(brimvale::outcomeClock(view.battle()), 161.0f / 60.0f, 1e-4f);
}

// ---- The dash press ------------------------------------------------------------------------------------------

TEST_F(BattleFrameTest, ADashPressedInAFrameWithoutAStepHappensOnceInTheNextStep) {
    unlockTheDash();
    record();
    playerFrame(0.004f, {1.0f, 0.0f, true});  // a 240-Hz frame: no step yet
    EXPECT_EQ(stepsTaken(), 0);
    EXPECT_TRUE(runner.dashWaiting());
    EXPECT_EQ(view.battle().dashTimer, 0.0f);
    playerFrame(0.004f, {1.0f, 0.0f, false});
    playerFrame(0.004f, {1.0f, 0.0f, false});
    playerFrame(0.006f, {1.0f, 0.0f, false});  // the first step
    EXPECT_EQ(stepsTaken(), 1);
    EXPECT_FALSE(runner.dashWaiting());
    EXPECT_GT(view.battle().dashTimer, 0.0f);
    EXPECT_FLOAT_EQ(view.battle().dashCooldown, view.battle().balance.hero.dash_cooldown);
    for (int i = 0; i < 30; ++i) {
        playerFrame(0.004f, {1.0f, 0.0f, false});
    }
    const std::vector<brimvale::ReplayStep> steps = recordedSteps();
    ASSERT_EQ(steps.size(), 8u);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].dashHeld, i == 0) << i;
    }
}

TEST_F(BattleFrameTest, ADashPressedInAFrameOfSeveralStepsGoesToItsFirstStepOnly) {
    unlockTheDash();
    record();
    playerFrame(0.05f, {0.0f, 1.0f, true});
    playerFrame(0.05f, {0.0f, 1.0f, false});
    const std::vector<brimvale::ReplayStep> steps = recordedSteps();
    ASSERT_EQ(steps.size(), 6u);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].dashHeld, i == 0) << i;
        EXPECT_EQ(steps[i].move, (Vec2{0.0f, 1.0f})) << i;
        EXPECT_EQ(steps[i].dt, brimvale::kBattleStepSeconds) << i;
    }
}

// The press of a frame that pauses was never played, and is not played after the pause either.
TEST_F(BattleFrameTest, ADashWaitingWhenTheBattleStopsIsForgotten) {
    unlockTheDash();
    playerFrame(0.004f, {0.0f, 0.0f, true});
    ASSERT_TRUE(runner.dashWaiting());
    frame(Screen::Playing, Screen::Pause, 0.004f);
    frame(Screen::Pause, Screen::Playing, 0.004f);
    playerFrame(0.02f);
    EXPECT_EQ(stepsTaken(), 1);
    EXPECT_EQ(view.battle().dashTimer, 0.0f);
}

// ---- One battle at every frame rate ----------------------------------------------------------------------

// What a player does over time: a new direction every sixth of a second (2 ms after it, so no frame rate meets
// a change and a step boundary at once), now and then standing still, and a dash pressed at the start of every
// seventh stretch.
struct RecordedInput {
    static constexpr double kStretch = 1.0 / 6.0;
    static constexpr double kLag = 0.002;

    static std::int64_t stretchAt(double t) { return t < kLag ? -1 : static_cast<std::int64_t>((t - kLag) / kStretch); }
    static Vec2 moveIn(std::int64_t stretch) {
        if (stretch < 0 || stretch % 5 == 4) {
            return Vec2{};
        }
        const float angle = static_cast<float>(stretch) * 2.4f;
        return Vec2{std::cos(angle), std::sin(angle)};
    }
    static bool dashStarts(std::int64_t stretch) { return stretch >= 0 && stretch % 7 == 3; }
};

// The frame lengths of a display: a fixed rate, or frames of 5 to 40 ms that still meet every stretch's start.
std::vector<float> frameLengths(double seconds, double hertz) {
    std::vector<float> frames;
    if (hertz > 0.0) {
        const auto count = static_cast<std::int64_t>(std::llround(seconds * hertz));
        frames.assign(static_cast<std::size_t>(count), static_cast<float>(1.0 / hertz));
        return frames;
    }
    std::mt19937 random(99);
    std::uniform_real_distribution<double> length(0.005, 0.040);
    double t = 0.0;
    for (double end = RecordedInput::kStretch; end < seconds + 1e-9; end += RecordedInput::kStretch) {
        while (end - t > 0.045) {
            const double piece = length(random);
            frames.push_back(static_cast<float>(piece));
            t += static_cast<double>(frames.back());
        }
        const double rest = end - t;
        if (rest > 0.040) {
            frames.push_back(static_cast<float>(rest / 2.0));
            t += static_cast<double>(frames.back());
        }
        frames.push_back(static_cast<float>(end - t));
        t += static_cast<double>(frames.back());
    }
    return frames;
}

struct PlayedBattle {
    std::uint64_t digest = 0;
    double elapsed = 0.0;
    std::int32_t dashes = 0;
};

// Plays the recorded input through the frame logic in frames of the given lengths, reading the input once a
// frame at the frame's time, as the frame loop does.
PlayedBattle playAtFrames(const std::vector<float>& frames) {
    BattleView view(1);
    BattleRunner runner(view);
    view.restartBattle(kSeed, kMap);
    view.battle().heroLevel = view.battle().balance.hero.dash_level;
    PlayedBattle played;
    double t = 0.0;
    std::int64_t stretch = -1;
    float cooldown = 0.0f;
    for (const float length : frames) {
        t += static_cast<double>(length);
        const std::int64_t now = RecordedInput::stretchAt(t);
        const bool dash = now != stretch && RecordedInput::dashStarts(now);
        stretch = now;
        const Vec2 move = RecordedInput::moveIn(now);
        brimvale::advanceBattle(runner, Screen::Playing, Screen::Playing, length, {move.x, move.y, dash});
        played.dashes += view.battle().dashCooldown > cooldown ? 1 : 0;
        cooldown = view.battle().dashCooldown;
    }
    played.digest = brimvale::battleDigest(view.battle());
    played.elapsed = view.battle().elapsed;
    return played;
}

// The same battle without frames, as brimvale-sim plays it: each step of 1/60 s with the input of its time.
std::uint64_t playHeadless(double seconds) {
    brimvale::Battle battle;
    battle.reset(kSeed, kMap);
    battle.heroLevel = battle.balance.hero.dash_level;
    brimvale::reportCameraView(battle);
    const auto steps = std::llround(seconds * 60.0);
    for (std::int64_t i = 0; i < steps; ++i) {
        const std::int64_t stretch = RecordedInput::stretchAt(static_cast<double>(i + 1) / 60.0);
        const bool first = RecordedInput::stretchAt(static_cast<double>(i) / 60.0) != stretch;
        battle.step(brimvale::kBattleStepSeconds, RecordedInput::moveIn(stretch),
                    first && RecordedInput::dashStarts(stretch));
        brimvale::reportCameraView(battle);
    }
    return brimvale::battleDigest(battle);
}

TEST(BattleAtAnyFrameRate, OneRecordedInputGivesOneBattleAt30_60_144_240HzAndJitteredFrames) {
    constexpr double kSeconds = 30.0;
    const std::uint64_t headless = playHeadless(kSeconds);
    for (const double hertz : {30.0, 60.0, 144.0, 240.0, 0.0}) {
        const std::vector<float> frames = frameLengths(kSeconds, hertz);
        const PlayedBattle played = playAtFrames(frames);
        const std::string rate = hertz > 0.0 ? std::to_string(static_cast<int>(hertz)) + " Hz" : "jittered frames";
        EXPECT_EQ(played.digest, headless) << rate;
        EXPECT_NEAR(played.elapsed, kSeconds, 1e-3) << rate;
        // The dash unlocks a press every 7 stretches (about 1.2 s) but cools down 5 s: some presses find it
        // cooling, the same ones at every rate.
        EXPECT_GT(played.dashes, 3) << rate;
    }
}

}  // namespace
