#pragma once

#include <cstdint>
#include <vector>

#include "battle/sim/terrain.h"
#include "battle/sim/vec2.h"

namespace brimvale {

// Breadth-first distances (4-neighbour steps) from the hero's cell over walkable cells; -1 unreachable.
// Built once; updates reuse its storage.
//
// The search is run only as far as it is asked. When the hero enters another cell a new search starts from
// it, and navDistance carries it on, layer after layer, until the cell asked for is reached; the enemies ask
// about cells near the hero, so a step pays for a few hundred cells instead of the whole battlefield. Which
// cells can be reached at all (the hero's region) is known without searching: it only changes with the
// walkable ground or when the hero stands outside it, and then the whole search is run at once.
struct NavField {
    // Per cell: the distance of every cell the search has reached so far, -1 for every other cell. The
    // complete field, as the battle defines it, is what navDistance answers and what settleNav leaves here.
    std::vector<std::int32_t> distance;
    // The search's own: cell indices in the order reached, kCellCount long. Cells before `searched` have
    // passed their neighbours on; cells from there to `reached` wait for it.
    std::vector<std::int32_t> queue;
    std::int32_t searched = 0;
    std::int32_t reached = 0;
    // The cells the search may still enter (non-zero): the walkable cells not reached yet, framed by cells
    // that never are, so that a step to a neighbour needs no test for the battlefield's edge. 194 rows of 193:
    // cell (cx, cy) at (cy + 1) * 193 + cx; the first and last rows and the last column are the frame.
    std::vector<std::uint8_t> enterable;
    // Per cell: 1 for the cells of the hero's region (every cell with a distance), and the walkable cells of
    // the terrain the region was found on. An empty region when regionFound is false.
    std::vector<std::uint8_t> region;
    std::vector<std::uint8_t> regionGround;
    bool regionFound = false;
    CellCoord heroCell{-1, -1};          // (-1, -1) when fresh
    Vec2 heroPoint{};                    // hero position of the last update

    // A fresh field: every distance -1, no hero cell.
    NavField();
    void clear();
};

// Stores the hero position and starts a new search when the hero has entered another cell.
void updateNav(NavField& nav, const Terrain& terrain, Vec2 heroPosition);

// Steps from the hero's cell; -1 outside 0..191 or unreachable. Carries the search on as far as it needs.
std::int32_t navDistance(NavField& nav, int cx, int cy);

// Whether a ground unit could walk from the cell to the hero: the distance is not -1. Never searches.
bool navReachable(const NavField& nav, int cx, int cy);

// Runs the search to its end, so that `distance` holds the whole field; whether it has.
void settleNav(NavField& nav);
bool navSettled(const NavField& nav);

// The point a ground enemy of radius r at p should walk to next: the hero when near and in clear sight,
// otherwise the centre of a neighbouring cell nearer the hero. False when there is no way; target may
// still be set to the enemy's own cell centre in that case.
bool nextWaypoint(NavField& nav, const Terrain& terrain, Vec2 p, float r, Vec2& target);

}  // namespace brimvale
