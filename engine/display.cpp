#include "engine/display.h"

#include <algorithm>

namespace engine {

Rect letterboxRect(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0) {
        return Rect{};
    }
    const float width = static_cast<float>(outputWidth);
    const float height = static_cast<float>(outputHeight);
    const float scale = std::min(width / static_cast<float>(kLogicalWidth), height / static_cast<float>(kLogicalHeight));
    Rect rect;
    rect.w = static_cast<float>(kLogicalWidth) * scale;
    rect.h = static_cast<float>(kLogicalHeight) * scale;
    rect.x = (width - rect.w) * 0.5f;
    rect.y = (height - rect.h) * 0.5f;
    return rect;
}

float frameDeltaSeconds(uint64_t previousNs, uint64_t nowNs) {
    const uint64_t elapsed = nowNs >= previousNs ? nowNs - previousNs : 0;
    const float seconds = static_cast<float>(static_cast<double>(elapsed) / 1e9);
    return std::min(kMaxFrameDelta, seconds);
}

}  // namespace engine
