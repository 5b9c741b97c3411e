/*
 * Manages the ambient critters: candidate spots computed once, spawning up to the balance's limit,
 * moving far strays ahead of the hero when it enters a new region, random wandering with
 * collision, and the meat and carcasses left by a kill. buildCritterSpots fills
 * battle.critterSpots, which topUpCritters samples from. With no spots, no critter spawns and the
 * respawn timer is set instead. Placement, spawning and wandering all draw from battle.rng, so the
 * number of draws each one makes shifts every later random value of the battle.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

#include "battle/sim/battle.h"
#include "battle/sim/battle_queries.h"
#include "battle/sim/clearance.h"
#include "battle/sim/enemy_queries.h"
#include "battle/sim/movement.h"
#include "battle/sim/phases.h"
#include "battle/sim/random.h"
#include "battle/sim/wrap.h"

namespace brimvale {
namespace {

// Each spawn samples up to 96 spots at random, with replacement, so one spot may be drawn twice.
constexpr int kSpotTries = 96;
// Distances are compared squared: 192 * 192 = 36864.
constexpr float kCritterSpacingSquared = 192.0f * 192.0f;
constexpr float kCritterSpacing = 192.0f;
constexpr float kFailedSearchDelay = 0.5f;
constexpr int kRelocationTries = 64;
// The first 48 relocation tries insist on a point ahead of the hero; the remaining 16 accept any
// direction.
constexpr int kAnyDirectionFromTry = 48;
constexpr std::size_t kWantedNearPlayer = 6;
constexpr float kCarcassLifetime = 10.0f;

// An enemy counts as near when p lies within 64 px of its edge; dead enemies are ignored.
bool enemyNear(const Battle& battle, Vec2 p) {
    return std::any_of(battle.enemies.begin(), battle.enemies.end(), [&](const Enemy& enemy) {
        return isAlive(enemy) && distance(enemy.position, p) <= enemy.radius + 64.0f;
    });
}

// Out of sight, away from enemies, and as far from the other critters as 96 tries can find (at least
// 192 px).
std::optional<Vec2> chooseCritterSpot(Battle& battle) {
    if (battle.critterSpots.empty()) {
        return std::nullopt;
    }
    float best = -1.0f;
    Vec2 result{};
    for (int attempt = 0; attempt < kSpotTries; ++attempt) {
        const Vec2 p = battle.critterSpots[nextRandom(battle.rng) % battle.critterSpots.size()];
        if (!isOutsideView(battle, p, 128.0f) || enemyNear(battle, p)) {
            continue;
        }
        // With no critters yet, the first spot outside the view and away from enemies wins at
        // once.
        if (battle.critters.empty()) {
            return p;
        }
        // The spot loses as soon as one critter is nearer than the spacing or than the best spot's nearest.
        float nearest = std::numeric_limits<float>::max();
        for (const Critter& critter : battle.critters) {
            nearest = std::min(nearest, lengthSquared(critter.position - p));
            // The scan stops as soon as the spot is disqualified. With critters at squared
            // distances 50000 and 30000, the second drops nearest to 30000, below 36864, and the
            // spot is rejected.
            if (nearest < kCritterSpacingSquared || nearest <= best) {
                break;
            }
        }
        // This also rejects a spot whose scan broke off because it could not beat the best, since
        // nearest is then no greater than best.
        if (nearest >= kCritterSpacingSquared && nearest > best) {
            best = nearest;
            result = p;
        }
    }
    // best stays -1 when no try passed, as when every sampled spot was in view or near an enemy.
    if (best < 0.0f) {
        return std::nullopt;
    }
    return result;
}

bool critterWithin(const Battle& battle, Vec2 p, float reach) {
    return std::any_of(battle.critters.begin(), battle.critters.end(),
                       [&](const Critter& critter) { return distance(critter.position, p) <= reach; });
}

// The farthest critter that is both well out of the view and more than `threshold` from the hero.
std::optional<std::size_t> farthestStray(const Battle& battle, float threshold) {
    std::optional<std::size_t> result;
    // Starting at the threshold means only critters strictly beyond it qualify, and a later
    // critter replaces the choice only when it is farther.
    float farthest = threshold;
    for (std::size_t i = 0; i < battle.critters.size(); ++i) {
        const Vec2 p = battle.critters[i].position;
        const float d = distance(p, battle.heroPosition);
        // The 384 px margin keeps the picked critter well away from the screen.
        if (d > farthest && isOutsideView(battle, p, 384.0f)) {
            farthest = d;
            result = i;
        }
    }
    return result;
}

std::optional<Vec2> placeAheadOfHero(Battle& battle) {
    const float critterRadius = battle.balance.hero.critter_radius;
    for (int attempt = 0; attempt < kRelocationTries; ++attempt) {
        const Vec2 p = randomOffscreenPoint(battle, 128.0f);
        // When lastMoveDirection is zero the dot product is zero, so every try counts as ahead.
        const bool ahead = attempt >= kAnyDirectionFromTry || dot(p - battle.heroPosition, battle.lastMoveDirection) >= 0.0f;
        // The snapped cell centre must still lie 128 px clear of the view, fit a critter on open
        // ground, be reachable, and be over 192 px from every critter.
        if (ahead && isOutsideView(battle, p, 128.0f) && isGroundClear(battle.terrain, p, critterRadius) &&
            isReachable(battle, p) && !critterWithin(battle, p, kCritterSpacing) && !enemyNear(battle, p)) {
            return p;
        }
    }
    return std::nullopt;
}

}  // namespace

void buildCritterSpots(Battle& battle) {
    battle.critterSpots.clear();
    const float radius = battle.balance.hero.critter_radius;
    // The outermost ring of cells is skipped.
    for (int cy = 1; cy <= kGridCells - 2; ++cy) {
        for (int cx = 1; cx <= kGridCells - 2; ++cx) {
            const Vec2 centre = cellCentre(cx, cy);
            // A spot must be reachable in the navigation data and clear for a critter's radius on
            // the ground.
            if (navReachable(battle.nav, cx, cy) && isGroundClear(battle.terrain, centre, radius)) {
                battle.critterSpots.push_back(centre);
            }
        }
    }
}

void topUpCritters(Battle& battle) {
    // While the timer runs nothing spawns. A failed search sets it to 0.5 s, so the 96-try search
    // is not repeated on every step.
    if (battle.critterRespawnTimer > 0.0f) {
        return;
    }
    // The target clamps to 0 through kMaxCritters, so a negative balance value spawns none.
    const std::size_t target = static_cast<std::size_t>(
        std::clamp<std::int32_t>(battle.balance.hero.critter_maximum_alive, 0, static_cast<std::int32_t>(kMaxCritters)));
    while (battle.critters.size() < target) {
        const std::optional<Vec2> spot = chooseCritterSpot(battle);
        if (!spot) {
            battle.critterRespawnTimer = kFailedSearchDelay;
            return;
        }
        Critter critter;
        critter.id = battle.nextCritterId++;
        // Kind is 0 to 2, facing 0 to 7, and the first timer 0.3 to 1.29 s, so new critters do not
        // all pick a heading on the same step.
        critter.kind = static_cast<std::int32_t>(nextRandom(battle.rng) % 3u);
        critter.facing = nextRandom(battle.rng) & 7u;
        critter.timer = static_cast<float>(nextRandom(battle.rng) % 100u) / 100.0f + 0.3f;
        critter.position = *spot;
        battle.critters.push_back(critter);
    }
}

void relocateCritters(Battle& battle) {
    if (battle.critters.empty()) {
        return;
    }
    // The region comes from the hero's position, clamped so positions at or beyond the edge map to
    // the border regions.
    const int rx = std::clamp(static_cast<int>(battle.heroPosition.x / kRegionSize), 0, kRegionsPerSide - 1);
    const int ry = std::clamp(static_cast<int>(battle.heroPosition.y / kRegionSize), 0, kRegionsPerSide - 1);
    bool& visited = battle.visitedRegions[static_cast<std::size_t>(rx + kRegionsPerSide * ry)];
    // Each region triggers relocation only on the first entry; revisits do nothing.
    if (visited) {
        return;
    }
    visited = true;
    // The first region entered may move up to 6 critters, and each later one up to 2.
    const int quota = battle.anyRegionVisited ? 2 : 6;
    battle.anyRegionVisited = true;

    // Critters within 384 px of the view already count as near the player.
    std::size_t nearPlayer = static_cast<std::size_t>(std::count_if(
        battle.critters.begin(), battle.critters.end(),
        [&](const Critter& critter) { return !isOutsideView(battle, critter.position, 384.0f); }));
    const ViewRect view = currentViewRect(battle);
    // Strays must be farther than twice the view's longer side: a 480 x 270 view gives 960 px.
    const float threshold = 2.0f * std::max(view.max.x - view.min.x, view.max.y - view.min.y);
    int moved = 0;
    while (nearPlayer < kWantedNearPlayer) {
        const std::optional<std::size_t> stray = farthestStray(battle, threshold);
        if (!stray) {
            return;
        }
        const std::optional<Vec2> place = placeAheadOfHero(battle);
        if (!place) {
            return;
        }
        Critter& critter = battle.critters[*stray];
        critter.position = *place;
        // A relocated critter stands still and picks a new heading after 0.8 s.
        critter.moving = false;
        critter.walkPhase = 0.0f;
        critter.direction = {};
        critter.timer = 0.8f;
        // The moved critter counts as near. The loop ends at six near critters, at the quota, or
        // when no stray or place is found.
        ++nearPlayer;
        if (++moved >= quota) {
            return;
        }
    }
}

void wanderCritters(Battle& battle, float dt) {
    const HeroTuning& hero = battle.balance.hero;
    for (Critter& critter : battle.critters) {
        critter.timer -= dt;
        if (critter.timer <= 0.0f) {
            // A new heading lasts 0.8 to 2.39 s. One time in four, when the low two bits are zero,
            // the critter stops. Otherwise it takes a random angle and faces the nearest of eight
            // directions, using one draw more than the stop branch.
            critter.timer = static_cast<float>(nextRandom(battle.rng) % 160u) / 100.0f + 0.8f;
            if ((nextRandom(battle.rng) & 3u) == 0u) {
                critter.direction = {};
            } else {
                const float angle = randomAngle(nextRandom(battle.rng));
                critter.direction = {std::cos(angle), std::sin(angle)};
                critter.facing = dir8(critter.direction);
            }
        }
        const float moved = moveWithCollision(battle.terrain, critter.position, hero.critter_speed * critter.direction * dt,
                                              hero.critter_radius, PassMode::Ground);
        // moved is the distance actually covered after collision; below 0.0001 counts as standing
        // still.
        critter.moving = moved > 0.0001f;
        if (critter.moving) {
            // The walk phase grows with the distance covered and wraps at 32.
            critter.walkPhase = wrapIntoPeriod(critter.walkPhase + moved, 32.0f);
        } else {
            critter.walkPhase = 0.0f;
            // A blocked critter picks a new heading on its next step.
            if (std::fabs(critter.direction.x) > 0.001f || std::fabs(critter.direction.y) > 0.001f) {
                critter.timer = 0.0f;
            }
        }
    }
}

void killCritter(Battle& battle, const Critter& critter) {
    addPickup(battle, critter.position, PickupKind::Meat);
    // At the cap, the oldest carcass is dropped; it sits at the front because new ones are
    // appended.
    if (battle.critterCarcasses.size() >= kMaxCritterCarcasses) {
        battle.critterCarcasses.erase(battle.critterCarcasses.begin());
    }
    battle.critterCarcasses.push_back(CritterCarcass{critter.kind, critter.position, critter.facing, 0.0f});
}

void ageCarcasses(Battle& battle, float dt) {
    for (CritterCarcass& carcass : battle.critterCarcasses) {
        carcass.age += dt;
    }
    // Carcasses vanish once they are 10 s old.
    std::erase_if(battle.critterCarcasses, [](const CritterCarcass& carcass) { return carcass.age >= kCarcassLifetime; });
}

}  // namespace brimvale
