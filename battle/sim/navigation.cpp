#include "battle/sim/navigation.h"

#include <algorithm>
#include <cstring>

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

// The layout of NavField::enterable.
constexpr std::int32_t kFramedStride = kGridCells + 1;
constexpr std::int32_t kFramedCells = kFramedStride * (kGridCells + 2);

constexpr std::int32_t framedIndex(std::int32_t index) { return index + index / kGridCells + kFramedStride; }

}  // namespace

NavField::NavField() : distance(kCellCount, -1), queue(kCellCount, 0), enterable(kFramedCells, 0) {}

void NavField::clear() {
    std::fill(distance.begin(), distance.end(), -1);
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
    std::int32_t* distance = nav.distance.data();
    std::fill(distance, distance + kCellCount, -1);
    if (!terrain.isWalkableCell(cell.x, cell.y)) {
        return;
    }
    // Only the battlefield's rows are laid anew; the frame keeps the zeros the constructor gave it.
    std::uint8_t* enterable = nav.enterable.data();
    for (int cy = 0; cy < kGridCells; ++cy) {
        const std::int32_t row = cellIndex(0, cy);
        std::memcpy(enterable + framedIndex(row), terrain.walkable.data() + row, kGridCells);
    }
    // Breadth first, neighbours in the order left, right, up, down; every cell enters the queue at most once.
    std::int32_t* queue = nav.queue.data();
    std::int32_t tail = 0;
    const std::int32_t start = cellIndex(cell.x, cell.y);
    enterable[framedIndex(start)] = 0;
    distance[start] = 0;
    queue[tail++] = start;
    for (std::int32_t head = 0; head < tail; ++head) {
        const std::int32_t index = queue[head];
        const std::int32_t framed = framedIndex(index);
        const std::int32_t next = distance[index] + 1;
        const auto visit = [&](std::int32_t step, std::int32_t framedStep) {
            if (enterable[framed + framedStep] != 0) {
                enterable[framed + framedStep] = 0;
                distance[index + step] = next;
                queue[tail++] = index + step;
            }
        };
        visit(-1, -1);
        visit(1, 1);
        visit(-kGridCells, -kFramedStride);
        visit(kGridCells, kFramedStride);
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
