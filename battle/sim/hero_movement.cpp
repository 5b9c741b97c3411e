/*
 * Moves the hero one step from stick input and the dash button. Input is limited to unit length,
 * and a dash adds an eased displacement on top of walking. Facing follows the swing, the stick or
 * the dash, and the covered distance drives the walk animation.
 */
#include <algorithm>
#include <cmath>

#include "battle/sim/battle_queries.h"
#include "battle/sim/movement.h"
#include "battle/sim/phases.h"
#include "battle/sim/wrap.h"

namespace brimvale {
namespace {

// Smoothstep: the dash eases in and out yet covers exactly its distance.
float dashEase(float p) { return p * p * (3.0f - 2.0f * p); }

}  // namespace

void moveHero(Battle& battle, float dt, Vec2 move, bool dashHeld) {
    const HeroTuning& hero = battle.balance.hero;

    Vec2 m{std::clamp(move.x, -1.0f, 1.0f), std::clamp(move.y, -1.0f, 1.0f)};
    const float len = length(m);
    // (1, 1) has length 1.414 and becomes (0.707, 0.707), so diagonals are no faster.
    if (len > 1.0f) {
        m = m / len;
    }
    const bool steering = len >= 0.001f;
    if (steering) {
        // Kept while idle, so a dash without input goes the way last walked.
        battle.lastMoveDirection = normalize(m);
    } else {
        m = {0.0f, 0.0f};
    }

    battle.dashCooldown = std::max(battle.dashCooldown - dt, 0.0f);
    // Only a fresh press starts a dash, not holding the button.
    const bool pressed = dashHeld && !battle.dashHeldLastStep;
    if (pressed && battle.outcome == Outcome::Running && battle.heroLevel >= hero.dash_level &&
        battle.dashCooldown <= 0.000001f && battle.dashTimer <= 0.0f) {
        battle.dashTimer = hero.dash_duration;
        battle.dashCooldown = hero.dash_cooldown;
        battle.dashDirection = battle.lastMoveDirection;
    }
    battle.dashHeldLastStep = dashHeld;

    // Speed times input, then times the time step: the grouping decides the rounding of every step.
    Vec2 delta = (heroSpeed(battle) * m) * dt;
    const bool swinging = battle.attackClock > 0.0f;
    if (battle.dashTimer > 0.0f) {
        const float before = battle.dashTimer;
        float after = std::max(before - dt, 0.0f);
        // Snapping to exactly 0 lets p1 reach 1, so the eased steps add up to dash_distance. With
        // duration 0.2 and dt 0.1, p goes 0, 0.5, 1, and each step covers half.
        if (after < 0.000001f) {
            after = 0.0f;
        }
        battle.dashTimer = after;
        const float p0 = 1.0f - before / hero.dash_duration;
        const float p1 = 1.0f - after / hero.dash_duration;
        delta += battle.dashDirection * ((dashEase(p1) - dashEase(p0)) * hero.dash_distance);
        if (!swinging && !steering) {
            battle.heroFacing = dir8(battle.dashDirection);
        }
    }
    // A running swing keeps the facing; otherwise steering wins over the dash.
    if (!swinging && steering) {
        battle.heroFacing = dir8(m);
    }

    const float moved = moveWithCollision(battle.terrain, battle.heroPosition, delta, hero.radius, PassMode::Ground);
    battle.heroMoving = moved > 0.0001f;
    battle.heroDistanceWalked += moved;
    // The walk phase wraps every 32 units of distance and resets to 0 when the hero stands still.
    battle.heroWalkPhase = battle.heroMoving ? wrapIntoPeriod(battle.heroWalkPhase + moved, 32.0f) : 0.0f;
}

}  // namespace brimvale
