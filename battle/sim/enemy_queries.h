#pragma once

#include <cstdint>

#include "battle/sim/battle.h"
#include "battle/sim/vec2.h"

// Values the enemy phases derive from an enemy, its type and the tuning.
namespace brimvale {

// Walking speed: the type's (or the hero's rank speed for types that match it), the elite speeds, and the
// slow wind-up and fast run of a charge.
float enemySpeed(const Battle& battle, const Enemy& enemy);

struct AttackPace {
    float cooldownDivisor = 1.0f;  // the cooldown between attacks is the type's divided by this
    float speedFactor = 1.0f;      // the attack animation, its wind-up, shots and hit run this much faster
};
AttackPace attackPace(const Battle& battle, const Enemy& enemy);

// How long the corpse of a kind stays on the ground; kinds that burst or vanish leave short-lived ones.
float corpseLifetime(EnemyId kind);

// Whether a ground unit could walk from the cell holding p to the hero: its navigation distance is not -1.
bool isReachable(const Battle& battle, Vec2 p);

// Living enemies whose summoner (or raiser) is the enemy with `summonerId`.
std::int32_t countSummoned(const Battle& battle, std::int32_t summonerId);

}  // namespace brimvale
