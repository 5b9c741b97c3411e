#include "app/battle_frame.h"

#include "battle/sim/battle_queries.h"
#include "battle/view/battle_view.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using brimvale::BattleView;
using brimvale::BattleStepKind;
using brimvale::Screen;

// A battle on open ground with a fixed seed, as the frame loop holds it.
class BattleFrameTest : public ::testing::Test {
protected:
    BattleFrameTest() : view(1) { view.restartBattle(4242u, 2); }

    std::optional<Screen> frame(Screen frameScreen, Screen screenNow, float frameDelta,
                                engine::BattleInput input = {}) {
        return brimvale::advanceBattle(view, frameScreen, screenNow, frameDelta, input);
    }

    // Decides the battle with the next player step, as a hero struck down does.
    std::optional<Screen> loseTheBattle(float frameDelta) {
        view.battle().heroHealth = 0.0f;
        return frame(Screen::Playing, Screen::Playing, frameDelta);
    }

    BattleView view;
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

TEST_F(BattleFrameTest, StepIsTheFrameTimeCappedAtOneTwentiethOfASecond) {
    const struct {
        float frameDelta;
        double step;
    } cases[] = {{0.3f, 0.05}, {0.1f, 0.05}, {0.05f, 0.05}, {0.03f, 0.03}, {0.016f, 0.016}};
    for (const auto& c : cases) {
        const double before = view.battle().elapsed;
        EXPECT_EQ(frame(Screen::Playing, Screen::Playing, c.frameDelta), std::nullopt);
        EXPECT_NEAR(view.battle().elapsed - before, c.step, 1e-6) << c.frameDelta;
    }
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
    }
}

TEST_F(BattleFrameTest, PlayerStepMovesTheHeroByTheInput) {
    const brimvale::Vec2 start = view.battle().heroPosition;
    frame(Screen::Playing, Screen::Playing, 0.05f, {1.0f, 0.0f, false});
    EXPECT_GT(view.battle().heroPosition.x, start.x);
    EXPECT_FLOAT_EQ(view.battle().heroPosition.y, start.y);
}

TEST_F(BattleFrameTest, DecidedOutcomeShowsTheAftermathInTheSameFrame) {
    EXPECT_EQ(loseTheBattle(0.016f), Screen::Aftermath);
    EXPECT_EQ(view.battle().outcome, brimvale::Outcome::Defeat);
}

TEST_F(BattleFrameTest, ResultPromptFollowsTwoAndAHalfSecondsOfCappedSteps) {
    ASSERT_EQ(loseTheBattle(0.3f), Screen::Aftermath);
    // Slow frames of 0.3 s count 0.05 s each, so the prompt takes fifty of them, not eight or nine.
    for (int i = 1; i < 50; ++i) {
        ASSERT_EQ(frame(Screen::Aftermath, Screen::Aftermath, 0.3f), std::nullopt) << "frame " << i;
    }
    EXPECT_EQ(frame(Screen::Aftermath, Screen::Aftermath, 0.3f), Screen::ResultPrompt);
    EXPECT_NEAR(brimvale::outcomeClock(view.battle()), 2.5f, 1e-4f);

    // The prompt keeps the scene animating without asking for itself again.
    EXPECT_EQ(frame(Screen::ResultPrompt, Screen::ResultPrompt, 0.3f), std::nullopt);
    EXPECT_NEAR(brimvale::outcomeClock(view.battle()), 2.55f, 1e-4f);
    // The results screen freezes it.
    EXPECT_EQ(frame(Screen::ResultPrompt, Screen::Defeat, 0.3f), std::nullopt);
    EXPECT_NEAR(brimvale::outcomeClock(view.battle()), 2.55f, 1e-4f);
}

}  // namespace
