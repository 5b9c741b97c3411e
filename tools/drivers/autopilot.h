#pragma once

#include "battle/sim/battle.h"
#include "battle/sim/vec2.h"

// A simple deterministic bot for headless battles: it keeps away from the nearest threats, sidesteps
// missiles, gathers gems (and meat or elixirs when hurt) and dashes out when cornered. It reads only the
// battle, so a run under autopilot is as replayable as any other.
namespace brimvale::simtool {

void autopilotInput(const Battle& battle, float dt, Vec2& move, bool& dashHeld);

}  // namespace brimvale::simtool
