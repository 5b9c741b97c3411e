#include "app/battle_frame.h"

#include "battle/sim/battle_queries.h"
#include "battle/view/battle_view.h"
#include "engine/display.h"

namespace brimvale {

BattleStepKind battleStepFor(Screen frameScreen, Screen screenNow) {
    if (frameScreen == Screen::Playing && screenNow == Screen::Playing) {
        return BattleStepKind::Player;
    }
    if ((frameScreen == Screen::Aftermath || frameScreen == Screen::ResultPrompt) && screenNow == frameScreen) {
        return BattleStepKind::WithoutInput;
    }
    return BattleStepKind::None;
}

std::optional<Screen> advanceBattle(BattleView& view, Screen frameScreen, Screen screenNow, float frameDelta,
                                    const engine::BattleInput& input) {
    const float step = engine::stepDelta(frameDelta);
    switch (battleStepFor(frameScreen, screenNow)) {
    case BattleStepKind::Player:
        view.battleFrameStep(step, Vec2{input.moveX, input.moveY}, input.dash);
        if (view.battle().outcome != Outcome::Running) {
            return Screen::Aftermath;
        }
        break;
    case BattleStepKind::WithoutInput:
        view.battleFrameStep(step, Vec2{0.0f, 0.0f}, false);
        if (screenNow == Screen::Aftermath && aftermathComplete(view.battle())) {
            return Screen::ResultPrompt;
        }
        break;
    case BattleStepKind::None:
        break;
    }
    return std::nullopt;
}

}  // namespace brimvale
