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
    // A move no longer than a sub-step (most moves of a step) is one: its length, the square root of at most 9
    // rounded, is at most 3, so ceil(length / 3) is 0 or 1; and delta / 1 is delta.
    int subSteps = 1;
    Vec2 step = delta;
    if (!(exactLengthSquared(delta) <= static_cast<double>(kMaxSubStep * kMaxSubStep))) {
        const float total = std::ceil(length(delta) / kMaxSubStep);
        subSteps = std::clamp(static_cast<int>(std::min(total, static_cast<float>(kMaxSubSteps))), 1, kMaxSubSteps);
        step = delta / static_cast<float>(subSteps);
    }
    float moved = 0.0f;
    // On open ground no sub-step can be blocked: every circle of the move lies in the box around its start and
    // its end (a pixel wider for the rounding of the sums), and when nothing in the box blocks, each test would
    // pass. The sub-steps then only add up, exactly as they would after passing.
    const Vec2 reach{r + 1.0f, r + 1.0f};
    const Vec2 end = position + delta;
    const Vec2 low{std::min(position.x, end.x), std::min(position.y, end.y)};
    const Vec2 high{std::max(position.x, end.x), std::max(position.y, end.y)};
    if (r >= 0.0f && isBoxClear(terrain, low - reach, high + reach, mode)) {
        for (int i = 0; i < subSteps; ++i) {
            const Vec2 before = position;
            position.x += step.x;
            position.y += step.y;
            moved += distance(before, position);
        }
        return moved;
    }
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
