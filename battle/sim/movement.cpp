#include "battle/sim/movement.h"

#include <algorithm>
#include <cmath>

namespace brimvale {
namespace {

constexpr float kMaxSubStep = 3.0f;
// Far more than any move across the battlefield needs; keeps an absurd delta from looping for ages.
constexpr int kMaxSubSteps = 8192;

}  // namespace

float moveWithCollision(const Terrain& terrain, Vec2& position, Vec2 delta, float r, PassMode mode) {
    if (!isFinite(delta) || !isFinite(position)) {
        return 0.0f;
    }
    // Standing still (an idle critter, a hero without input): the one sub-step would add zero to each
    // coordinate, which leaves any coordinate but a zero as it is, and cover no distance.
    if (delta.x == 0.0f && delta.y == 0.0f && position.x != 0.0f && position.y != 0.0f) {
        return 0.0f;
    }
    const float total = std::ceil(length(delta) / kMaxSubStep);
    const int subSteps =
        std::clamp(static_cast<int>(std::min(total, static_cast<float>(kMaxSubSteps))), 1, kMaxSubSteps);
    const Vec2 step = delta / static_cast<float>(subSteps);
    float moved = 0.0f;
    for (int i = 0; i < subSteps; ++i) {
        const Vec2 before = position;
        if (isCircleClear(terrain, {position.x + step.x, position.y}, r, mode)) {
            position.x += step.x;
        }
        if (isCircleClear(terrain, {position.x, position.y + step.y}, r, mode)) {
            position.y += step.y;
        }
        moved += distance(before, position);
    }
    return moved;
}

}  // namespace brimvale
