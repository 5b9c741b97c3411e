#include "battle/sim/clearance.h"

#include <algorithm>
#include <cmath>

namespace brimvale {
namespace {

// The circle tests run several million times a step in a full battle, so the hot paths below are written
// per pass mode and skip what the battlefield bounds already guarantee. They give exactly the answers of the
// plain definition: floor((x - r) / 32) over a circle inside the battlefield, with the same float operations
// for the distance to each cell.

// A power of two: multiplying by it rounds exactly as dividing by the cell size does.
constexpr float kInverseCellSize = 1.0f / static_cast<float>(kCellSize);

// Columns firstX..lastX and rows firstY..lastY of cells.
struct CellRange {
    int firstX = 0;
    int firstY = 0;
    int lastX = -1;
    int lastY = -1;
};

// Whether the circle lies inside the battlefield; false for non-finite input and a negative radius too, as
// every comparison with NaN fails and an infinity breaks one of the bounds.
bool isInsideBattlefield(Vec2 p, float r) {
    return r >= 0.0f && p.x - r >= 0.0f && p.y - r >= 0.0f && p.x + r < kBattlefieldSize &&
           p.y + r < kBattlefieldSize;
}

// The cells a circle inside the battlefield overlaps or touches. Its edges are then at 0 or beyond, where
// truncation is floor, and short of the far edge, so every cell is on the grid.
CellRange cellsUnder(Vec2 p, float r) {
    return {static_cast<int>((p.x - r) * kInverseCellSize), static_cast<int>((p.y - r) * kInverseCellSize),
            static_cast<int>((p.x + r) * kInverseCellSize), static_cast<int>((p.y + r) * kInverseCellSize)};
}

// cellBlocks for a cell on the grid, by its index.
template <PassMode Mode>
bool blocksOnGrid(const Terrain& terrain, int index) {
    if constexpr (Mode == PassMode::Ground) {
        return terrain.walkable[static_cast<std::size_t>(index)] == 0;
    } else if constexpr (Mode == PassMode::Missile) {
        const CellClass cls = terrain.cellClass[static_cast<std::size_t>(index)];
        return cls == CellClass::Obstacle || cls == CellClass::Border;
    } else {
        return terrain.cellClass[static_cast<std::size_t>(index)] == CellClass::Border;
    }
}

// True when no cell of a range on the grid blocks, as one look at the rings around its middle cell tells;
// false when that look cannot tell.
template <PassMode Mode>
bool ringsClearRange(const Terrain& terrain, const CellRange& cells) {
    const int middleX = (cells.firstX + cells.lastX) / 2;
    const int middleY = (cells.firstY + cells.lastY) / 2;
    // The middle is rounded down, so the range reaches no farther from it on the near sides than on the far.
    const int reach = std::max(cells.lastX - middleX, cells.lastY - middleY);
    const auto& rings = terrain.clearRings[static_cast<std::size_t>(Mode)];
    return static_cast<int>(rings[static_cast<std::size_t>(cellIndex(middleX, middleY))]) > reach;
}

// How many cells from (cx, cy) rightwards are known not to block: at least 1, the cell itself, which a caller
// looks at; the free rings around a cell reach as far to its right.
template <PassMode Mode>
int freeRun(const Terrain& terrain, int cx, int cy) {
    const int rings = terrain.clearRings[static_cast<std::size_t>(Mode)][static_cast<std::size_t>(cellIndex(cx, cy))];
    return std::max(rings, 1);
}

// Whether a cell of the range that blocks lies within r of p.
template <PassMode Mode>
bool touchesBlockingCell(const Terrain& terrain, Vec2 p, float r, const CellRange& cells) {
    if (ringsClearRange<Mode>(terrain, cells)) {
        return false;
    }
    const float size = static_cast<float>(kCellSize);
    const float radiusSq = r * r;
    for (int cy = cells.firstY; cy <= cells.lastY; ++cy) {
        for (int cx = cells.firstX; cx <= cells.lastX; cx += freeRun<Mode>(terrain, cx, cy)) {
            if (!blocksOnGrid<Mode>(terrain, cellIndex(cx, cy))) {
                continue;
            }
            const float left = static_cast<float>(cx) * size;
            const float top = static_cast<float>(cy) * size;
            const float dx = p.x - std::clamp(p.x, left, left + size);
            const float dy = p.y - std::clamp(p.y, top, top + size);
            if (dx * dx + dy * dy <= radiusSq) {
                return true;
            }
        }
    }
    return false;
}

template <PassMode Mode>
bool circleClear(const Terrain& terrain, Vec2 p, float r) {
    return isInsideBattlefield(p, r) && !touchesBlockingCell<Mode>(terrain, p, r, cellsUnder(p, r));
}

// Whether any cell of the range blocks.
template <PassMode Mode>
bool anyCellBlocks(const Terrain& terrain, const CellRange& cells) {
    if (ringsClearRange<Mode>(terrain, cells)) {
        return false;
    }
    for (int cy = cells.firstY; cy <= cells.lastY; ++cy) {
        for (int cx = cells.firstX; cx <= cells.lastX; cx += freeRun<Mode>(terrain, cx, cy)) {
            if (blocksOnGrid<Mode>(terrain, cellIndex(cx, cy))) {
                return true;
            }
        }
    }
    return false;
}

// The samples of a segment: a + span * k / count for k = 0..count.
struct SegmentSamples {
    Vec2 a;
    Vec2 span;
    int count = 1;

    Vec2 at(int k) const { return a + span * (static_cast<float>(k) / static_cast<float>(count)); }
};

// Whether the circles at samples first..last are all clear, for samples inside the battlefield. Each coordinate
// of the samples moves one way only as k grows (every rounding on the way is monotonic), so the cells of the
// samples in between lie within the box spanned by the cells of the first and the last: when nothing in the
// box blocks, the whole run is clear; otherwise its halves are looked at, down to single samples near
// whatever blocks.
template <PassMode Mode>
bool samplesClear(const Terrain& terrain, const SegmentSamples& samples, float r, int first, int last) {
    const Vec2 p = samples.at(first);
    if (first == last) {
        return !touchesBlockingCell<Mode>(terrain, p, r, cellsUnder(p, r));
    }
    const CellRange from = cellsUnder(p, r);
    const CellRange to = cellsUnder(samples.at(last), r);
    const CellRange box{std::min(from.firstX, to.firstX), std::min(from.firstY, to.firstY),
                        std::max(from.lastX, to.lastX), std::max(from.lastY, to.lastY)};
    if (!anyCellBlocks<Mode>(terrain, box)) {
        return true;
    }
    const int middle = first + (last - first) / 2;
    return samplesClear<Mode>(terrain, samples, r, first, middle) &&
           samplesClear<Mode>(terrain, samples, r, middle + 1, last);
}

template <PassMode Mode>
bool segmentClear(const Terrain& terrain, Vec2 a, Vec2 b, float r) {
    // Every sample, the last one too, is a + span * k / n: in floats a + (b - a) may differ from b by an ulp,
    // and the sampled point is the one that counts. Testing both ends first keeps the sample count bounded by
    // the battlefield's size, and as every sample lies between them on both axes, inside the battlefield.
    const Vec2 span = b - a;
    const Vec2 end = a + span;
    // Most segments cross open ground: when no cell of the box the two end circles span blocks, the ends are
    // clear and so is every sample between them, as the samples' cells lie in that box.
    if (isInsideBattlefield(a, r) && isInsideBattlefield(end, r)) {
        const CellRange from = cellsUnder(a, r);
        const CellRange to = cellsUnder(end, r);
        const CellRange box{std::min(from.firstX, to.firstX), std::min(from.firstY, to.firstY),
                            std::max(from.lastX, to.lastX), std::max(from.lastY, to.lastY)};
        if (!anyCellBlocks<Mode>(terrain, box)) {
            return true;
        }
    }
    if (!circleClear<Mode>(terrain, a, r) || !circleClear<Mode>(terrain, end, r)) {
        return false;
    }
    const SegmentSamples samples{a, span, std::max(static_cast<int>(std::ceil(length(span) * 0.25f)), 1)};
    return samples.count < 2 || samplesClear<Mode>(terrain, samples, r, 1, samples.count - 1);
}

// Chessboard distance from every cell to the nearest blocking cell, in two sweeps over the grid.
template <PassMode Mode>
void computeClearRings(const Terrain& terrain, std::vector<std::uint8_t>& rings) {
    rings.assign(static_cast<std::size_t>(kCellCount), 0);
    const auto at = [&rings](int cx, int cy) -> int {
        return isInsideGrid(cx, cy) ? rings[static_cast<std::size_t>(cellIndex(cx, cy))] : 0;
    };
    for (int cy = 0; cy < kGridCells; ++cy) {
        for (int cx = 0; cx < kGridCells; ++cx) {
            const int index = cellIndex(cx, cy);
            if (!blocksOnGrid<Mode>(terrain, index)) {
                const int nearest = std::min({at(cx - 1, cy), at(cx - 1, cy - 1), at(cx, cy - 1), at(cx + 1, cy - 1)});
                rings[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(nearest + 1);
            }
        }
    }
    for (int cy = kGridCells - 1; cy >= 0; --cy) {
        for (int cx = kGridCells - 1; cx >= 0; --cx) {
            const auto index = static_cast<std::size_t>(cellIndex(cx, cy));
            const int nearest = std::min({at(cx + 1, cy), at(cx + 1, cy + 1), at(cx, cy + 1), at(cx - 1, cy + 1)});
            rings[index] = static_cast<std::uint8_t>(std::min<int>(rings[index], nearest + 1));
        }
    }
}

}  // namespace

void refreshClearRings(Terrain& terrain) {
    computeClearRings<PassMode::Ground>(terrain, terrain.clearRings[static_cast<std::size_t>(PassMode::Ground)]);
    computeClearRings<PassMode::Missile>(terrain, terrain.clearRings[static_cast<std::size_t>(PassMode::Missile)]);
    computeClearRings<PassMode::Air>(terrain, terrain.clearRings[static_cast<std::size_t>(PassMode::Air)]);
}

bool cellBlocks(const Terrain& terrain, int cx, int cy, PassMode mode) {
    if (!isInsideGrid(cx, cy)) {
        return true;
    }
    switch (mode) {
        case PassMode::Ground: return blocksOnGrid<PassMode::Ground>(terrain, cellIndex(cx, cy));
        case PassMode::Missile: return blocksOnGrid<PassMode::Missile>(terrain, cellIndex(cx, cy));
        case PassMode::Air: return blocksOnGrid<PassMode::Air>(terrain, cellIndex(cx, cy));
    }
    return true;
}

bool isCircleClear(const Terrain& terrain, Vec2 p, float r, PassMode mode) {
    switch (mode) {
        case PassMode::Ground: return circleClear<PassMode::Ground>(terrain, p, r);
        case PassMode::Missile: return circleClear<PassMode::Missile>(terrain, p, r);
        case PassMode::Air: return circleClear<PassMode::Air>(terrain, p, r);
    }
    return false;
}

bool isGroundClear(const Terrain& terrain, Vec2 p, float r) { return circleClear<PassMode::Ground>(terrain, p, r); }

bool isBoxClear(const Terrain& terrain, Vec2 min, Vec2 max, PassMode mode) {
    // The box as the circle around its centre that reaches its corners on both axes would see it.
    if (!(min.x >= 0.0f && min.y >= 0.0f && max.x < kBattlefieldSize && max.y < kBattlefieldSize && min.x <= max.x &&
          min.y <= max.y)) {
        return false;
    }
    const CellRange cells{static_cast<int>(min.x * kInverseCellSize), static_cast<int>(min.y * kInverseCellSize),
                          static_cast<int>(max.x * kInverseCellSize), static_cast<int>(max.y * kInverseCellSize)};
    switch (mode) {
        case PassMode::Ground: return !anyCellBlocks<PassMode::Ground>(terrain, cells);
        case PassMode::Missile: return !anyCellBlocks<PassMode::Missile>(terrain, cells);
        case PassMode::Air: return !anyCellBlocks<PassMode::Air>(terrain, cells);
    }
    return false;
}

bool isSegmentClear(const Terrain& terrain, Vec2 a, Vec2 b, float r, PassMode mode) {
    switch (mode) {
        case PassMode::Ground: return segmentClear<PassMode::Ground>(terrain, a, b, r);
        case PassMode::Missile: return segmentClear<PassMode::Missile>(terrain, a, b, r);
        case PassMode::Air: return segmentClear<PassMode::Air>(terrain, a, b, r);
    }
    return false;
}

}  // namespace brimvale
