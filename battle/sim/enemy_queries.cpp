/*
 * Derives per-enemy numbers from the enemy's type and the hero tuning: walking speed, attack pace
 * and corpse lifetime. Also answers grid reachability and counts living summons.
 */
#include "battle/sim/enemy_queries.h"

#include <cmath>

#include "battle/sim/battle_queries.h"
#include "battle/sim/navigation.h"

namespace brimvale {

float enemySpeed(const Battle& battle, const Enemy& enemy) {
    const EnemyType& type = enemyType(battle, enemy.kind);
    const HeroTuning& hero = battle.balance.hero;
    // Elite peons, grunts and ogres get a fixed speed that replaces the base, while other elites
    // get a multiplier. The charge factors apply on top, e.g. a speed of 40 in the wind-up becomes
    // 18.
    float speed = type.match_hero_speed ? heroRankSpeed(battle) : type.speed;
    if (enemy.elite) {
        switch (enemy.kind) {
        case EnemyId::Peon: speed = hero.elite_peon_speed; break;
        case EnemyId::Grunt: speed = hero.elite_grunt_speed; break;
        case EnemyId::Ogre: speed = hero.elite_ogre_speed; break;
        default: speed *= hero.elite_speed_multiplier; break;
        }
    }
    if (enemy.chargeState == 1) {
        speed *= 0.45f;
    } else if (enemy.chargeState == 2) {
        speed *= type.charge_speed_multiplier;
    }
    return speed;
}

AttackPace attackPace(const Battle& battle, const Enemy& enemy) {
    const HeroTuning& hero = battle.balance.hero;
    if (enemy.kind == EnemyId::Daemon) {
        // A daemon's attack animation runs faster by the boss multiplier while its cooldown stays
        // the type's. An elite troll axethrower speeds up both. Elite melee runs its attack faster
        // by the reciprocal, e.g. a duration multiplier of 0.8 gives 1.25.
        return {1.0f, hero.boss_attack_speed_multiplier};
    }
    if (!enemy.elite) {
        return {};
    }
    switch (enemy.kind) {
    case EnemyId::TrollAxethrower:
        return {hero.elite_troll_attack_speed_multiplier, hero.elite_troll_attack_speed_multiplier};
    case EnemyId::Peon:
    case EnemyId::Grunt:
    case EnemyId::Ogre: return {1.0f, 1.0f / hero.elite_melee_attack_duration_multiplier};
    default: return {};
    }
}

float corpseLifetime(EnemyId kind) {
    switch (kind) {
    case EnemyId::GoblinSapper:
    case EnemyId::Dragon:
    case EnemyId::FireElemental: return 0.525f;
    case EnemyId::Daemon: return 1.0f;
    default: return 10.0f;
    }
}

bool isReachable(const Battle& battle, Vec2 p) {
    if (!isFinite(p)) {
        return false;
    }
    // floor puts negative coordinates into negative cells, which the range test rejects. The test
    // is done in float before the int cast, so huge values never reach the cast.
    const float cx = std::floor(p.x / static_cast<float>(kCellSize));
    const float cy = std::floor(p.y / static_cast<float>(kCellSize));
    if (cx < 0.0f || cy < 0.0f || cx >= static_cast<float>(kGridCells) || cy >= static_cast<float>(kGridCells)) {
        return false;
    }
    return navReachable(battle.nav, static_cast<int>(cx), static_cast<int>(cy));
}

std::int32_t countSummoned(const Battle& battle, std::int32_t summonerId) {
    std::int32_t count = 0;
    for (const Enemy& enemy : battle.enemies) {
        if (isAlive(enemy) && enemy.summonerId == summonerId) {
            ++count;
        }
    }
    return count;
}

}  // namespace brimvale
