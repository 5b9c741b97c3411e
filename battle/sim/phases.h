#pragma once

#include <cstddef>
#include <cstdint>

#include "battle/sim/battle.h"
#include "battle/sim/clearance.h"
#include "battle/sim/vec2.h"

// The phases of a battle step and the operations they share across files. Each is a free function over
// the battle; Battle::step (step.cpp) calls the phases in their fixed order. Helpers private to one
// phase live beside it, not here.
namespace brimvale {

// ---- Hero: movement, attack, damage, experience --------------------------------------------------

// Steers the hero, starts and advances the dash, and moves him with sliding collision.
void moveHero(Battle& battle, float dt, Vec2 move, bool dashHeld);
// Advances the hero's automatic swing: picks a target, lands the hit at its moment, ends the swing.
void heroAttack(Battle& battle, float dt);

struct StrikeAim {
    Vec2 point;            // where on the enemy's hit circle the strike lands
    float distance = 0.0f; // from the hero to that point
};
// Whether the hero's strike can reach `enemy` from where he stands, and where it lands.
bool strikePoint(const Battle& battle, const Enemy& enemy, StrikeAim& aim);
// The effect of one hero strike: hit counts for the daemon and hit-count enemies, health otherwise.
void applyStrike(Battle& battle, Enemy& enemy, float damage);
// Rounded damage from explosions and dashes; grants invulnerability when it lands.
void damageHero(Battle& battle, float amount);
void gainExperience(Battle& battle, std::int32_t value);
// Counts one rewarding enemy death as a kill and feeds haste.
void countKill(Battle& battle);

// ---- Enemies: behaviours, deaths, corpses ---------------------------------------------------------

void updateEnemies(Battle& battle, float dt);
// Turns every enemy with no health left into its corpse, kill and rewards, then removes it.
void resolveDeaths(Battle& battle);
void ageCorpses(Battle& battle, float dt);

// ---- Waves and spawning ---------------------------------------------------------------------------

void spawnWaves(Battle& battle, float dt);
void spawnElites(Battle& battle, float dt);

// ---- Projectiles and explosions -------------------------------------------------------------------

void updateProjectiles(Battle& battle, float dt);
void explode(Battle& battle, Vec2 centre, float radius, float damage, bool announce, PassMode mode);

// ---- Pickups and critters -------------------------------------------------------------------------

void spawnGem(Battle& battle, Vec2 position, std::int32_t value, std::uint32_t color, bool elite);
void collectGems(Battle& battle, float dt);
void addPickup(Battle& battle, Vec2 position, PickupKind kind);
void collectPickups(Battle& battle);
// Rebuilds the cells where critters may appear; needs the navigation field of the new battle.
void buildCritterSpots(Battle& battle);
void topUpCritters(Battle& battle);
void relocateCritters(Battle& battle);
void wanderCritters(Battle& battle, float dt);
// Leaves meat and a carcass where the critter fell; the caller removes the critter from the list.
void killCritter(Battle& battle, const Critter& critter);
void ageCarcasses(Battle& battle, float dt);

// ---- Crowd --------------------------------------------------------------------------------------

void rebuildCrowd(Battle& battle);
// The walking direction of the enemy at `enemyIndex` that wants to go along the unit vector `desired`.
Vec2 crowdSteer(Battle& battle, std::size_t enemyIndex, Vec2 desired, float dt);
void relocateFarEnemies(Battle& battle, float dt);

}  // namespace brimvale
