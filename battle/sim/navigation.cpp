#include "battle/sim/navigation.h"

#include <algorithm>

#include "battle/sim/clearance.h"

namespace brimvale {
namespace {

// int(v / 32) as the navigation defines a point's cell; values far outside the battlefield (and NaN)
// become -1, which no query treats as inside.
int truncatedCell(float v) {
    const float cell = v / static_cast<float>(kCellSize);
    if (!(cell > -1.0f && cell < static_cast<float>(kGridCells + 1))) {
        return -1;
    }
    return static_cast<int>(cell);
}

}  // namespace

NavField::NavField() : distance(kCellCount, -1) {
    queue.reserve(kCellCount);
}

void NavField::clear() {
    std::fill(distance.begin(), distance.end(), -1);
    queue.clear();
    heroCell = {-1, -1};
    heroPoint = {};
}

void updateNav(NavField& nav, const Terrain& terrain, Vec2 heroPosition) {
    nav.heroPoint = heroPosition;
    const CellCoord cell{truncatedCell(heroPosition.x), truncatedCell(heroPosition.y)};
    if (cell == nav.heroCell) {
        return;
    }
    nav.heroCell = cell;
    std::fill(nav.distance.begin(), nav.distance.end(), -1);
    nav.queue.clear();
    if (!terrain.isWalkableCell(cell.x, cell.y)) {
        return;
    }
    nav.distance[cellIndex(cell.x, cell.y)] = 0;
    nav.queue.push_back(cellIndex(cell.x, cell.y));
    const std::uint8_t* walkable = terrain.walkable.data();
    std::int32_t* distance = nav.distance.data();
    // Neighbours in the order left, right, up, down; indices stay on the grid by the row and column tests.
    for (std::size_t head = 0; head < nav.queue.size(); ++head) {
        const std::int32_t index = nav.queue[head];
        const std::int32_t cx = index % kGridCells;
        const std::int32_t next = distance[index] + 1;
        const auto visit = [&](std::int32_t neighbour) {
            if (walkable[neighbour] != 0 && distance[neighbour] == -1) {
                distance[neighbour] = next;
                nav.queue.push_back(neighbour);
            }
        };
        if (cx > 0) {
            visit(index - 1);
        }
        if (cx < kGridCells - 1) {
            visit(index + 1);
        }
        if (index >= kGridCells) {
            visit(index - kGridCells);
        }
        if (index < kCellCount - kGridCells) {
            visit(index + kGridCells);
        }
    }
}

std::int32_t navDistance(const NavField& nav, int cx, int cy) {
    return isInsideGrid(cx, cy) ? nav.distance[cellIndex(cx, cy)] : -1;
}

bool nextWaypoint(const NavField& nav, const Terrain& terrain, Vec2 p, float r, Vec2& target) {
    const int cx = truncatedCell(p.x);
    const int cy = truncatedCell(p.y);
    const std::int32_t here = navDistance(nav, cx, cy);
    if (here < 0) {
        return false;
    }
    if (here <= 4 && isSegmentClear(terrain, p, nav.heroPoint, r, PassMode::Ground)) {
        target = nav.heroPoint;
        return true;
    }
    bool found = false;
    std::int32_t best = 0;
    float bestDistanceSq = 0.0f;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx == 0 && dy == 0) {
                continue;
            }
            const std::int32_t d = navDistance(nav, cx + dx, cy + dy);
            if (d < 0 || d >= here || (found && d > best)) {
                continue;
            }
            if (dx != 0 && dy != 0 &&
                (!terrain.isWalkableCell(cx + dx, cy) || !terrain.isWalkableCell(cx, cy + dy))) {
                continue;
            }
            const Vec2 centre = cellCentre(cx + dx, cy + dy);
            const float distanceSq = lengthSquared(centre - p);
            if (found && d == best && !(distanceSq < bestDistanceSq)) {
                continue;
            }
            if (!isSegmentClear(terrain, p, centre, r, PassMode::Ground)) {
                continue;
            }
            found = true;
            best = d;
            bestDistanceSq = distanceSq;
            target = centre;
        }
    }
    if (found) {
        return true;
    }
    target = cellCentre(cx, cy);
    return isSegmentClear(terrain, p, target, r, PassMode::Ground);
}

}  // namespace brimvale
