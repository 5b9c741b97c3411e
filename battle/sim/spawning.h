#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "battle/sim/battle.h"
#include "battle/sim/vec2.h"

// Where and how new enemies enter the battle: just outside the player's view, on cells ground units can
// reach from the hero.
namespace brimvale {

// Health and damage factors of the enemies of wave index w (clamped to 0..14): per-wave growth times the
// wave's strength.
float waveHealthFactor(const BattleBalance& balance, std::int32_t wave);
float waveDamageFactor(const BattleBalance& balance, std::int32_t wave);
// End time of the last wave: nothing but the daemon arrives after it.
double totalWaveTime(const BattleBalance& balance);

// A cell centre a little beyond the edge of the visible box around the hero, clear for a circle of radius
// r (flying or ground). Up to 64 tries.
std::optional<Vec2> randomSpawnPoint(Battle& battle, float r, bool flying);
// The first clear point on square rings of up to 5 steps around the hint, not crowding another enemy of
// the same class. The enemy at `ignoredIndex` (if any) is left out of that check.
std::optional<Vec2> spawnPointNear(const Battle& battle, Vec2 hint, float r, bool flying,
                                   std::optional<std::size_t> ignoredIndex = std::nullopt);

// Brings one enemy of `kind` into the battle. A scheduled arrival on a full enemy list takes the place of
// the farthest unscheduled enemy (of any enemy, for the daemon). The daemon comes only once. On success the
// new enemy is the last of the list.
bool spawnScheduled(Battle& battle, EnemyId kind, float healthFactor, float damageFactor, bool scheduled,
                    std::optional<Vec2> hint);

}  // namespace brimvale
