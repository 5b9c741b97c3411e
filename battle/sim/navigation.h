#pragma once

#include <cstdint>
#include <vector>

#include "battle/sim/terrain.h"
#include "battle/sim/vec2.h"

namespace brimvale {

// Breadth-first distances (4-neighbour steps) from the hero's cell over walkable cells; -1 unreachable.
// Built once; updates reuse its storage.
struct NavField {
    std::vector<std::int32_t> distance;  // per cell
    std::vector<std::int32_t> queue;     // the search's own: cell indices in the order reached, kCellCount long
    // The cells the search may still enter (non-zero): the walkable cells not reached yet, framed by cells
    // that never are, so that a step to a neighbour needs no test for the battlefield's edge. 194 rows of 193:
    // cell (cx, cy) at (cy + 1) * 193 + cx; the first and last rows and the last column are the frame.
    std::vector<std::uint8_t> enterable;
    CellCoord heroCell{-1, -1};          // (-1, -1) when fresh
    Vec2 heroPoint{};                    // hero position of the last update

    // A fresh field: every distance -1, no hero cell.
    NavField();
    void clear();
};

// Stores the hero position and recomputes the distances when the hero has entered another cell.
void updateNav(NavField& nav, const Terrain& terrain, Vec2 heroPosition);

// Steps from the hero's cell; -1 outside 0..191 or unreachable.
std::int32_t navDistance(const NavField& nav, int cx, int cy);

// The point a ground enemy of radius r at p should walk to next: the hero when near and in clear sight,
// otherwise the centre of a neighbouring cell nearer the hero. False when there is no way; target may
// still be set to the enemy's own cell centre in that case.
bool nextWaypoint(const NavField& nav, const Terrain& terrain, Vec2 p, float r, Vec2& target);

}  // namespace brimvale
