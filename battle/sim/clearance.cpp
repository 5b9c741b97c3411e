#include "battle/sim/clearance.h"

#include <algorithm>
#include <cmath>

namespace brimvale {

bool cellBlocks(const Terrain& terrain, int cx, int cy, PassMode mode) {
    if (!isInsideGrid(cx, cy)) {
        return true;
    }
    switch (mode) {
        case PassMode::Ground: return terrain.walkable[cellIndex(cx, cy)] == 0;
        case PassMode::Missile: {
            const CellClass cls = terrain.cellClass[cellIndex(cx, cy)];
            return cls == CellClass::Obstacle || cls == CellClass::Border;
        }
        case PassMode::Air: return terrain.cellClass[cellIndex(cx, cy)] == CellClass::Border;
    }
    return true;
}

bool isCircleClear(const Terrain& terrain, Vec2 p, float r, PassMode mode) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(r) || r < 0.0f) {
        return false;
    }
    if (p.x - r < 0.0f || p.y - r < 0.0f || p.x + r >= kBattlefieldSize || p.y + r >= kBattlefieldSize) {
        return false;
    }
    const float size = static_cast<float>(kCellSize);
    const int firstX = static_cast<int>(std::floor((p.x - r) / size));
    const int firstY = static_cast<int>(std::floor((p.y - r) / size));
    const int lastX = static_cast<int>(std::floor((p.x + r) / size));
    const int lastY = static_cast<int>(std::floor((p.y + r) / size));
    const float radiusSq = r * r;
    for (int cy = firstY; cy <= lastY; ++cy) {
        for (int cx = firstX; cx <= lastX; ++cx) {
            if (!cellBlocks(terrain, cx, cy, mode)) {
                continue;
            }
            const float left = static_cast<float>(cx) * size;
            const float top = static_cast<float>(cy) * size;
            const float dx = p.x - std::clamp(p.x, left, left + size);
            const float dy = p.y - std::clamp(p.y, top, top + size);
            if (dx * dx + dy * dy <= radiusSq) {
                return false;
            }
        }
    }
    return true;
}

bool isGroundClear(const Terrain& terrain, Vec2 p, float r) { return isCircleClear(terrain, p, r, PassMode::Ground); }

bool isSegmentClear(const Terrain& terrain, Vec2 a, Vec2 b, float r, PassMode mode) {
    // Every sample, the last one too, is a + span * k / n: in floats a + (b - a) may differ from b by an ulp,
    // and the sampled point is the one that counts. Testing both ends first keeps the sample count bounded by
    // the battlefield's size.
    const Vec2 span = b - a;
    if (!isCircleClear(terrain, a, r, mode) || !isCircleClear(terrain, a + span, r, mode)) {
        return false;
    }
    const int samples = std::max(static_cast<int>(std::ceil(length(span) * 0.25f)), 1);
    for (int k = 1; k < samples; ++k) {
        const Vec2 point = a + span * (static_cast<float>(k) / static_cast<float>(samples));
        if (!isCircleClear(terrain, point, r, mode)) {
            return false;
        }
    }
    return true;
}

}  // namespace brimvale
