#pragma once

#include "battle/pilot/hero_sight.h"
#include "battle/sim/vec2.h"

// The stronger autopilot: plays as a careful player would, from what the screen shows alone. It tries
// two dozen walking directions over the next half second against where every visible enemy and missile
// will be, keeps outside the strike distance of melee fighters while holding them inside its own longer
// reach (kiting), steps out of missile lines and the daemon's dash, avoids being pinned against walls or
// crowds, gathers gems and heals on meat and elixirs, and dashes out when every way is bad.
namespace brimvale {

void veteranInput(const HeroSight& sight, Vec2& move, bool& dashHeld);

}  // namespace brimvale
