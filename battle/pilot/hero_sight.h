#pragma once

#include <cstdint>
#include <vector>

#include "battle/rules/balance.h"
#include "battle/sim/battle.h"
#include "battle/sim/battle_queries.h"
#include "battle/sim/terrain.h"
#include "battle/sim/vec2.h"

// What a player sees of a battle: the visible rectangle around the hero with the enemies, missiles,
// pickups and ground in it, and the HUD. A driver that decides from a HeroSight alone plays fair by
// construction: `observe` is the only thing that reads the battle, and it copies nothing from outside the
// rectangle. The rule tables are the player's knowledge of the game, not of this battle.
namespace brimvale {

struct SeenEnemy {
    EnemyId kind{};
    Vec2 position;
    float radius = 0.0f;
    float hitRadius = 0.0f;      // the circle the hero's strike must reach
    bool elite = false;
    bool attacking = false;      // its attack animation is playing
    float attackClock = 0.0f;    // seconds into the attack animation, at the animation's pace
    bool dashWindup = false;     // crouching to dash along dashDirection
    bool dashing = false;
    Vec2 dashDirection;
    bool charging = false;       // a raider's charge, wind-up or run
    bool resting = false;        // the daemon's pause after a strike
};

struct SeenMissile {
    ProjectileKind kind{};
    Vec2 position;
    Vec2 velocity;
    float radius = 0.0f;
    float explosionRadius = 0.0f;
    bool harmless = false;  // turned round by the hero's swing
};

struct SeenPickup {
    Vec2 position;
    bool gem = false;  // an experience gem; otherwise meat or an elixir
};

struct HeroSight {
    // Cells outside the rectangle read as Border: unknown ground is treated as a wall.
    Terrain ground;
    ViewRect view;
    const BattleBalance* rules = nullptr;

    // The HUD and the player's own controls.
    bool running = false;
    Vec2 heroPosition;
    float heroHealth = 0.0f;
    float heroMaxHealth = 0.0f;
    std::int32_t heroLevel = 1;
    float heroSpeed = 0.0f;
    float heroReach = 0.0f;
    bool dashReady = false;
    bool dashHeldLastStep = false;
    Vec2 lastMoveDirection{0.0f, 1.0f};
    bool invulnerable = false;
    double elapsed = 0.0;
    std::int32_t wave = 0;  // 0-based

    std::vector<SeenEnemy> enemies;
    std::vector<SeenMissile> missiles;
    std::vector<SeenPickup> pickups;

    // The cell window copied into `ground` by the last observation, reset to Border by the next.
    std::int32_t cellMinX = 0, cellMinY = 0, cellMaxX = -1, cellMaxY = -1;
};

// Whether a circle at p of radius r shows at least partly inside the rectangle.
bool showsIn(const ViewRect& view, Vec2 p, float r);

// Refills `sight` from what the screen shows of `battle` now.
void observe(const Battle& battle, HeroSight& sight);

}  // namespace brimvale
