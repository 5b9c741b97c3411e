#pragma once

#include <cstdint>

#include "battle/sim/battle.h"

namespace brimvale {

// A 64-bit fingerprint (FNV-1a) of the whole simulation state: terrain, balance, navigation, hero, clocks,
// generators, every list and the events. Any divergence between two battles changes it. New state must
// be added here.
std::uint64_t battleDigest(const Battle& battle);

// The same fingerprint of the balance tables alone: a replay names the tables it was recorded with by it.
std::uint64_t balanceDigest(const BattleBalance& balance);

}  // namespace brimvale
