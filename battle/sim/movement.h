#pragma once

#include "battle/sim/clearance.h"
#include "battle/sim/terrain.h"
#include "battle/sim/vec2.h"

namespace brimvale {

// Moves a circle by delta in sub-steps of at most 3 px, each axis separately, so motion blocked along one
// axis slides along the other. Updates position in place and returns the distance actually covered.
float moveWithCollision(const Terrain& terrain, Vec2& position, Vec2 delta, float r, PassMode mode);

}  // namespace brimvale
