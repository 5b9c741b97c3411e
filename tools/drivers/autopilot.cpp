#include "tools/drivers/autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/sim/battle_queries.h"
#include "battle/sim/clearance.h"

namespace brimvale::simtool {
namespace {

constexpr int kDirections = 16;
constexpr float kLookAhead = 0.3f;     // seconds of walking each candidate direction is judged by
constexpr float kCrowdRange = 160.0f;  // enemies nearer than this weigh on every choice
constexpr float kLootRange = 400.0f;

// How bad it is to stand at p: inside an enemy's striking distance is very bad, a dense crowd nearby is
// bad, a missile about to pass is bad.
float danger(const Battle& battle, Vec2 p) {
    const float heroRadius = battle.balance.hero.radius;
    float total = 0.0f;
    for (const Enemy& enemy : battle.enemies) {
        if (!isAlive(enemy)) {
            continue;
        }
        const EnemyType& type = enemyType(battle, enemy.kind);
        const float d = distance(enemy.position, p);
        const bool fierce = enemy.elite || enemy.kind == EnemyId::Daemon;
        const float melee = (type.behavior == EnemyBehavior::Ranged ? 0.0f : type.attack_range) + enemy.radius +
                            heroRadius + (fierce ? 24.0f : 10.0f);
        if (d < melee) {
            total += (fierce ? 16.0f : 8.0f) * (1.0f - d / melee) + 2.0f;
        }
        if (d < kCrowdRange) {
            total += (kCrowdRange - d) / kCrowdRange * (fierce ? 1.5f : 0.5f);
        }
        if (type.behavior == EnemyBehavior::Suicide && d < type.explosion_radius + 20.0f) {
            total += 6.0f;
        }
    }
    for (const Projectile& missile : battle.projectiles) {
        if (missile.deflected) {
            continue;
        }
        // Closest approach of the missile to p over the next half second.
        const Vec2 rel = p - missile.position;
        const float speedSquared = lengthSquared(missile.velocity);
        float t = speedSquared > 0.0f ? dot(rel, missile.velocity) / speedSquared : 0.0f;
        t = std::clamp(t, 0.0f, 0.5f);
        const float miss = distance(missile.position + missile.velocity * t, p);
        const float reach = missile.radius + heroRadius + 6.0f + missile.explosionRadius;
        if (miss < reach) {
            total += 6.0f * (1.0f - miss / reach);
        }
    }
    return total;
}

// The nearest gem, or meat or an elixir when hurt.
bool nearestLoot(const Battle& battle, Vec2& target) {
    float best = kLootRange;
    bool found = false;
    for (const Gem& gem : battle.gems) {
        const float d = distance(gem.position, battle.heroPosition);
        if (d < best) {
            best = d;
            target = gem.position;
            found = true;
        }
    }
    if (battle.heroHealth < battle.heroMaxHealth * 0.8f) {
        for (const Pickup& pickup : battle.pickups) {
            const float d = distance(pickup.position, battle.heroPosition) * 0.5f;
            if (d < best) {
                best = d;
                target = pickup.position;
                found = true;
            }
        }
    }
    return found;
}

// Enemies within strike reach of p: the hero swings by himself, so standing there earns kills.
float strikeChances(const Battle& battle, Vec2 p) {
    const float reach = attackRange(battle);
    float chances = 0.0f;
    for (const Enemy& enemy : battle.enemies) {
        if (!isAlive(enemy)) {
            continue;
        }
        const float hitRadius = enemy.hitRadius > 0.0f ? enemy.hitRadius : enemy.radius;
        if (distance(enemy.position, p) <= reach + hitRadius - 2.0f) {
            chances += 1.0f;
        }
    }
    return std::min(chances, 3.0f);
}

// The nearest living enemy, to walk towards when nothing threatens.
bool nearestEnemy(const Battle& battle, Vec2& target) {
    float best = std::numeric_limits<float>::max();
    bool found = false;
    for (const Enemy& enemy : battle.enemies) {
        if (!isAlive(enemy)) {
            continue;
        }
        const float d = distance(enemy.position, battle.heroPosition);
        if (d < best) {
            best = d;
            target = enemy.position;
            found = true;
        }
    }
    return found;
}

}  // namespace

void autopilotInput(const Battle& battle, float dt, Vec2& move, bool& dashHeld) {
    (void)dt;
    move = {};
    dashHeld = false;
    if (battle.outcome != Outcome::Running) {
        return;
    }
    const float step = heroSpeed(battle) * kLookAhead;
    const float heroRadius = battle.balance.hero.radius;
    Vec2 loot{};
    const bool hasLoot = nearestLoot(battle, loot);
    Vec2 prey{};
    const bool hasPrey = nearestEnemy(battle, prey);
    const Vec2 centre{kBattlefieldSize * 0.5f, kBattlefieldSize * 0.5f};

    const float here = danger(battle, battle.heroPosition);
    float bestScore = -here + strikeChances(battle, battle.heroPosition) * 0.6f;
    Vec2 bestDirection{};
    for (int i = 0; i < kDirections; ++i) {
        const float angle = 6.2831855f * static_cast<float>(i) / static_cast<float>(kDirections);
        const Vec2 direction{std::cos(angle), std::sin(angle)};
        const Vec2 p = battle.heroPosition + direction * step;
        if (!isSegmentClear(battle.terrain, battle.heroPosition, p, heroRadius, PassMode::Ground)) {
            continue;
        }
        float score = -danger(battle, p) + strikeChances(battle, p) * 0.6f;
        if (hasLoot) {
            score += dot(direction, normalize(loot - battle.heroPosition)) * 0.8f;
        }
        if (hasPrey && here < 1.0f) {
            score += dot(direction, normalize(prey - battle.heroPosition)) * 0.3f;
        }
        score += dot(direction, normalize(centre - battle.heroPosition)) * 0.05f;
        if (score > bestScore + 0.01f) {
            bestScore = score;
            bestDirection = direction;
        }
    }
    move = bestDirection;
    const bool cornered = here > 12.0f || (here > 4.0f && battle.heroHealth < battle.heroMaxHealth * 0.35f);
    // A dash needs a fresh press: the battle remembers whether the control was held in the last step.
    if (cornered && dashReady(battle) && !battle.dashHeldLastStep) {
        dashHeld = true;
        if (length(move) < 0.5f) {
            move = battle.lastMoveDirection;
        }
    }
}

}  // namespace brimvale::simtool
