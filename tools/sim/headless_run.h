#pragma once

#include <cstdio>
#include <functional>

#include "battle/replay/replay_recorder.h"
#include "battle/sim/battle.h"
#include "tools/drivers/pilot.h"

namespace brimvale::simtool {

// Plays a battle that has just been reset as the game's frame loop would (step, then the camera's view
// report), with the pilot's input while the outcome is open, until `seconds` of battle time have passed
// or the aftermath of the outcome has played. `afterStep`, when set, sees the battle after every step.
// run and lab both go through here, so a lab row replays with run to the same digest. `recorder`, when set,
// sees every step exactly as the battle is given it.
void playHeadless(Battle& battle, Pilot& pilot, double seconds, float dt,
                  const std::function<void(const Battle&)>& afterStep = {}, ReplayRecorder* recorder = nullptr);

// The lines run and replay print: map, outcome, elapsed, kills, level, health, enemies, gems, digest.
void printBattleResult(std::FILE* out, const Battle& battle);

const char* outcomeName(Outcome outcome);

}  // namespace brimvale::simtool
