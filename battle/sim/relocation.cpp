/*
 * Brings back into play enemies that have fallen far behind the hero. Every kRelocationInterval
 * seconds, a pass walks the enemy list round-robin from battle.relocationCursor. It gives up to
 * kAttemptsPerPass far enemies a search each. Each search tries random offscreen points until one
 * is clear of terrain, reachable for ground units and free of enemies of the same class. A
 * relocated enemy loses its current action but keeps its state.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "battle/sim/battle.h"
#include "battle/sim/battle_queries.h"
#include "battle/sim/clearance.h"
#include "battle/sim/enemy_action.h"
#include "battle/sim/enemy_queries.h"
#include "battle/sim/phases.h"

namespace brimvale {
namespace {

constexpr float kRelocationInterval = 0.25f;
// Counts the far enemies searched for in one pass, whether or not each search succeeds.
constexpr int kAttemptsPerPass = 4;
constexpr int kPlacementTries = 64;
constexpr float kFarViewMargin = 128.0f;

bool isFarBehind(const Battle& battle, const Enemy& enemy, float viewWidth, float viewHeight) {
    if (!isAlive(enemy)) {
        return false;
    }
    const Vec2 offset = enemy.position - battle.heroPosition;
    // "Far" means more than three view sizes away on either axis. For example, with a view width
    // of 800, an enemy 2500 units to the side qualifies.
    const bool far = std::fabs(offset.x) > 3.0f * viewWidth || std::fabs(offset.y) > 3.0f * viewHeight;
    return far && isOutsideView(battle, enemy.position, kFarViewMargin);
}

bool placeIsFree(const Battle& battle, std::size_t self, Vec2 p, bool flying) {
    const Enemy& mover = battle.enemies[self];
    for (std::size_t i = 0; i < battle.enemies.size(); ++i) {
        const Enemy& other = battle.enemies[i];
        // Only enemies of the same flying class count, so fliers may be placed over ground units.
        if (i == self || !isAlive(other) || enemyType(battle, other.kind).flying != flying) {
            continue;
        }
        if (distance(other.position, p) < other.radius + mover.radius + 6.0f) {
            return false;
        }
    }
    return true;
}

// Puts a far enemy back in play just outside the view; what it was doing is forgotten, what it is
// (health, hits, cooldowns of its abilities, attacks done) stays.
void moveBackIntoPlay(Battle& battle, Enemy& enemy, Vec2 p) {
    enemy.position = p;
    enemy.facing = dir8(battle.heroPosition - p);
    forgetCurrentAction(enemy);
    // A cooldown of at least 0.3 s keeps a relocated enemy from attacking at once; a longer
    // cooldown is kept.
    enemy.attackCooldown = std::max(enemy.attackCooldown, 0.3f);
}

}  // namespace

void relocateFarEnemies(Battle& battle, float dt) {
    battle.relocationTimer = std::max(battle.relocationTimer - dt, 0.0f);
    if (battle.relocationTimer > 0.0f || battle.enemies.empty()) {
        return;
    }
    battle.relocationTimer = kRelocationInterval;
    const ViewRect view = currentViewRect(battle);
    const float viewWidth = view.max.x - view.min.x;
    const float viewHeight = view.max.y - view.min.y;
    const std::size_t count = battle.enemies.size();
    int attempts = 0;
    for (std::size_t examined = 0; examined < count && attempts < kAttemptsPerPass; ++examined) {
        // The modulo keeps the saved cursor valid if the list has shrunk since the last pass.
        const std::size_t i = static_cast<std::size_t>(battle.relocationCursor % count);
        battle.relocationCursor = i + 1;
        if (!isFarBehind(battle, battle.enemies[i], viewWidth, viewHeight)) {
            continue;
        }
        ++attempts;
        const bool flying = enemyType(battle, battle.enemies[i].kind).flying;
        const float scale = battle.enemies[i].scale;
        // For example, a flier at scale 1.5 gets a margin of 240. A ground enemy at scale 1 gets
        // 80, which is raised to the 128 floor.
        const float margin = std::max((flying ? 160.0f : 80.0f) * scale, 128.0f);
        const PassMode mode = flying ? PassMode::Air : PassMode::Ground;
        for (int attempt = 0; attempt < kPlacementTries; ++attempt) {
            const Vec2 p = randomOffscreenPoint(battle, margin);
            // The random point is checked again against the view with the same margin.
            if (!isOutsideView(battle, p, margin) ||
                !isCircleClear(battle.terrain, p, battle.enemies[i].radius, mode)) {
                continue;
            }
            if (!flying && !isReachable(battle, p)) {
                continue;
            }
            if (!placeIsFree(battle, i, p, flying)) {
                continue;
            }
            // If all 64 tries fail, the enemy stays where it is until a later pass.
            moveBackIntoPlay(battle, battle.enemies[i], p);
            break;
        }
    }
}

}  // namespace brimvale
