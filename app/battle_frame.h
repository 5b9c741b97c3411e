#pragma once

#include <optional>

#include "app/screen.h"
#include "engine/battle_controls.h"

namespace brimvale {

struct BattleView;

// How the battle advances in a frame, from the screen at the start of the frame and the screen after the
// frame's input and actions. A frame that changed the screen does not step, so neither the frame that pauses
// nor the frame that resumes moves the battle.
enum class BattleStepKind { None, Player, WithoutInput };
BattleStepKind battleStepFor(Screen frameScreen, Screen screenNow);

// The battle's part of one frame. `frameDelta` is the measured frame time; the battle steps by at most
// 0.05 s of it, so a slow frame slows the game instead of enlarging one step. The player step uses `input`;
// Aftermath and ResultPrompt step without it. Returns the screen the step leads to: Aftermath when a player
// step decided the outcome, ResultPrompt once the aftermath has run 2.5 s on the outcome clock.
std::optional<Screen> advanceBattle(BattleView& view, Screen frameScreen, Screen screenNow, float frameDelta,
                                    const engine::BattleInput& input);

}  // namespace brimvale
