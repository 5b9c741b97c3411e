/*
 * Copies into a HeroSight only what falls inside the battle's current view rectangle, so a driver
 * reading the sight alone learns nothing from off screen. observe refreshes the rectangle and the
 * rule pointer and rebuilds the visible ground window. It then copies the HUD values and the
 * living enemies, missiles and pickups whose circles touch the rectangle. The sight's cell bounds
 * carry over from one call to the next, so each call can reset the window the previous one copied.
 */
#include "battle/pilot/hero_sight.h"

#include <algorithm>
#include <cmath>

namespace brimvale {
namespace {

// Resets only the window the previous call copied, not the whole grid. With the starting bounds
// (0, 0, -1, -1) the loops never run.
void forgetGround(HeroSight& sight) {
    Terrain& ground = sight.ground;
    for (int cy = sight.cellMinY; cy <= sight.cellMaxY; ++cy) {
        for (int cx = sight.cellMinX; cx <= sight.cellMaxX; ++cx) {
            const auto i = static_cast<std::size_t>(cellIndex(cx, cy));
            ground.walkable[i] = 0;
            ground.cellClass[i] = CellClass::Border;
        }
    }
    // Max below min empties the window, so a second reset before the next copy does nothing.
    sight.cellMaxX = sight.cellMinX - 1;
}

void copyVisibleGround(const Terrain& terrain, HeroSight& sight) {
    forgetGround(sight);
    // std::floor rounds toward minus infinity, so a view edge at a negative coordinate falls in a
    // negative cell, which the clamps then pull back to 0.
    const auto cell = [](float v) { return static_cast<int>(std::floor(v / static_cast<float>(kCellSize))); };
    sight.cellMinX = std::clamp(cell(sight.view.min.x), 0, kGridCells - 1);
    sight.cellMinY = std::clamp(cell(sight.view.min.y), 0, kGridCells - 1);
    sight.cellMaxX = std::clamp(cell(sight.view.max.x), 0, kGridCells - 1);
    sight.cellMaxY = std::clamp(cell(sight.view.max.y), 0, kGridCells - 1);
    for (int cy = sight.cellMinY; cy <= sight.cellMaxY; ++cy) {
        for (int cx = sight.cellMinX; cx <= sight.cellMaxX; ++cx) {
            const auto i = static_cast<std::size_t>(cellIndex(cx, cy));
            sight.ground.walkable[i] = terrain.walkable[i];
            sight.ground.cellClass[i] = terrain.cellClass[i];
        }
    }
}

}  // namespace

// Inclusive test against the rectangle grown by r on every side. With view.min.x 100, an enemy at
// x 90 of radius 12 shows, since 88 <= 90.
bool showsIn(const ViewRect& view, Vec2 p, float r) {
    return view.min.x - r <= p.x && p.x <= view.max.x + r && view.min.y - r <= p.y && p.y <= view.max.y + r;
}

void observe(const Battle& battle, HeroSight& sight) {
    sight.view = currentViewRect(battle);
    // Holds the address of the battle's own table, so it is only usable while that battle exists.
    sight.rules = &battle.balance;
    copyVisibleGround(battle.terrain, sight);

    sight.running = battle.outcome == Outcome::Running;
    sight.heroPosition = battle.heroPosition;
    sight.heroHealth = battle.heroHealth;
    sight.heroMaxHealth = battle.heroMaxHealth;
    sight.heroLevel = battle.heroLevel;
    sight.heroSpeed = heroSpeed(battle);
    sight.heroReach = attackRange(battle);
    sight.dashReady = dashReady(battle);
    sight.dashHeldLastStep = battle.dashHeldLastStep;
    sight.lastMoveDirection = battle.lastMoveDirection;
    sight.invulnerable = battle.invulnerabilityTimer > 0.0f;
    sight.elapsed = battle.elapsed;
    sight.wave = currentWaveIndex(battle);

    sight.enemies.clear();
    for (const Enemy& enemy : battle.enemies) {
        // Dead enemies are dropped even when they stand on screen.
        if (!isAlive(enemy) || !showsIn(sight.view, enemy.position, enemy.radius)) {
            continue;
        }
        SeenEnemy seen;
        seen.kind = enemy.kind;
        seen.position = enemy.position;
        seen.radius = enemy.radius;
        // An enemy with no positive hit radius is struck at its body circle.
        seen.hitRadius = enemy.hitRadius > 0.0f ? enemy.hitRadius : enemy.radius;
        seen.elite = enemy.elite;
        seen.attacking = enemy.attackClock > 0.0f;
        seen.attackClock = enemy.attackClock;
        // A dashState other than 1 or 2 sets neither flag.
        seen.dashWindup = enemy.dashState == 1;
        seen.dashing = enemy.dashState == 2;
        seen.dashDirection = enemy.dashDirection;
        seen.charging = enemy.chargeState != 0;
        seen.resting = enemy.recovery > 0.0f;
        sight.enemies.push_back(seen);
    }
    sight.missiles.clear();
    for (const Projectile& missile : battle.projectiles) {
        if (!showsIn(sight.view, missile.position, missile.radius)) {
            continue;
        }
        sight.missiles.push_back({missile.kind, missile.position, missile.velocity, missile.radius,
                                  missile.explosionRadius, missile.deflected});
    }
    // Cleared and refilled each call. Gems come first, then the other pickups, and both are tested
    // as points.
    sight.pickups.clear();
    for (const Gem& gem : battle.gems) {
        if (showsIn(sight.view, gem.position, 0.0f)) {
            sight.pickups.push_back({gem.position, true});
        }
    }
    for (const Pickup& pickup : battle.pickups) {
        if (showsIn(sight.view, pickup.position, 0.0f)) {
            sight.pickups.push_back({pickup.position, false});
        }
    }
}

}  // namespace brimvale
