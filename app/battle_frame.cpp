/*
 * Decides, frame by frame, whether the battle steps and which screen it leads to. battleStepFor
 * compares the screen at the start of the frame with the screen after the flow has run.
 * advanceBattle then plays the runner with input, steps it without input, or holds it. It reads
 * the outcome from the same battle the runner has just stepped.
 */
#include "app/battle_frame.h"

#include "battle/runner/battle_runner.h"
#include "battle/sim/battle_queries.h"
#include "battle/view/battle_view.h"

namespace brimvale {

BattleStepKind battleStepFor(Screen frameScreen, Screen screenNow) {
    if (frameScreen == Screen::Playing && screenNow == Screen::Playing) {
        return BattleStepKind::Player;
    }
    // ResultPrompt keeps stepping but never leads anywhere from here; only Aftermath moves on to
    // it.
    if ((frameScreen == Screen::Aftermath || frameScreen == Screen::ResultPrompt) && screenNow == frameScreen) {
        return BattleStepKind::WithoutInput;
    }
    return BattleStepKind::None;
}

std::optional<Screen> advanceBattle(BattleRunner& runner, Screen frameScreen, Screen screenNow, float frameDelta,
                                    const engine::BattleInput& input) {
    const Battle& battle = runner.battleView().battle();
    switch (battleStepFor(frameScreen, screenNow)) {
    case BattleStepKind::Player:
        runner.playFrame(frameDelta, Vec2{input.moveX, input.moveY}, input.dash);
        if (battle.outcome != Outcome::Running) {
            return Screen::Aftermath;
        }
        break;
    case BattleStepKind::WithoutInput:
        runner.playFrame(frameDelta, Vec2{0.0f, 0.0f}, false);
        if (screenNow == Screen::Aftermath && aftermathComplete(battle)) {
            return Screen::ResultPrompt;
        }
        break;
    case BattleStepKind::None:
        runner.holdFrame();
        break;
    }
    return std::nullopt;
}

}  // namespace brimvale
