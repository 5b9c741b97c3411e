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

// The circles inside the battlefield whose cells (cellsUnder) all lie within a range: those with
// x - r >= minX, x + r < maxX, and likewise in y. Equivalent because truncation is monotonic and scaling by
// the cell size is exact.
struct CircleBounds {
    float minX = 1.0f;
    float minY = 1.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;

    static CircleBounds of(const CellRange& cells) {
        const float size = static_cast<float>(kCellSize);
        return {static_cast<float>(cells.firstX) * size, static_cast<float>(cells.firstY) * size,
                static_cast<float>(cells.lastX + 1) * size, static_cast<float>(cells.lastY + 1) * size};
    }

    bool holds(Vec2 p, float r) const {
        return p.x - r >= minX && p.x + r < maxX && p.y - r >= minY && p.y + r < maxY;
    }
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

enum class CellsVerdict { NoneBlock, Apart, Touching };

// Whether any cell of the range blocks, and if so whether one lies within r of p.
template <PassMode Mode>
CellsVerdict examineCells(const Terrain& terrain, Vec2 p, float r, const CellRange& cells) {
    const float size = static_cast<float>(kCellSize);
    const float radiusSq = r * r;
    CellsVerdict verdict = CellsVerdict::NoneBlock;
    for (int cy = cells.firstY; cy <= cells.lastY; ++cy) {
        for (int cx = cells.firstX; cx <= cells.lastX; ++cx) {
            if (!blocksOnGrid<Mode>(terrain, cellIndex(cx, cy))) {
                continue;
            }
            const float left = static_cast<float>(cx) * size;
            const float top = static_cast<float>(cy) * size;
            const float dx = p.x - std::clamp(p.x, left, left + size);
            const float dy = p.y - std::clamp(p.y, top, top + size);
            if (dx * dx + dy * dy <= radiusSq) {
                return CellsVerdict::Touching;
            }
            verdict = CellsVerdict::Apart;
        }
    }
    return verdict;
}

template <PassMode Mode>
bool circleClear(const Terrain& terrain, Vec2 p, float r) {
    return isInsideBattlefield(p, r) && examineCells<Mode>(terrain, p, r, cellsUnder(p, r)) != CellsVerdict::Touching;
}

template <PassMode Mode>
bool segmentClear(const Terrain& terrain, Vec2 a, Vec2 b, float r) {
    // Every sample, the last one too, is a + span * k / n: in floats a + (b - a) may differ from b by an ulp,
    // and the sampled point is the one that counts. Testing both ends first keeps the sample count bounded by
    // the battlefield's size.
    const Vec2 span = b - a;
    const Vec2 end = a + span;
    if (!circleClear<Mode>(terrain, a, r) || !circleClear<Mode>(terrain, end, r)) {
        return false;
    }
    // Rounding is monotonic, so each sample lies between a and end on both axes: inside the battlefield like
    // the two ends. Neighbouring samples mostly share their cells; cells already found free of anything that
    // blocks need no second look.
    CircleBounds freeCells;
    const int samples = std::max(static_cast<int>(std::ceil(length(span) * 0.25f)), 1);
    for (int k = 1; k < samples; ++k) {
        const Vec2 point = a + span * (static_cast<float>(k) / static_cast<float>(samples));
        if (freeCells.holds(point, r)) {
            continue;
        }
        const CellRange cells = cellsUnder(point, r);
        switch (examineCells<Mode>(terrain, point, r, cells)) {
            case CellsVerdict::NoneBlock: freeCells = CircleBounds::of(cells); break;
            case CellsVerdict::Apart: break;
            case CellsVerdict::Touching: return false;
        }
    }
    return true;
}

}  // namespace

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

bool isSegmentClear(const Terrain& terrain, Vec2 a, Vec2 b, float r, PassMode mode) {
    switch (mode) {
        case PassMode::Ground: return segmentClear<PassMode::Ground>(terrain, a, b, r);
        case PassMode::Missile: return segmentClear<PassMode::Missile>(terrain, a, b, r);
        case PassMode::Air: return segmentClear<PassMode::Air>(terrain, a, b, r);
    }
    return false;
}

}  // namespace brimvale
