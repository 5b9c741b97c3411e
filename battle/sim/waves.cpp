/*
 * Adds enemies to the battle as time passes. spawnWaves runs the timeline: once every wave has
 * elapsed it only retries a missing daemon. Otherwise it announces a wave change, releases
 * scheduled rows whose due times have passed, and spawns a weighted batch whenever the wave's
 * timer runs out. spawnElites separately adds an enlarged, tougher enemy of a kind present in the
 * current wave, on its own timer and under a cap on how many live. Progress lives in Battle:
 * announcedWave, the two timers, per-row scheduledSpawned counts and first positions, and the rng
 * behind the weighted and elite picks.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "battle/sim/battle.h"
#include "battle/sim/battle_queries.h"
#include "battle/sim/phases.h"
#include "battle/sim/random.h"
#include "battle/sim/spawning.h"

namespace brimvale {
namespace {

constexpr std::int32_t kLastWave = static_cast<std::int32_t>(kWaveCount) - 1;
// Cap on an elite ground enemy's enlarged radius; flying elites keep their full scaled radius.
constexpr float kGroundRadiusLimit = 15.0f;

// A wave starts where the previous one ends; wave 0, and any negative index, starts at 0.
double waveStartTime(const BattleBalance& balance, std::int32_t wave) {
    return wave <= 0 ? 0.0 : waveEndTime(balance, wave - 1);
}

void announceWave(Battle& battle, std::int32_t wave) {
    if (wave == battle.announcedWave) {
        return;
    }
    battle.announcedWave = wave;
    // Zeroing the timer makes spawnWeightedBatch fire on the new wave's first step instead of
    // waiting out a leftover interval.
    battle.weightedSpawnTimer = 0.0f;
    addEvent(battle, BattleEventType::WaveStarted, battle.heroPosition, 0, wave);
}

// Scheduled rows bring their enemies at fixed times into their wave. Arrivals that could not be placed
// come later, as fast as places are found; a group with no interval gathers around its first member.
void spawnScheduledArrivals(Battle& battle, std::int32_t wave) {
    const std::vector<SpawnRule>& rules = battle.balance.spawns;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const SpawnRule& rule = rules[i];
        // Rows of earlier waves stay in play, so arrivals that fell behind still come after their
        // wave.
        if (rule.count <= 0 || rule.wave_index > wave) {
            continue;
        }
        const double start = waveStartTime(battle.balance, rule.wave_index);
        while (battle.scheduledSpawned[i] < rule.count) {
            // The k-th member is due at wave start + at + k * interval. Example: start 60, at 5,
            // interval 2, three already spawned: the next is due at 71.
            const double due = start + static_cast<double>(rule.at) +
                               static_cast<double>(battle.scheduledSpawned[i]) * static_cast<double>(rule.interval);
            if (battle.elapsed < due) {
                // A row stops at its first member that is not due or not placed; later steps
                // resume from scheduledSpawned and catch up several members at once if time has
                // passed.
                break;
            }
            std::optional<Vec2> hint;
            if (rule.interval == 0.0f && battle.scheduledSpawned[i] > 0) {
                hint = battle.scheduledFirstPosition[i];
            }
            // The factors use the row's own wave, so a late member is scaled as its wave.
            if (!spawnScheduled(battle, rule.enemy, waveHealthFactor(battle.balance, rule.wave_index),
                                waveDamageFactor(battle.balance, rule.wave_index), true, hint)) {
                break;
            }
            if (battle.scheduledSpawned[i] == 0) {
                // Reads the enemy just spawned from the back of the list and keeps its position as
                // the gathering point for later members of an interval-0 row.
                battle.scheduledFirstPosition[i] = battle.enemies.back().position;
            }
            battle.scheduledSpawned[i] += 1;
        }
    }
}

void spawnWeightedBatch(Battle& battle, std::int32_t wave, float dt) {
    battle.weightedSpawnTimer -= dt;
    if (battle.weightedSpawnTimer > 0.0f) {
        return;
    }
    const WaveDef& def = battle.balance.waves[static_cast<std::size_t>(wave)];
    // Any overshoot past zero is dropped: the timer restarts at the full interval.
    battle.weightedSpawnTimer = def.spawn_interval;
    std::int64_t totalWeight = 0;
    for (const SpawnRule& rule : battle.balance.spawns) {
        if (rule.wave_index == wave && rule.weight > 0) {
            totalWeight += rule.weight;
        }
    }
    if (totalWeight <= 0) {
        return;
    }
    const float healthFactor = waveHealthFactor(battle.balance, wave);
    const float damageFactor = waveDamageFactor(battle.balance, wave);
    for (std::int32_t n = 0; n < def.spawn_count; ++n) {
        if (battle.enemies.size() >= kMaxEnemies) {
            return;
        }
        // Weighted pick: x falls in [0, total), and rows in list order take spans as wide as their
        // weights. Example: weights 3 and 1 give the first row to x 0..2 and the second to x 3.
        std::int64_t x = static_cast<std::int64_t>(nextRandom(battle.rng) % static_cast<std::uint64_t>(totalWeight));
        const SpawnRule* chosen = nullptr;
        for (const SpawnRule& rule : battle.balance.spawns) {
            if (rule.wave_index != wave || rule.weight <= 0) {
                continue;
            }
            x -= rule.weight;
            if (x < 0) {
                chosen = &rule;
                break;
            }
        }
        if (chosen == nullptr) {
            continue;
        }
        const EnemyType& type = enemyType(battle, chosen->enemy);
        // A batch member with no free spawn point is dropped, not retried.
        if (const std::optional<Vec2> place = randomSpawnPoint(battle, type.radius, type.flying)) {
            if (Enemy* enemy = spawnEnemy(battle, chosen->enemy, *place, healthFactor, damageFactor)) {
                enemy->scheduled = false;
            }
        }
    }
}

// After the last wave only the daemon may still be missing; it is tried every step until it stands.
void spawnDaemonFallback(Battle& battle) {
    // A nonzero daemonId means a daemon already stands.
    if (battle.daemonId != 0) {
        return;
    }
    const std::vector<SpawnRule>& rules = battle.balance.spawns;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const SpawnRule& rule = rules[i];
        // Only the first Daemon row of the last wave with a positive count is tried, once per
        // call.
        if (rule.enemy != EnemyId::Daemon || rule.count <= 0 || rule.wave_index != kLastWave) {
            continue;
        }
        if (spawnScheduled(battle, EnemyId::Daemon, waveHealthFactor(battle.balance, kLastWave),
                           waveDamageFactor(battle.balance, kLastWave), true, std::nullopt)) {
            // Marking the row full records the daemon as spawned.
            battle.scheduledSpawned[i] = rule.count;
        }
        return;
    }
}

// Only these six kinds can become elites.
bool isEliteKind(EnemyId kind) {
    switch (kind) {
    case EnemyId::Peon:
    case EnemyId::Grunt:
    case EnemyId::Ogre:
    case EnemyId::TrollAxethrower:
    case EnemyId::DeathKnight:
    case EnemyId::Dragon: return true;
    default: return false;
    }
}

// A kind qualifies in a wave when it has a weighted row there, or a scheduled row whose at time
// has passed. Dragons also need a weighted row, or at least two scheduled dragons in the wave,
// counting members not yet due. Example: one dragon row with count 1 never qualifies; with count 2
// and at 30, it qualifies from 30 into the wave.
bool isEliteEligible(const Battle& battle, EnemyId kind, std::int32_t wave, double intoWave) {
    bool present = false;
    bool weighted = false;
    std::int32_t scheduledCount = 0;
    for (const SpawnRule& rule : battle.balance.spawns) {
        if (rule.wave_index != wave || rule.enemy != kind) {
            continue;
        }
        if (rule.weight >= 1) {
            present = true;
            weighted = true;
        }
        if (rule.count > 0) {
            scheduledCount += rule.count;
            if (static_cast<double>(rule.at) <= intoWave) {
                present = true;
            }
        }
    }
    if (kind == EnemyId::Dragon) {
        return present && (weighted || scheduledCount >= 2);
    }
    return present;
}

void makeElite(Battle& battle, Enemy& enemy, std::int32_t wave) {
    const HeroTuning& hero = battle.balance.hero;
    const EnemyType& type = enemyType(battle, enemy.kind);
    enemy.elite = true;
    enemy.knockbackImmune = true;
    enemy.scale = hero.elite_scale;
    enemy.radius = hero.elite_scale * type.radius;
    if (!type.flying) {
        enemy.radius = std::min(enemy.radius, kGroundRadiusLimit);
    }
    // The hit radius scales whichever of radius and hit_radius is larger, so it is never smaller
    // than the scaled body.
    enemy.hitRadius = hero.elite_scale * std::max(type.radius, type.hit_radius);
    enemy.healthMultiplier *= hero.elite_health_multiplier;
    // Health is rebuilt from the raised multiplier, rounded and at least 1, and the elite starts
    // at full health.
    enemy.maxHealth = std::max(std::round(enemy.healthMultiplier * type.health), 1.0f);
    enemy.health = enemy.maxHealth;
    const std::array<std::int32_t, 3> hits = {hero.elite_hits_to_kill_waves_1_5, hero.elite_hits_to_kill_waves_6_10,
                                              hero.elite_hits_to_kill_waves_11_15};
    // wave / 5 clamped to 0..2: wave indices 0..4 use the first value, 5..9 the second, and 10 and
    // above the third; wave 7 uses elite_hits_to_kill_waves_6_10.
    enemy.hitsMax = hits[static_cast<std::size_t>(std::clamp(wave / 5, 0, 2))];
    enemy.hitsLeft = enemy.hitsMax;
}

}  // namespace

void spawnWaves(Battle& battle, float dt) {
    if (battle.elapsed >= totalWaveTime(battle.balance)) {
        spawnDaemonFallback(battle);
        return;
    }
    const std::int32_t wave = currentWaveIndex(battle);
    announceWave(battle, wave);
    spawnScheduledArrivals(battle, wave);
    spawnWeightedBatch(battle, wave, dt);
}

void spawnElites(Battle& battle, float dt) {
    const HeroTuning& hero = battle.balance.hero;
    const std::int32_t wave = currentWaveIndex(battle);
    // wave counts from 0 and elite_start_wave from 1: an elite_start_wave of 3 allows elites from
    // wave index 2.
    if (wave + 1 < hero.elite_start_wave || battle.elapsed >= totalWaveTime(battle.balance)) {
        return;
    }
    battle.eliteTimer -= dt;
    if (battle.eliteTimer > 0.0f) {
        return;
    }
    // The timer restarts before the cap checks, so a blocked attempt waits a full interval.
    battle.eliteTimer = hero.elite_interval;
    const auto elites = std::count_if(battle.enemies.begin(), battle.enemies.end(),
                                      [](const Enemy& enemy) { return enemy.elite; });
    if (elites >= hero.elite_maximum_alive || battle.enemies.size() >= kMaxEnemies) {
        return;
    }
    const double intoWave = battle.elapsed - waveStartTime(battle.balance, wave);
    std::array<EnemyId, kEnemyCount> eligible{};
    std::size_t eligibleCount = 0;
    // Eligible kinds are collected in EnemyId order, then one is picked uniformly.
    for (std::size_t k = 0; k < kEnemyCount; ++k) {
        const EnemyId kind = static_cast<EnemyId>(k);
        if (isEliteKind(kind) && isEliteEligible(battle, kind, wave, intoWave)) {
            eligible[eligibleCount++] = kind;
        }
    }
    if (eligibleCount == 0) {
        return;
    }
    const EnemyId kind = eligible[nextRandom(battle.rng) % eligibleCount];
    const EnemyType& type = enemyType(battle, kind);
    // Uses the same radius that makeElite will give, so the spawn point has room for the enlarged
    // body.
    float radius = type.radius * hero.elite_scale;
    if (!type.flying) {
        radius = std::min(radius, kGroundRadiusLimit);
    }
    const std::optional<Vec2> place = randomSpawnPoint(battle, radius, type.flying);
    if (!place) {
        return;
    }
    if (Enemy* enemy = spawnEnemy(battle, kind, *place, waveHealthFactor(battle.balance, wave),
                                  waveDamageFactor(battle.balance, wave))) {
        // makeElite then enlarges the new enemy and multiplies its health multiplier by the elite
        // factor.
        makeElite(battle, *enemy, wave);
    }
}

}  // namespace brimvale
