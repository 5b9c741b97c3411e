/*
 * Chooses where new enemies appear and scales their strength by wave. Spawn points must be clear
 * of terrain, reachable from the hero for ground units, and beyond the view box by at least 32
 * units on one axis. randomSpawnPoint casts random rays out past the view. spawnPointNear searches
 * square rings around a hint. spawnScheduled combines the two searches, evicts an enemy from a
 * full list only once a place is found, and records the daemon so it arrives once.
 */
#include "battle/sim/spawning.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "battle/sim/battle_queries.h"
#include "battle/sim/clearance.h"
#include "battle/sim/enemy_queries.h"
#include "battle/sim/random.h"

namespace brimvale {
namespace {

constexpr int kSpawnTries = 64;
constexpr int kNearRings = 5;
constexpr std::int32_t kLastWave = static_cast<std::int32_t>(kWaveCount) - 1;

Vec2 snapToCellCentre(Vec2 p) {
    const float size = static_cast<float>(kCellSize);
    // Floors each coordinate to a multiple of kCellSize, then offsets it by 16 units.
    return {std::floor(p.x / size) * size + 16.0f, std::floor(p.y / size) * size + 16.0f};
}

bool isSpawnPlace(const Battle& battle, Vec2 p, float r, bool flying) {
    if (!isCircleClear(battle.terrain, p, r, flying ? PassMode::Air : PassMode::Ground)) {
        return false;
    }
    if (!flying && !isReachable(battle, p)) {
        return false;
    }
    const Vec2 offset = p - battle.heroPosition;
    // Passing on either axis is enough.
    return std::fabs(offset.x) > battle.viewHalfExtents.x + 32.0f ||
           std::fabs(offset.y) > battle.viewHalfExtents.y + 32.0f;
}

std::int32_t clampWave(std::int32_t wave) { return std::clamp(wave, 0, kLastWave); }

// The enemy a scheduled arrival replaces on a full list, or none.
std::optional<std::size_t> evictionVictim(const Battle& battle, bool boss) {
    std::optional<std::size_t> victim;
    float farthest = -1.0f;
    for (std::size_t i = 0; i < battle.enemies.size(); ++i) {
        const Enemy& enemy = battle.enemies[i];
        if (enemy.scheduled && !boss) {
            continue;
        }
        const float d = distance(enemy.position, battle.heroPosition);
        if (d > farthest) {
            farthest = d;
            victim = i;
        }
    }
    return victim;
}

}  // namespace

float waveHealthFactor(const BattleBalance& balance, std::int32_t wave) {
    const std::int32_t w = clampWave(wave);
    // For example, growth 0.1, wave 3 and strength 1.2 give 1.1^3 × 1.2 ≈ 1.597.
    return std::pow(1.0f + balance.hero.wave_health_growth, static_cast<float>(w)) *
           balance.waves[static_cast<std::size_t>(w)].strength;
}

float waveDamageFactor(const BattleBalance& balance, std::int32_t wave) {
    const std::int32_t w = clampWave(wave);
    return std::pow(1.0f + balance.hero.wave_damage_growth, static_cast<float>(w)) *
           balance.waves[static_cast<std::size_t>(w)].strength;
}

double totalWaveTime(const BattleBalance& balance) { return waveEndTime(balance, kLastWave); }

std::optional<Vec2> randomSpawnPoint(Battle& battle, float r, bool flying) {
    for (int attempt = 0; attempt < kSpawnTries; ++attempt) {
        // Each try consumes two draws of the battle generator, even when it fails.
        const float angle = randomAngle(nextRandom(battle.rng));
        const std::uint32_t extra = nextRandom(battle.rng) % 80u;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        // t is the distance along the ray to the edge of the view box grown by 56, plus 0 to 79
        // extra units. The 0.0001 floor avoids dividing by zero on rays along an axis. For
        // example, with half extents 400 × 300 and angle 0, t = 456 + extra.
        const float t = std::min((battle.viewHalfExtents.x + 56.0f) / std::max(std::fabs(c), 0.0001f),
                                 (battle.viewHalfExtents.y + 56.0f) / std::max(std::fabs(s), 0.0001f)) +
                        static_cast<float>(extra);
        // Snapping can move the point, so isSpawnPlace checks the snapped point.
        const Vec2 p = snapToCellCentre(battle.heroPosition + Vec2{c, s} * t);
        if (isSpawnPlace(battle, p, r, flying)) {
            return p;
        }
    }
    return std::nullopt;
}

std::optional<Vec2> spawnPointNear(const Battle& battle, Vec2 hint, float r, bool flying,
                                   std::optional<std::size_t> ignoredIndex) {
    // Points spaced 2r + 6 apart leave room for neighbours of the same radius.
    const float spacing = 2.0f * r + 6.0f;
    for (int k = 1; k <= kNearRings; ++k) {
        for (int dy = -k; dy <= k; ++dy) {
            for (int dx = -k; dx <= k; ++dx) {
                // Only the border of ring k is visited, which is 8k points. Five rings give at
                // most 120 candidates.
                if (std::abs(dx) != k && std::abs(dy) != k) {
                    continue;
                }
                const Vec2 p = hint + Vec2{static_cast<float>(dx) * spacing, static_cast<float>(dy) * spacing};
                if (!isSpawnPlace(battle, p, r, flying)) {
                    continue;
                }
                bool crowded = false;
                for (std::size_t i = 0; i < battle.enemies.size() && !crowded; ++i) {
                    const Enemy& other = battle.enemies[i];
                    // When ignoredIndex is empty, the comparison is always true, so every enemy is
                    // checked. The 3-unit gap comes on top of both radii.
                    crowded = i != ignoredIndex && enemyType(battle, other.kind).flying == flying &&
                              distance(other.position, p) < r + other.radius + 3.0f;
                }
                if (!crowded) {
                    return p;
                }
            }
        }
    }
    return std::nullopt;
}

bool spawnScheduled(Battle& battle, EnemyId kind, float healthFactor, float damageFactor, bool scheduled,
                    std::optional<Vec2> hint) {
    // Only a scheduled daemon in the last wave counts as the boss. A nonzero daemonId means it has
    // already arrived.
    const bool boss = kind == EnemyId::Daemon && scheduled && currentWaveIndex(battle) == kLastWave;
    if (boss && battle.daemonId != 0) {
        return false;
    }
    // The victim is chosen first but removed only once the arrival has a place, so that a failed search
    // does not thin the crowd for nothing.
    std::optional<std::size_t> victim;
    if (battle.enemies.size() >= kMaxEnemies) {
        // Unscheduled arrivals never evict; on a full list they just fail.
        if (!scheduled) {
            return false;
        }
        victim = evictionVictim(battle, boss);
        if (!victim) {
            return false;
        }
    }
    const EnemyType& type = enemyType(battle, kind);
    std::optional<Vec2> place;
    if (hint) {
        // The victim is ignored in the crowding check because it is about to be removed.
        place = spawnPointNear(battle, *hint, type.radius, type.flying, victim);
    }
    if (!place) {
        place = randomSpawnPoint(battle, type.radius, type.flying);
    }
    if (!place) {
        return false;
    }
    if (victim) {
        // Erasing shifts later indices down.
        battle.enemies.erase(battle.enemies.begin() + static_cast<std::ptrdiff_t>(*victim));
    }
    Enemy* enemy = spawnEnemy(battle, kind, *place, healthFactor, damageFactor);
    if (enemy == nullptr) {
        return false;
    }
    enemy->scheduled = scheduled;
    if (boss) {
        // The saved id makes any later boss arrival return false.
        battle.daemonId = enemy->id;
    }
    return true;
}

}  // namespace brimvale
