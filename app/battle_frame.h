#pragma once

#include <optional>

#include "app/screen.h"
#include "engine/battle_controls.h"

namespace brimvale {

class BattleRunner;

// How the battle advances in a frame, from the screen at the start of the frame and the screen after the
// frame's input and actions. A frame that changed the screen does not step, so neither the frame that pauses
// nor the frame that resumes moves the battle.
enum class BattleStepKind { None, Player, WithoutInput };
BattleStepKind battleStepFor(Screen frameScreen, Screen screenNow);

// The battle's part of one frame. `frameDelta` is the measured frame time (at most 0.1 s of it counts); the
// runner plays it as whole steps of 1/60 s, carrying the rest to the next frame. The player frame uses `input`
// for each of its steps; Aftermath and ResultPrompt step without it. Returns the screen the frame leads to:
// Aftermath when a player step decided the outcome, ResultPrompt once the aftermath has run 2.5 s on the
// outcome clock.
std::optional<Screen> advanceBattle(BattleRunner& runner, Screen frameScreen, Screen screenNow, float frameDelta,
                                    const engine::BattleInput& input);

}  // namespace brimvale
