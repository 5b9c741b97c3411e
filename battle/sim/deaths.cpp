/*
 * Turns enemies whose health has reached zero into their aftermath. Each leaves a corpse or, for a
 * catapult, an explosion, then counts as a kill and drops rewards where the hero can walk. All
 * dead enemies are then removed in one erase. The daemon is recorded on the battle instead of
 * leaving a corpse, and non-rewarding enemies simply vanish. ageCorpses separately ages corpses
 * and drops those past their kind's lifetime.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "battle/sim/battle.h"
#include "battle/sim/battle_queries.h"
#include "battle/sim/clearance.h"
#include "battle/sim/enemy_queries.h"
#include "battle/sim/phases.h"

namespace brimvale {
namespace {

constexpr int kDropSearchRadius = 8;  // cells each way: a 17 x 17 search
constexpr float kCatapultWreckRadius = 24.0f;
constexpr std::uint32_t kEliteGemColor = 0xF4D76B;

bool isDropPlace(const Battle& battle, Vec2 p) {
    return isGroundClear(battle.terrain, p, 1.0f) && isReachable(battle, p);
}

// Where the rewards of a death land: on the spot when the hero can walk there, else on the nearest such
// cell around it, else at the hero's feet.
Vec2 dropPoint(const Battle& battle, Vec2 position) {
    if (isDropPlace(battle, position)) {
        return position;
    }
    // Uses floor rather than truncation, so points left of or above the map get negative cells,
    // which isInsideGrid then skips.
    const int cx = static_cast<int>(std::floor(position.x / static_cast<float>(kCellSize)));
    const int cy = static_cast<int>(std::floor(position.y / static_cast<float>(kCellSize)));
    bool found = false;
    float best = 0.0f;
    Vec2 result = battle.heroPosition;
    for (int dy = -kDropSearchRadius; dy <= kDropSearchRadius; ++dy) {
        for (int dx = -kDropSearchRadius; dx <= kDropSearchRadius; ++dx) {
            if (!isInsideGrid(cx + dx, cy + dy)) {
                continue;
            }
            const Vec2 centre = cellCentre(cx + dx, cy + dy);
            const float d = distance(centre, position);
            // The cell centre nearest by straight distance wins. Because the test is strict, ties
            // keep the first cell found in row-by-row scan order.
            if ((!found || d < best) && isDropPlace(battle, centre)) {
                found = true;
                best = d;
                result = centre;
            }
        }
    }
    return result;
}

// An elite's golden gem lies on a ring around the drop point, beside its elixir.
Vec2 eliteGemPlace(const Battle& battle, const Enemy& enemy, Vec2 drop) {
    static constexpr std::array<Vec2, 8> kRing = {{{20.0f, 0.0f},
                                                   {14.142136f, 14.142136f},
                                                   {0.0f, 20.0f},
                                                   {-14.142136f, 14.142136f},
                                                   {-20.0f, 0.0f},
                                                   {-14.142136f, -14.142136f},
                                                   {0.0f, -20.0f},
                                                   {14.142136f, -14.142136f}}};
    for (std::uint32_t i = 0; i < 8; ++i) {
        // The starting slot turns with the enemy id. A spot must be walkable and in a clear line
        // from the drop, so the gem is not placed across a wall.
        const Vec2 p = drop + kRing[(static_cast<std::uint32_t>(enemy.id) + i) % 8u];
        if (isDropPlace(battle, p) && isSegmentClear(battle.terrain, drop, p, 1.0f, PassMode::Ground)) {
            return p;
        }
    }
    return drop;
}

void addCorpse(Battle& battle, const Enemy& enemy) {
    // At the cap, the oldest corpse at the front makes room.
    if (battle.corpses.size() >= kMaxCorpses) {
        battle.corpses.erase(battle.corpses.begin());
    }
    battle.corpses.push_back(
        Corpse{enemy.kind, enemy.color, enemy.position, enemy.facing, enemy.scale, 0.0f, enemy.elite});
}

void dropRewards(Battle& battle, const Enemy& enemy) {
    const EnemyType& type = enemyType(battle, enemy.kind);
    const Vec2 drop = dropPoint(battle, enemy.position);
    std::int32_t value = type.experience;
    if (enemy.elite) {
        addPickup(battle, drop, PickupKind::Elixir);
        // An elite pays a share of experienceToNextLevel instead of its type's value. With 200 and
        // a fraction of 0.1 it pays 20, and anything that rounds to 0 becomes 1.
        const float share = static_cast<float>(experienceToNextLevel(battle)) *
                            battle.balance.hero.elite_experience_fraction;
        value = std::max(static_cast<std::int32_t>(std::round(share)), 1);
    }
    // Only a non-elite whose type grants no experience gets here, and it drops no gem.
    if (value == 0) {
        return;
    }
    const Vec2 place = enemy.elite ? eliteGemPlace(battle, enemy, drop) : drop;
    spawnGem(battle, place, value, enemy.elite ? kEliteGemColor : type.gem_color, enemy.elite);
}

}  // namespace

void resolveDeaths(Battle& battle) {
    bool anyDead = false;
    // Rewards never add enemies, so indices stay valid through the pass.
    for (std::size_t i = 0; i < battle.enemies.size(); ++i) {
        if (battle.enemies[i].health > 0.0f) {
            continue;
        }
        anyDead = true;
        const Enemy enemy = battle.enemies[i];
        // The daemon gets no corpse or explosion; its copy stays on the battle. It still counts as
        // a kill and pays out if it is rewarding.
        if (battle.daemonId != 0 && enemy.id == battle.daemonId) {
            battle.daemonSlain = true;
            battle.slainDaemon = enemy;  // stands in for its corpse
        } else if (!enemy.rewarding) {
            continue;
        } else if (enemy.kind == EnemyId::Catapult) {
            explode(battle, enemy.position, kCatapultWreckRadius, 0.0f, true, PassMode::Missile);
        } else {
            addCorpse(battle, enemy);
        }
        // Only the daemon branch reaches here without having checked rewarding.
        if (!enemy.rewarding) {
            continue;
        }
        countKill(battle);
        dropRewards(battle, enemy);
    }
    if (anyDead) {
        // A single erase after the loop, so removal never shifts the indices still being walked.
        std::erase_if(battle.enemies, [](const Enemy& enemy) { return enemy.health <= 0.0f; });
    }
}

void ageCorpses(Battle& battle, float dt) {
    for (Corpse& corpse : battle.corpses) {
        corpse.age += dt;
    }
    // Each kind has its own lifetime; a corpse goes once its age reaches it.
    std::erase_if(battle.corpses, [](const Corpse& corpse) { return corpse.age >= corpseLifetime(corpse.kind); });
}

}  // namespace brimvale
