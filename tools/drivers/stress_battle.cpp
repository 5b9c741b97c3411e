/*
 * Drives a battle to its container limits for stress runs. A StressBattle owns its own random
 * state. fill heals the hero, then tops up enemies, axe missiles and gems at points that
 * pointAround draws on clear ground near the hero. startStressBattle raises the critter limit,
 * resets the battle and reports the camera view, then hands back a saturator seeded from the same
 * seed.
 */
#include "tools/drivers/stress_battle.h"

#include <cmath>
#include <iterator>

#include "battle/sim/battle_queries.h"
#include "battle/sim/clearance.h"
#include "battle/sim/phases.h"
#include "battle/sim/random.h"

namespace brimvale::simtool {

Vec2 StressBattle::pointAround(const Battle& battle, float minRadius, float maxRadius, float clearRadius) {
    for (int attempt = 0; attempt < 32; ++attempt) {
        // Each try draws the angle and then the distance in separate statements, so the order of
        // draws is fixed; the distance is uniform between the two radii.
        const float angle = randomAngle(nextRandom(state));
        const float d = minRadius + randomFraction(nextRandom(state)) * (maxRadius - minRadius);
        const Vec2 p = battle.heroPosition + Vec2{std::cos(angle), std::sin(angle)} * d;
        if (isGroundClear(battle.terrain, p, clearRadius)) {
            return p;
        }
    }
    return battle.heroPosition;
}

void StressBattle::fill(Battle& battle) {
    static constexpr EnemyId kKinds[] = {EnemyId::Grunt,   EnemyId::Ogre,         EnemyId::Raider,
                                         EnemyId::Spearman, EnemyId::DeathKnight, EnemyId::TrollAxethrower,
                                         EnemyId::Dragon,  EnemyId::Skeleton,     EnemyId::Peon};
    battle.heroHealth = battle.heroMaxHealth;
    // A spawn that spawnEnemy refuses ends the top-up rather than being retried.
    while (battle.enemies.size() < kMaxEnemies) {
        const EnemyId kind = kKinds[nextRandom(state) % std::size(kKinds)];
        if (spawnEnemy(battle, kind, pointAround(battle, 60.0f, 420.0f, 15.0f), 1.0f, 1.0f) == nullptr) {
            break;
        }
    }
    while (battle.projectiles.size() < kMaxProjectiles) {
        Projectile missile;
        // Each missile takes the next projectile id from the battle, which keeps ids distinct from
        // the battle's own missiles.
        missile.id = battle.nextProjectileId++;
        missile.kind = ProjectileKind::Axe;
        missile.position = pointAround(battle, 40.0f, 500.0f, 6.0f);
        const float angle = randomAngle(nextRandom(state));
        missile.velocity = Vec2{std::cos(angle), std::sin(angle)} * 160.0f;
        missile.radius = 5.5f;
        missile.damage = 8.0f;
        missile.lifetime = 3.2f;
        missile.scale = 1.0f;
        battle.projectiles.push_back(missile);
    }
    static constexpr std::uint32_t kColors[] = {0x59DDE8, 0x8DDD61, 0xF5A348, 0x649DFF, 0xBD83FF};
    while (battle.gems.size() < kMaxGems) {
        // The colour is drawn before the place, in two statements: the order of a call's arguments is the
        // compiler's choice, and the battle must not be.
        const std::uint32_t color = kColors[nextRandom(state) % 5u];
        spawnGem(battle, pointAround(battle, 80.0f, 900.0f, 1.0f), 1, color, false);
    }
}

void allowEveryCritter(Battle& battle) {
    BattleBalance balance = battle.balance;
    // The balance is copied, changed and handed back whole through replaceBalance.
    balance.hero.critter_maximum_alive = static_cast<std::int32_t>(kMaxCritters);
    battle.replaceBalance(balance);
}

StressBattle stressFor(std::uint32_t seed) {
    StressBattle stress;
    // The seed is mixed with a fixed constant before the state is derived; the same seed always
    // yields the same saturator draws.
    stress.state = randomStateFromSeed(seed ^ 0x5A7u);
    return stress;
}

StressBattle startStressBattle(Battle& battle, std::uint32_t seed) {
    allowEveryCritter(battle);
    battle.reset(seed, -1);
    reportCameraView(battle);
    return stressFor(seed);
}

}  // namespace brimvale::simtool
