/*
 * Decides and carries out the spells of necromancers and summoners. canRaise filters single
 * corpses, and raiseDead turns every corpse that passes into a skeleton while compacting the
 * corpse list in place. canSummon gates a summoner's cast, and summon places one fire elemental on
 * the first suitable ring point. Both spells copy their caster first and give each new enemy its
 * id, colour and multipliers, so countSummoned can tie the new enemies to the caster.
 */
#include "battle/sim/enemy_casting.h"

#include <cmath>
#include <cstddef>

#include "battle/sim/battle_queries.h"
#include "battle/sim/clearance.h"
#include "battle/sim/enemy_queries.h"
#include "battle/sim/random.h"

namespace brimvale {
namespace {

// A corpse can be raised while its age lies in [0.525, 10).
constexpr float kMinCorpseAge = 0.525f;
constexpr float kMaxCorpseAge = 10.0f;
constexpr int kSummonRings = 3;
constexpr int kSummonPointsPerRing = 16;

bool groundEnemyWithin(const Battle& battle, Vec2 p, float extra, bool inclusive) {
    for (const Enemy& enemy : battle.enemies) {
        if (!isAlive(enemy) || enemyType(battle, enemy.kind).flying) {
            continue;
        }
        const float d = distance(enemy.position, p);
        const float limit = enemy.radius + extra;
        // raiseDead treats being exactly at the limit as blocked, while summon blocks only when
        // closer; flying enemies never block.
        if (inclusive ? d <= limit : d < limit) {
            return true;
        }
    }
    return false;
}

bool isRaisableKind(EnemyId kind) {
    // Only kinds with the full 10-unit corpse lifetime qualify, so short-lived corpses never rise;
    // catapults and skeletons are excluded as well.
    return corpseLifetime(kind) >= kMaxCorpseAge && kind != EnemyId::Catapult && kind != EnemyId::Skeleton;
}

}  // namespace

bool canRaise(const Battle& battle, const Enemy& necromancer, const Corpse& corpse) {
    const EnemyType& type = enemyType(battle, necromancer.kind);
    if (!isAlive(necromancer) || type.behavior != EnemyBehavior::Necromancer || !isRaisableKind(corpse.kind)) {
        return false;
    }
    if (corpse.age < kMinCorpseAge || corpse.age >= kMaxCorpseAge) {
        return false;
    }
    if (distance(corpse.position, necromancer.position) > type.resurrection_radius) {
        return false;
    }
    const float skeletonRadius = enemyType(battle, EnemyId::Skeleton).radius;
    if (!isGroundClear(battle.terrain, corpse.position, skeletonRadius) || !isReachable(battle, corpse.position)) {
        return false;
    }
    // A corpse closer to the hero than skeleton radius + hero radius + 8 stays down.
    if (distance(battle.heroPosition, corpse.position) < skeletonRadius + battle.balance.hero.radius + 8.0f) {
        return false;
    }
    return isSegmentClear(battle.terrain, necromancer.position, corpse.position, 1.0f, PassMode::Missile);
}

void raiseDead(Battle& battle, const Enemy& necromancer) {
    // The caster is copied: raising appends to the enemy list it may live in.
    const Enemy caster = necromancer;
    if (!isOnScreen(battle, caster.position)) {
        return;
    }
    const float skeletonRadius = enemyType(battle, EnemyId::Skeleton).radius;
    std::int32_t raised = 0;
    std::size_t kept = 0;
    // i reads and kept writes. Raised corpses are left out, the others (including those whose
    // spawn failed) move down, and the resize drops the tail.
    for (std::size_t i = 0; i < battle.corpses.size(); ++i) {
        const Corpse corpse = battle.corpses[i];
        // Room is checked per corpse, so raising stops once the list is full. Each new skeleton
        // blocks later corpses near it, so skeletons don't rise on top of each other.
        const bool rises = battle.enemies.size() < kMaxEnemies && canRaise(battle, caster, corpse) &&
                           !groundEnemyWithin(battle, corpse.position, skeletonRadius, true);
        if (rises) {
            if (Enemy* skeleton = spawnEnemy(battle, EnemyId::Skeleton, corpse.position, caster.healthMultiplier,
                                             caster.damageMultiplier)) {
                skeleton->color = caster.color;
                skeleton->summonerId = caster.id;
                ++raised;
                continue;
            }
        }
        battle.corpses[kept++] = corpse;
    }
    battle.corpses.resize(kept);
    if (raised > 0) {
        addEvent(battle, BattleEventType::Raised, caster.position, 0, raised);
    }
}

bool canSummon(const Battle& battle, const Enemy& summoner) {
    if (battle.enemies.size() >= kMaxEnemies || !isOnScreen(battle, summoner.position)) {
        return false;
    }
    return countSummoned(battle, summoner.id) < enemyType(battle, summoner.kind).summon_maximum_alive;
}

void summon(Battle& battle, const Enemy& summoner) {
    const Enemy caster = summoner;
    const float elementalRadius = enemyType(battle, EnemyId::FireElemental).radius;
    // This draws one random number per cast, whether or not an elemental appears.
    const float baseAngle = randomAngle(nextRandom(battle.rng));
    for (int ring = 0; ring < kSummonRings; ++ring) {
        // Rings grow by 18 each: an elemental radius of 10 and a caster radius of 12 give reaches
        // of 34, 52 and 70. Each ring has 16 points spaced 2π/16 apart from the random base angle.
        const float reach = elementalRadius + caster.radius + 12.0f + 18.0f * static_cast<float>(ring);
        for (int i = 0; i < kSummonPointsPerRing; ++i) {
            const float angle =
                baseAngle + 6.2831855f * static_cast<float>(i) / static_cast<float>(kSummonPointsPerRing);
            const Vec2 p = caster.position + Vec2{std::cos(angle), std::sin(angle)} * reach;
            if (!isGroundClear(battle.terrain, p, elementalRadius) || !isReachable(battle, p)) {
                continue;
            }
            if (distance(battle.heroPosition, p) < battle.balance.hero.radius + elementalRadius + 8.0f) {
                continue;
            }
            if (!isSegmentClear(battle.terrain, caster.position, p, 1.0f, PassMode::Ground) ||
                groundEnemyWithin(battle, p, elementalRadius + 3.0f, false)) {
                continue;
            }
            if (Enemy* elemental = spawnEnemy(battle, EnemyId::FireElemental, p, caster.healthMultiplier,
                                              caster.damageMultiplier)) {
                elemental->summonerId = caster.id;
                elemental->color = caster.color;
                addEvent(battle, BattleEventType::Summoned, caster.position, 0, 0);
            }
            // The first point that passes every test ends the cast even if spawnEnemy fails; the
            // Summoned event follows only a real spawn.
            return;
        }
    }
}

}  // namespace brimvale
