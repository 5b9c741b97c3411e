#pragma once

#include "battle/sim/battle.h"

namespace brimvale {

// One shot of a ranged enemy at the hero, spread by its type; nothing while the missile list is full.
void fireProjectile(Battle& battle, Enemy& shooter);

// What a missile does to the hero on contact or in its explosion: a share of his health for an elite's
// missile, its own damage otherwise, nothing once deflected.
float missileDamage(const Battle& battle, const Projectile& missile);

}  // namespace brimvale
