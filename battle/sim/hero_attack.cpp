/*
 * Runs the hero's automatic melee attack each step. heroAttack picks a target only when no swing
 * is running and the cooldown has run out. startSwing then aims and times the swing, and landSwing
 * applies the hit once the swing clock passes the hit time. Targets are chosen by priority:
 * enemies first, then undeflected projectiles from the deflect level on, then critters, each stage
 * keeping the nearest in attack range. strikePoint finds a clearly reachable point on an enemy's
 * hit circle, and applyStrike turns one strike into lost hits or health.
 */
#include <algorithm>
#include <cmath>

#include "battle/sim/arctangent.h"
#include "battle/sim/battle_queries.h"
#include "battle/sim/clearance.h"
#include "battle/sim/phases.h"

namespace brimvale {
namespace {

// Radius swept along the line from the hero to a strike point; the whole corridor must let
// missiles pass.
constexpr float kStrikeLineRadius = 2.0f;
constexpr float kHitFlashSeconds = 0.18f;
// With the nearest point itself, these 31 give 32 points round the hit circle, 11.25 degrees
// apart.
constexpr int kFallbackStrikePoints = 31;
constexpr float kFallbackStep = 3.14159265f / 16.0f;

bool strikeLineClear(const Battle& battle, Vec2 to) {
    return isSegmentClear(battle.terrain, battle.heroPosition, to, kStrikeLineRadius, PassMode::Missile);
}

// An enemy without a positive hitRadius of its own is struck on its body radius.
float hitCircleRadius(const Enemy& enemy) { return enemy.hitRadius > 0.0f ? enemy.hitRadius : enemy.radius; }

struct Target {
    bool found = false;
    Vec2 point;            // where the swing is aimed
    float distance = 0.0f; // what the choice of target compares
};

// A swing is aimed at the enemy's strike point. A hero standing inside the enemy's hit circle (the daemon
// strikes from within its own) is that point himself, which would leave the direction to rounding noise:
// he then swings at the enemy's centre.
Vec2 swingAimPoint(const Battle& battle, const Enemy& enemy, const StrikeAim& aim) {
    return distance(battle.heroPosition, enemy.position) <= hitCircleRadius(enemy) ? enemy.position : aim.point;
}

Target findTarget(const Battle& battle) {
    Target target;
    // best starts at the attack range and only shrinks, so each stage keeps the nearest candidate
    // in reach. With <=, a later candidate at equal distance replaces an earlier one. A later
    // stage runs only when nothing was found before it, so it starts from the full range.
    float best = attackRange(battle);
    for (const Enemy& enemy : battle.enemies) {
        StrikeAim aim;
        if (strikePoint(battle, enemy, aim) && aim.distance <= best) {
            best = aim.distance;
            target = {true, swingAimPoint(battle, enemy, aim), aim.distance};
        }
    }
    if (target.found) {
        return target;
    }
    // Projectiles are considered only from deflect_level on, and only when no enemy can be struck.
    if (battle.heroLevel >= battle.balance.hero.deflect_level) {
        for (const Projectile& projectile : battle.projectiles) {
            const float d = distance(battle.heroPosition, projectile.position);
            if (!projectile.deflected && d <= best && strikeLineClear(battle, projectile.position)) {
                best = d;
                target = {true, projectile.position, d};
            }
        }
        if (target.found) {
            return target;
        }
    }
    for (const Critter& critter : battle.critters) {
        const float d = distance(battle.heroPosition, critter.position);
        if (d <= best && strikeLineClear(battle, critter.position)) {
            best = d;
            target = {true, critter.position, d};
        }
    }
    return target;
}

void startSwing(Battle& battle, const Target& target) {
    const HeroTuning& hero = battle.balance.hero;
    const Vec2 toTarget = target.point - battle.heroPosition;
    // A target on the hero's own position gives no direction; the swing then points along +y, as
    // it also does when normalize yields zero.
    battle.attackDirection = length(toTarget) < 0.0001f ? Vec2{0.0f, 1.0f} : normalize(toTarget);
    if (battle.attackDirection == Vec2{0.0f, 0.0f}) {
        battle.attackDirection = {0.0f, 1.0f};
    }
    battle.heroFacing = dir8(battle.attackDirection);
    battle.swingDuration = rankSwingDuration(battle);
    battle.swingHitTime = rankSwingHitTime(battle);
    // With a positive hit time, the clock starts at a tiny positive value, at most a millionth of
    // a second. That makes attackClock > 0 mark the swing as running while the hit time still lies
    // ahead.
    battle.attackClock = std::min(0.5f * battle.swingHitTime, 0.000001f);
    // The cooldown is set when the swing starts, so it runs down during the swing itself.
    battle.attackRecovery = hero.attack_cooldown_rank[static_cast<std::size_t>(heroRank(battle))];
    battle.swingKnocksBack = false;
    if (battle.heroLevel >= hero.knockback_level) {
        // Every knockback_every_attacks-th swing knocks back: with 3 the counter goes 1, 2, 0, and
        // the third swing knocks back. The max turns a zero or negative setting into 1, so every
        // swing then knocks back.
        battle.swingCounter = (battle.swingCounter + 1) % std::max(hero.knockback_every_attacks, 1);
        battle.swingKnocksBack = battle.swingCounter == 0;
    }
    addEvent(battle, BattleEventType::Swing, battle.heroPosition, 0, 0);
}

// Whatever the swing was aimed at, its hit strikes every enemy and critter in reach.
void landSwing(Battle& battle) {
    const HeroTuning& hero = battle.balance.hero;
    std::int32_t struck = 0;
    // Every enemy with a strike point is struck, but only those that lost health or hits count
    // toward the Hit event.
    for (Enemy& enemy : battle.enemies) {
        StrikeAim aim;
        if (!strikePoint(battle, enemy, aim)) {
            continue;
        }
        const float healthBefore = enemy.health;
        const std::int32_t hitsBefore = enemy.hitsLeft;
        applyStrike(battle, enemy, battle.heroDamage);
        if (enemy.health < healthBefore || enemy.hitsLeft < hitsBefore) {
            ++struck;
        }
        if (battle.swingKnocksBack && !enemy.knockbackImmune && enemy.health > 0.0f) {
            // Survivors are pushed straight away from the hero; one standing exactly on the hero
            // is pushed along the swing direction.
            Vec2 away = normalize(enemy.position - battle.heroPosition);
            if (away == Vec2{0.0f, 0.0f}) {
                away = battle.attackDirection;
            }
            enemy.knockback = away * hero.knockback_distance;
            enemy.knockbackTimer = hero.knockback_duration;
        }
    }
    resolveDeaths(battle);

    const float reach = attackRange(battle);
    std::size_t kept = 0;
    // Critters in reach with a clear line are killed. The others are moved down over the gaps in
    // their order, and resize trims the tail. For example, with A, B, C and B struck, the list
    // becomes A, C and kept is 2.
    for (std::size_t i = 0; i < battle.critters.size(); ++i) {
        const Critter critter = battle.critters[i];
        if (distance(battle.heroPosition, critter.position) <= reach && strikeLineClear(battle, critter.position)) {
            killCritter(battle, critter);
            ++struck;
            continue;
        }
        battle.critters[kept++] = critter;
    }
    battle.critters.resize(kept);

    // One Hit event carries the number struck; there is no event when nothing was hit.
    if (struck > 0) {
        addEvent(battle, BattleEventType::Hit, battle.heroPosition, 0, struck);
    }
}

}  // namespace

bool strikePoint(const Battle& battle, const Enemy& enemy, StrikeAim& aim) {
    const float r = hitCircleRadius(enemy);
    const float reach = attackRange(battle);
    const float d = distance(battle.heroPosition, enemy.position);
    // Reach is measured to the edge of the hit circle. With r 10, reach 20 and the hero 25 away,
    // the nearest point lies 10 from the centre toward the hero, 15 from the hero.
    if (enemy.health <= 0.0f || d > r + reach) {
        return false;
    }
    const Vec2 u = normalize(battle.heroPosition - enemy.position);
    // From inside the circle, min(d, r) is d, so the nearest point is the hero's own position.
    const Vec2 nearest = enemy.position + u * std::min(d, r);
    if (strikeLineClear(battle, nearest)) {
        aim = {nearest, distance(battle.heroPosition, nearest)};
        return true;
    }
    // A circle whose radius is zero or NaN has no other point to try.
    if (!(r > 0.0f)) {
        return false;
    }
    // Something blocks the nearest point: try the rest of the hit circle, keeping the nearest clear one.
    const float base = arctangent2(u.y, u.x);
    // Starting at reach drops any fallback point farther than the attack range.
    float best = reach;
    bool taken = false;
    for (int k = 1; k <= kFallbackStrikePoints; ++k) {
        const float angle = base + static_cast<float>(k) * kFallbackStep;
        const Vec2 point = enemy.position + Vec2{std::cos(angle), std::sin(angle)} * r;
        const float pointDistance = distance(battle.heroPosition, point);
        if (pointDistance <= best && strikeLineClear(battle, point)) {
            best = pointDistance;
            aim = {point, pointDistance};
            taken = true;
        }
    }
    return taken;
}

void applyStrike(Battle& battle, Enemy& enemy, float damage) {
    if (enemy.health <= 0.0f || damage <= 0.0f) {
        return;
    }
    const HeroTuning& hero = battle.balance.hero;
    // Worked example: hitsMax 10 and maxHealth 200, reference level 8, hero level 5, 2 extra hits
    // per missing level. That gives hitsNeeded 16, so each strike adds 1/16. After 4 strikes
    // remaining is 0.75, hitsLeft is ceil(7.5) = 8 and health is 150.
    if (enemy.kind == EnemyId::Daemon && enemy.hitsMax > 0) {
        // A hero below the reference level needs more hits; damage does not matter.
        const double missing = std::max(hero.boss_reference_level - battle.heroLevel, 0);
        const double hitsNeeded = enemy.hitsMax + missing * hero.boss_extra_hits_per_missing_level;
        enemy.bossProgress = std::min(enemy.bossProgress + 1.0 / hitsNeeded, 1.0);
        // Sums of 1/hitsNeeded that round just short of 1 still finish the boss.
        if (enemy.bossProgress >= 0.999999999) {
            enemy.bossProgress = 1.0;
        }
        const double remaining = 1.0 - enemy.bossProgress;
        if (remaining > 0.0) {
            // The tiny subtraction keeps a product that rounds a hair above a whole number from
            // adding a hit. At least one hit and one health point remain until progress is
            // complete.
            enemy.hitsLeft = std::max(static_cast<std::int32_t>(std::ceil(enemy.hitsMax * remaining - 0.000000001)), 1);
            enemy.health = static_cast<float>(std::max(std::round(remaining * enemy.maxHealth), 1.0));
        } else {
            enemy.hitsLeft = 0;
            enemy.health = 0.0f;
        }
    } else if (enemy.hitsMax >= 1) {
        enemy.hitsLeft = std::max(enemy.hitsLeft - 1, 0);
        if (enemy.hitsLeft >= 1) {
            const float share = static_cast<float>(enemy.hitsLeft) * enemy.maxHealth / static_cast<float>(enemy.hitsMax);
            enemy.health = std::max(std::round(share), 1.0f);
        } else {
            enemy.health = 0.0f;
        }
    } else {
        // Damage is rounded first, so 0.4 takes nothing.
        enemy.health = std::max(enemy.health - std::round(damage), 0.0f);
    }
    // The flash is set even when the strike took nothing.
    enemy.hitFlash = kHitFlashSeconds;
}

void heroAttack(Battle& battle, float dt) {
    // Recovery runs down every step, during a swing as well.
    battle.attackRecovery = std::max(battle.attackRecovery - dt, 0.0f);
    if (battle.attackClock <= 0.0f && battle.attackRecovery <= 0.0f) {
        const Target target = findTarget(battle);
        if (target.found) {
            // A swing started here is advanced by dt in this same step.
            startSwing(battle, target);
        }
    }
    if (battle.attackClock > 0.0f) {
        const float before = battle.attackClock;
        const float after = before + dt;
        battle.attackClock = after;
        // The hit lands in the one step whose span (before, after] contains swingHitTime, so a
        // swing lands at most once, whatever dt.
        if (before < battle.swingHitTime && battle.swingHitTime <= after) {
            landSwing(battle);
        }
        if (battle.attackClock >= battle.swingDuration) {
            battle.attackClock = 0.0f;
        }
    }
}

}  // namespace brimvale
