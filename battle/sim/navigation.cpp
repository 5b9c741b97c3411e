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

NavField::NavField()
    : distance(kCellCount, -1), queue(kCellCount, 0), enterable(kFramedCells, 0), region(kCellCount, 0),
      regionGround(kCellCount, 0) {}

void NavField::clear() {
    std::fill(distance.begin(), distance.end(), -1);
    std::fill(region.begin(), region.end(), std::uint8_t{0});
    searched = 0;
    reached = 0;
    regionFound = false;
    heroCell = {-1, -1};
    heroPoint = {};
}

namespace {

// Passes the neighbours of the next waiting cell on, in the order left, right, up, down; every cell enters the
// queue at most once, with the distance of the cell it came from plus one.
void searchOneCell(NavField& nav) {
    const std::int32_t index = nav.queue[static_cast<std::size_t>(nav.searched++)];
    const std::int32_t framed = framedIndex(index);
    const std::int32_t next = nav.distance[static_cast<std::size_t>(index)] + 1;
    const auto visit = [&](std::int32_t step, std::int32_t framedStep) {
        std::uint8_t& enterable = nav.enterable[static_cast<std::size_t>(framed + framedStep)];
        if (enterable != 0) {
            enterable = 0;
            nav.distance[static_cast<std::size_t>(index + step)] = next;
            nav.queue[static_cast<std::size_t>(nav.reached++)] = index + step;
        }
    };
    visit(-1, -1);
    visit(1, 1);
    visit(-kGridCells, -kFramedStride);
    visit(kGridCells, kFramedStride);
}

// Every walkable cell enterable. Only the battlefield's rows are laid anew; the frame keeps the zeros the
// constructor gave it.
void layEnterable(NavField& nav, const std::uint8_t* walkable) {
    std::uint8_t* enterable = nav.enterable.data();
    for (int cy = 0; cy < kGridCells; ++cy) {
        const std::int32_t row = cellIndex(0, cy);
        std::memcpy(enterable + framedIndex(row), walkable + row, kGridCells);
    }
}

void startSearch(NavField& nav, std::int32_t start) {
    nav.enterable[static_cast<std::size_t>(framedIndex(start))] = 0;
    nav.distance[static_cast<std::size_t>(start)] = 0;
    nav.queue[0] = start;
    nav.searched = 0;
    nav.reached = 1;
}

// Undoes what the last search wrote: cell by cell when it went only a little way (every cell it reached was an
// enterable, walkable one), else by laying the whole field anew from the ground it was searched on.
void forgetSearch(NavField& nav) {
    if (nav.reached > kCellCount / 8) {
        std::fill(nav.distance.begin(), nav.distance.end(), -1);
        layEnterable(nav, nav.regionGround.data());
        nav.searched = 0;
        nav.reached = 0;
        return;
    }
    for (std::int32_t k = 0; k < nav.reached; ++k) {
        const std::int32_t index = nav.queue[static_cast<std::size_t>(k)];
        nav.distance[static_cast<std::size_t>(index)] = -1;
        nav.enterable[static_cast<std::size_t>(framedIndex(index))] = 1;
    }
    nav.searched = 0;
    nav.reached = 0;
}

void forgetRegion(NavField& nav) {
    if (nav.regionFound) {
        std::fill(nav.region.begin(), nav.region.end(), std::uint8_t{0});
        nav.regionFound = false;
    }
}

// The whole search at once, on the terrain as it is now; what it reaches is the hero's region.
void searchWholeField(NavField& nav, const Terrain& terrain, std::int32_t start) {
    layEnterable(nav, terrain.walkable.data());
    std::copy(terrain.walkable.begin(), terrain.walkable.end(), nav.regionGround.begin());
    std::fill(nav.region.begin(), nav.region.end(), std::uint8_t{0});
    startSearch(nav, start);
    settleNav(nav);
    for (std::int32_t k = 0; k < nav.reached; ++k) {
        nav.region[static_cast<std::size_t>(nav.queue[static_cast<std::size_t>(k)])] = 1;
    }
    nav.regionFound = true;
}

}  // namespace

void updateNav(NavField& nav, const Terrain& terrain, Vec2 heroPosition) {
    nav.heroPoint = heroPosition;
    const CellCoord cell{truncatedCell(heroPosition.x), truncatedCell(heroPosition.y)};
    if (cell == nav.heroCell) {
        return;
    }
    nav.heroCell = cell;
    forgetSearch(nav);
    if (!terrain.isWalkableCell(cell.x, cell.y)) {
        forgetRegion(nav);
        return;
    }
    // A step into another cell of the same region, on the same ground, keeps the region: the new search may go
    // as far as it is asked. Anything else searches the whole field now.
    const std::int32_t start = cellIndex(cell.x, cell.y);
    const bool sameRegion = nav.regionFound && nav.region[static_cast<std::size_t>(start)] != 0 &&
                            std::equal(terrain.walkable.begin(), terrain.walkable.end(), nav.regionGround.begin());
    if (sameRegion) {
        startSearch(nav, start);
    } else {
        searchWholeField(nav, terrain, start);
    }
}

std::int32_t navDistance(NavField& nav, int cx, int cy) {
    if (!isInsideGrid(cx, cy)) {
        return -1;
    }
    const auto index = static_cast<std::size_t>(cellIndex(cx, cy));
    if (nav.distance[index] < 0 && nav.region[index] != 0) {
        // A cell of the region the search has not reached yet: it reaches it, layer by layer.
        const std::uint8_t& waiting = nav.enterable[static_cast<std::size_t>(framedIndex(static_cast<std::int32_t>(index)))];
        while (waiting != 0 && nav.searched < nav.reached) {
            searchOneCell(nav);
        }
    }
    return nav.distance[index];
}

bool navReachable(const NavField& nav, int cx, int cy) {
    return isInsideGrid(cx, cy) && nav.region[static_cast<std::size_t>(cellIndex(cx, cy))] != 0;
}

void settleNav(NavField& nav) {
    while (nav.searched < nav.reached) {
        searchOneCell(nav);
    }
}

bool navSettled(const NavField& nav) { return nav.searched >= nav.reached; }

bool nextWaypoint(NavField& nav, const Terrain& terrain, Vec2 p, float r, Vec2& target) {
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
