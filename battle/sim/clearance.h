#pragma once

#include <cstdint>

#include "battle/sim/terrain.h"
#include "battle/sim/vec2.h"

namespace brimvale {

// What blocks a circle.
enum class PassMode : std::uint8_t {
    Ground = 0,   // any unwalkable cell, and everything outside the battlefield
    Missile = 1,  // obstacles and the border
    Air = 2,      // the border only
};

// Derives the terrain's clearRings from its cells; call it after changing any cell's class or walkability.
void refreshClearRings(Terrain& terrain);

// Whether the cell blocks a circle under the mode; cells outside the battlefield always block.
bool cellBlocks(const Terrain& terrain, int cx, int cy, PassMode mode);

// A circle of radius r at p overlaps no blocking cell and lies inside the battlefield.
// False for non-finite input, a negative radius, or a circle that reaches an edge of the battlefield.
bool isCircleClear(const Terrain& terrain, Vec2 p, float r, PassMode mode);
bool isGroundClear(const Terrain& terrain, Vec2 p, float r);

// The rectangle from min to max lies inside the battlefield and no cell it reaches blocks, the cells reached
// taken as the circle tests take them (a near edge on a cell's far edge does not reach it): every circle within
// it is clear. False for non-finite corners.
bool isBoxClear(const Terrain& terrain, Vec2 min, Vec2 max, PassMode mode);

// The circle is clear at samples no more than 4 px apart from a to b, both ends included.
bool isSegmentClear(const Terrain& terrain, Vec2 a, Vec2 b, float r, PassMode mode);

}  // namespace brimvale
