/*
 * Triggers a blast: an optional started event, a short-lived visual record while the list has
 * room, and damage to the hero when the blast reaches them.
 */
#include "battle/sim/battle.h"
#include "battle/sim/clearance.h"
#include "battle/sim/phases.h"

namespace brimvale {
namespace {

constexpr float kExplosionSeconds = 0.45f;

}  // namespace

void explode(Battle& battle, Vec2 centre, float radius, float damage, bool announce, PassMode mode) {
    if (announce) {
        addEvent(battle, BattleEventType::ExplosionStarted, centre, 0, 0);
    }
    // A full record list only loses the picture; the blast still counts.
    if (battle.explosions.size() < kMaxExplosions) {
        battle.explosions.push_back(Explosion{centre, radius, 0.0f, kExplosionSeconds});
    }
    // The hero's radius counts, so a blast touching the hero's edge hits. The blast also needs a
    // clear line for the given pass mode, and non-positive damage skips the test.
    if (damage > 0.0f && distance(battle.heroPosition, centre) <= radius + battle.balance.hero.radius &&
        isSegmentClear(battle.terrain, centre, battle.heroPosition, 1.0f, mode)) {
        damageHero(battle, damage);
    }
}

}  // namespace brimvale
