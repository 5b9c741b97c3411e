#pragma once

#include "battle/sim/battle.h"

// The spells of necromancers (raising skeletons from corpses) and summoners (calling fire elementals).
// An enemy queues its spell at the wind-up moment of its attack; updateEnemies casts after its loop.
namespace brimvale {

// Whether the necromancer could raise this corpse now (its kind, age, distance, ground and the hero's
// distance all allow it).
bool canRaise(const Battle& battle, const Enemy& necromancer, const Corpse& corpse);
// Raises every raisable corpse around an on-screen necromancer, one skeleton each, while room remains.
void raiseDead(Battle& battle, const Enemy& necromancer);
// Room in the enemy list, on screen, and fewer of its own summons alive than its type allows.
bool canSummon(const Battle& battle, const Enemy& summoner);
// Calls one fire elemental on the first free point of three rings around the summoner.
void summon(Battle& battle, const Enemy& summoner);

}  // namespace brimvale
