#pragma once

#include <cstdint>

#include "battle/sim/battle.h"
#include "battle/sim/vec2.h"

namespace brimvale::simtool {

// Keeps every container of the battle at its limit before each step: a full crowd around the hero, a sky
// full of missiles, a field full of gems and every critter the tuning allows. The hero is healed between
// steps so that the battle keeps running.
struct StressBattle {
    std::uint32_t state = 1;

    // A point on open ground between the two distances from the hero; the hero's own position when 32
    // tries find none.
    Vec2 pointAround(const Battle& battle, float minRadius, float maxRadius, float clearRadius);
    // Tops every container up to its limit.
    void fill(Battle& battle);
};

// Lets the battle keep as many critters alive as its containers hold (and resets it with the default seed).
void allowEveryCritter(Battle& battle);
// The saturator of a stress battle started with `seed`.
StressBattle stressFor(std::uint32_t seed);
// A battle on a random map with as many critters as the containers hold, and its saturator, seeded from
// `seed` as brimvale-sim bench does.
StressBattle startStressBattle(Battle& battle, std::uint32_t seed);

}  // namespace brimvale::simtool

