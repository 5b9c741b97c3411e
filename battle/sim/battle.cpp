/*
 * Constructs, reloads and resets the single battle record, and adds events and enemies to it. The
 * constructor reserves each container once and then resets. Loading or replacing the balance also
 * resets with the default seed, because reset reads hero values and the spawn list from the
 * balance. reset regenerates terrain from the seed and map choice, restores every per-battle
 * field, seeds both random states alike, clears all lists, emits WaveStarted at the hero's start,
 * and rebuilds navigation and critter spots from the new terrain.
 */
#include "battle/sim/battle.h"

#include <algorithm>
#include <cmath>

#include "battle/sim/battle_queries.h"
#include "battle/sim/phases.h"
#include "battle/sim/random.h"

namespace brimvale {

Battle::Battle() : balance(defaultBattleBalance()) {
    // spawnEnemy refuses to add once the list holds kMaxEnemies, so its additions stay within this
    // capacity.
    enemies.reserve(kMaxEnemies);
    corpses.reserve(kMaxCorpses);
    gems.reserve(kMaxGems);
    projectiles.reserve(kMaxProjectiles);
    explosions.reserve(kMaxExplosions);
    critters.reserve(kMaxCritters);
    critterCarcasses.reserve(kMaxCritterCarcasses);
    pickups.reserve(kPickupsReserved);
    events.reserve(kEventsReserved);
    critterSpots.reserve(static_cast<std::size_t>(kCellCount));
    viewHalfExtents = {320.0f, 180.0f};
    reset(kDefaultBattleSeed, -1);
}

bool Battle::loadBalance(const std::filesystem::path& directory, std::string& error) {
    BattleBalance loaded;
    // The tables load into a local first, so on failure the current balance and battle stay
    // untouched.
    if (!loadBattleBalance(directory, loaded, error)) {
        return false;
    }
    replaceBalance(loaded);
    error.clear();
    return true;
}

void Battle::replaceBalance(const BattleBalance& newBalance) {
    balance = newBalance;
    // The reset must follow, since the per-spawn vectors are sized from balance.spawns and the
    // hero's stats come from balance.hero.
    reset(kDefaultBattleSeed, -1);
}

void Battle::reset(std::uint32_t newSeed, std::int32_t mapChoice) {
    generateTerrain(terrain, newSeed, mapChoice);
    nav.clear();

    const HeroTuning& hero = balance.hero;
    heroPosition = terrain.heroStart();
    heroFacing = 4;
    heroMoving = false;
    heroWalkPhase = 0.0f;
    heroDistanceWalked = 0.0f;
    outcome = Outcome::Running;
    elapsed = 0.0;
    outcomeClock = 0.0;
    slainDaemon.reset();
    // Rounded and at least 1: a tuned health of 0.4 would round to 0 and becomes 1, so the hero
    // never starts at zero health.
    heroMaxHealth = std::max(std::round(hero.health), 1.0f);
    heroHealth = heroMaxHealth;
    heroLevel = 1;
    heroExperience = 0;
    // Damage is rounded but has no floor, so 0.4 gives 0.
    heroDamage = std::round(hero.damage);
    kills = 0;
    hasteKillCounter = 0;
    hasteTimer = 0.0f;
    lastMoveDirection = {0.0f, 1.0f};
    dashDirection = {0.0f, 0.0f};
    dashTimer = 0.0f;
    dashCooldown = 0.0f;
    dashHeldLastStep = false;
    swingCounter = 0;
    swingKnocksBack = false;
    eliteTimer = hero.elite_interval * 0.5f;
    attackClock = 0.0f;
    attackRecovery = 0.0f;
    swingDuration = 0.0f;
    swingHitTime = 0.0f;
    attackDirection = {0.0f, 1.0f};
    invulnerabilityTimer = 0.0f;
    weightedSpawnTimer = 0.8f;
    relocationTimer = 0.0f;
    relocationCursor = 0;
    hasViewRect = false;
    rng = randomStateFromSeed(newSeed);
    // outcomeRng starts as a copy of rng, so both follow from the same seed.
    outcomeRng = rng;
    seed = newSeed;
    nextEnemyId = 1;
    nextProjectileId = 1;
    daemonId = 0;
    daemonSlain = false;
    announcedWave = 0;
    critterRespawnTimer = 0.0f;
    visitedRegions.fill(false);
    anyRegionVisited = false;
    nextCritterId = 1;
    nextGemId = 1;

    // One spawn counter and one first position for each spawn entry, resized to match the current
    // balance.
    scheduledSpawned.assign(balance.spawns.size(), 0);
    scheduledFirstPosition.assign(balance.spawns.size(), Vec2{0.0f, 0.0f});

    enemies.clear();
    corpses.clear();
    crowd.clear();
    gems.clear();
    projectiles.clear();
    explosions.clear();
    critters.clear();
    critterCarcasses.clear();
    pickups.clear();
    events.clear();
    // Added after events is cleared, so the new battle's event list starts with the wave start.
    addEvent(*this, BattleEventType::WaveStarted, heroPosition, 0, 0);

    // Navigation and critter spots are built only after the new terrain and the hero position are
    // set.
    updateNav(nav, terrain, heroPosition);
    buildCritterSpots(*this);
}

void Battle::setViewRect(Vec2 min, Vec2 max) {
    // The negated comparisons also reject NaN; an empty or inverted rectangle is ignored and the
    // previous one kept.
    if (!isFinite(min) || !isFinite(max) || !(min.x < max.x) || !(min.y < max.y)) {
        return;
    }
    viewMin = min;
    viewMax = max;
    hasViewRect = true;
}

void Battle::setViewHalfExtents(float w, float h) {
    if (!std::isfinite(w) || !std::isfinite(h)) {
        return;
    }
    // Each half extent is at least 100: (50, 200) becomes (100, 200).
    viewHalfExtents = {std::max(w, 100.0f), std::max(h, 100.0f)};
}

void addEvent(Battle& battle, BattleEventType type, Vec2 position, std::int32_t a, std::int32_t b) {
    battle.events.push_back(BattleEvent{type, position, a, b});
}

Enemy* spawnEnemy(Battle& battle, EnemyId kind, Vec2 position, float healthMultiplier, float damageMultiplier) {
    // Callers must handle the null returned when the list is full.
    if (battle.enemies.size() >= kMaxEnemies) {
        return nullptr;
    }
    const EnemyType& type = enemyType(battle, kind);
    Enemy& enemy = battle.enemies.emplace_back();
    enemy.id = battle.nextEnemyId++;
    enemy.kind = kind;
    const TeamColor waveColor = battle.balance.waves[static_cast<std::size_t>(currentWaveIndex(battle))].enemy_color;
    if (waveColor == TeamColor::Random) {
        // The hash of id and seed, masked to 0..7, gives the same colours for the same seed and
        // spawn order.
        enemy.color = lowbias32(static_cast<std::uint32_t>(enemy.id) * 0x9E3779B9u ^ battle.seed) & 7u;
    } else {
        enemy.color = static_cast<std::uint32_t>(waveColor);
    }
    enemy.position = position;
    enemy.facing = 4;
    // The health is the rounded product, at least 1: a multiplier of 1.5 on a type health of 10
    // gives 15.
    enemy.maxHealth = std::max(std::round(healthMultiplier * type.health), 1.0f);
    enemy.health = enemy.maxHealth;
    enemy.hitsLeft = type.hits_to_kill;
    enemy.hitsMax = type.hits_to_kill;
    enemy.healthMultiplier = healthMultiplier;
    enemy.damageMultiplier = damageMultiplier;
    enemy.animationDuration = type.animation_duration;
    enemy.walkFrames = type.walk_frames;
    enemy.attackFrames = type.attack_frames;
    enemy.knockbackImmune = type.knockback_immune;
    enemy.rewarding = true;
    enemy.scale = 1.0f;
    enemy.radius = type.radius;
    enemy.hitRadius = type.hit_radius;
    return &enemy;
}

}  // namespace brimvale
