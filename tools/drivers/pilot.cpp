/*
 * Turns pilot names into PilotKind and back, and makes one step of input for the kind a Pilot
 * holds. That input is nothing, a steady push east, a slow circle timed by the pilot's own clock,
 * the simple autopilot reading the battle, or the veteran, which first fills the pilot's sight
 * from the battle and then decides from it.
 */
#include "tools/drivers/pilot.h"

#include <cmath>

#include "tools/drivers/autopilot.h"
#include "battle/pilot/veteran.h"

namespace brimvale::simtool {
namespace {

// A slow circle: one turn every ten battle seconds.
Vec2 circleMove(double time) {
    constexpr double kTurnSeconds = 10.0;
    // At clock 2.5 s the angle is a quarter turn, so the move points straight along +y.
    const double angle = time / kTurnSeconds * 6.283185307179586;
    return {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
}

}  // namespace

std::optional<PilotKind> parsePilot(const std::string& text) {
    if (text == "idle") return PilotKind::Idle;
    if (text == "east") return PilotKind::East;
    if (text == "circle") return PilotKind::Circle;
    // Both spellings give Simple, and pilotName writes it back as "simple".
    if (text == "autopilot" || text == "simple") return PilotKind::Simple;
    if (text == "veteran") return PilotKind::Veteran;
    return std::nullopt;
}

const char* pilotName(PilotKind kind) {
    switch (kind) {
        case PilotKind::Idle: return "idle";
        case PilotKind::East: return "east";
        case PilotKind::Circle: return "circle";
        case PilotKind::Simple: return "simple";
        case PilotKind::Veteran: return "veteran";
    }
    // Reached only by a value outside the enumerators.
    return "idle";
}

void Pilot::choose(const Battle& battle, float dt, Vec2& move, bool& dashHeld) {
    // Cleared first so every kind, idle included, starts from no move and no dash.
    move = {0.0f, 0.0f};
    dashHeld = false;
    switch (kind) {
        case PilotKind::Idle: break;
        case PilotKind::East: move = {1.0f, 0.0f}; break;
        case PilotKind::Circle: move = circleMove(clock); break;
        case PilotKind::Simple: autopilotInput(battle, dt, move, dashHeld); break;
        case PilotKind::Veteran:
            observe(battle, sight);
            veteranInput(sight, move, dashHeld);
            break;
    }
    // Advanced after the choice, so the circle uses the time at the start of the step.
    clock += dt;
}

}  // namespace brimvale::simtool
