#pragma once

#include <functional>

#include "battle/sim/battle.h"
#include "tools/drivers/pilot.h"

namespace brimvale::simtool {

// Plays a battle that has just been reset as the game's frame loop would (step, then the camera's view
// report), with the pilot's input while the outcome is open, until `seconds` of battle time have passed
// or the aftermath of the outcome has played. `afterStep`, when set, sees the battle after every step.
// run and lab both go through here, so a lab row replays with run to the same digest.
void playHeadless(Battle& battle, Pilot& pilot, double seconds, float dt,
                  const std::function<void(const Battle&)>& afterStep = {});

}  // namespace brimvale::simtool
