#pragma once

#include <optional>
#include <string>

#include "battle/sim/battle.h"
#include "battle/sim/vec2.h"
#include "battle/pilot/hero_sight.h"

// The inputs a headless battle can be driven by. `autopilot` is the name the tools have always used for
// the simple autopilot and keeps meaning it; `veteran` is the stronger one that plays from the screen.
namespace brimvale::simtool {

enum class PilotKind { Idle, East, Circle, Simple, Veteran };

// idle, east, circle, simple (also autopilot), veteran.
std::optional<PilotKind> parsePilot(const std::string& text);
const char* pilotName(PilotKind kind);

// One driver for one battle: keeps the input clock and, for the veteran, what the screen showed.
struct Pilot {
    PilotKind kind = PilotKind::Idle;
    double clock = 0.0;
    HeroSight sight;

    // The input for the next step of `battle`, then the clock advances by dt.
    void choose(const Battle& battle, float dt, Vec2& move, bool& dashHeld);
};

}  // namespace brimvale::simtool
