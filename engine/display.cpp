/*
 * Places the logical screen inside an output of any size and turns nanosecond time stamps into
 * frame and step durations, each capped so that a stall cannot become one huge update.
 */
#include "engine/display.h"

#include <algorithm>
#include <cstdint>

namespace engine {

Rect letterboxRect(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0) {
        return Rect{};
    }
    // The limiting axis takes the output size exactly, so no rounding leaves a sliver of bar on it.
    const int64_t widthByLogicalHeight = int64_t{outputWidth} * kLogicalHeight;
    const int64_t heightByLogicalWidth = int64_t{outputHeight} * kLogicalWidth;
    const double width = outputWidth;
    const double height = outputHeight;
    Rect rect;
    // Compares aspect ratios by cross-multiplying in 64 bits, with no division and no int
    // overflow. For 1920x1200, 1036800 <= 1152000 limits the width, giving 1920x1080 at y=60.
    if (widthByLogicalHeight <= heightByLogicalWidth) {
        rect.w = static_cast<float>(width);
        rect.h = static_cast<float>(width * kLogicalHeight / kLogicalWidth);
    } else {
        rect.w = static_cast<float>(height * kLogicalWidth / kLogicalHeight);
        rect.h = static_cast<float>(height);
    }
    rect.x = static_cast<float>((width - rect.w) * 0.5);
    rect.y = static_cast<float>((height - rect.h) * 0.5);
    return rect;
}

float frameDeltaSeconds(uint64_t previousNs, uint64_t nowNs) {
    // A clock that runs backwards yields 0 instead of wrapping the unsigned difference to a huge
    // value.
    const uint64_t elapsed = nowNs >= previousNs ? nowNs - previousNs : 0;
    const float seconds = static_cast<float>(static_cast<double>(elapsed) / 1e9);
    return std::min(kMaxFrameDelta, seconds);
}

float stepDelta(float frameDelta) {
    return frameDelta > kMaxStepDelta ? kMaxStepDelta : frameDelta;
}

}  // namespace engine
