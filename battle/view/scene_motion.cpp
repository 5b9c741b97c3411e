/*
 * Places each moving thing of a frame between two battle steps. remember (or settle) copies every
 * list as id and position pairs before a step, setFraction sets the blend, and place then rebuilds
 * the drawn lists that the index queries read, index for index with the battle's current lists.
 */
#include "battle/view/scene_motion.h"

#include <cmath>

#include "battle/sim/battle_queries.h"

namespace brimvale {

SceneMotion::SceneMotion() {
    enemiesBefore.reserve(kMaxEnemies);
    projectilesBefore.reserve(kMaxProjectiles);
    crittersBefore.reserve(kMaxCritters);
    gemsBefore.reserve(kMaxGems);
    drawnEnemies.reserve(kMaxEnemies);
    drawnProjectiles.reserve(kMaxProjectiles);
    drawnCritters.reserve(kMaxCritters);
    drawnGems.reserve(kMaxGems);
}

template <typename Item>
void SceneMotion::keep(const std::vector<Item>& items, std::vector<Tracked>& into) {
    into.clear();
    for (const Item& item : items) {
        into.push_back(Tracked{item.id, item.position});
    }
}

void SceneMotion::remember(const Battle& battle) {
    heroBefore = battle.heroPosition;
    clockBefore = elapsedTime(battle);
    keep(battle.enemies, enemiesBefore);
    keep(battle.projectiles, projectilesBefore);
    keep(battle.critters, crittersBefore);
    keep(battle.gems, gemsBefore);
}

void SceneMotion::settle(const Battle& battle) {
    remember(battle);
    blend = 0.0f;
}

void SceneMotion::setFraction(float fraction) {
    // NaN fails both comparisons and gives 0; 1.3 gives 1 and -0.2 gives 0.
    blend = fraction > 0.0f ? (fraction < 1.0f ? fraction : 1.0f) : 0.0f;
}

Vec2 SceneMotion::between(Vec2 from, Vec2 to) const {
    const Vec2 travel = to - from;
    // The negated test also sends a NaN length to the jump. A move of (30, 40), length 50, is
    // blended, so at blend 0.25 it is drawn at from + (7.5, 10); a move of (60, 40), length about
    // 72, is drawn at `to`.
    if (!(lengthSquared(travel) <= kLargestDrawnStepMove * kLargestDrawnStepMove)) {
        return to;
    }
    return from + travel * blend;
}

// The battle keeps every list in the order things appeared (serial numbers rising) and removes without
// reordering, so one walk through both lists pairs each thing with where it was. Anything unpaired (new, or a
// list that broke the order) is drawn where it is.
template <typename Item>
void SceneMotion::follow(const std::vector<Item>& items, const std::vector<Tracked>& before,
                         std::vector<Vec2>& drawn) const {
    drawn.clear();
    std::size_t j = 0;
    for (const Item& item : items) {
        // Remembered ids below the current one belong to things gone since the snapshot, so they
        // are passed over.
        while (j < before.size() && before[j].id < item.id) {
            ++j;
        }
        if (j < before.size() && before[j].id == item.id) {
            drawn.push_back(between(before[j].position, item.position));
            ++j;
        } else {
            drawn.push_back(item.position);
        }
    }
}

void SceneMotion::place(const Battle& battle) {
    drawnHero = between(heroBefore, battle.heroPosition);
    const float clockNow = elapsedTime(battle);
    // A clock that ran backwards, as after a restart without settle, is drawn as it is rather than
    // blended.
    drawnClock = clockNow >= clockBefore ? clockBefore + (clockNow - clockBefore) * blend : clockNow;
    follow(battle.enemies, enemiesBefore, drawnEnemies);
    follow(battle.projectiles, projectilesBefore, drawnProjectiles);
    follow(battle.critters, crittersBefore, drawnCritters);
    follow(battle.gems, gemsBefore, drawnGems);
}

}  // namespace brimvale
