/*
 * Derives the quarter-step scale at which text is rasterised, and builds the string key that tells
 * cached text renders apart by font serial, text, colour, outline and scale.
 */
#include "engine/text_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace engine {

float textRenderScale(float letterboxWidth, float logicalWidth) {
    // The negated comparison also sends a NaN logical width to 1.
    if (!(logicalWidth > 0.0f) || !std::isfinite(letterboxWidth)) {
        return 1.0f;
    }
    // Example: a 1440-wide letterbox gives 1.5 × 4 = 6, ceil 6, so 1.5.
    const float scale = std::ceil(letterboxWidth / logicalWidth * 4.0f) * 0.25f;
    return std::clamp(scale, 1.0f, 8.0f);
}

std::string textCacheKey(uint64_t fontSerial, std::string_view text, Color color, int outline, float scale) {
    char tail[96];
    std::snprintf(tail, sizeof tail, "|%u,%u,%u,%u|%d|%g", unsigned{color.r}, unsigned{color.g},
                  unsigned{color.b}, unsigned{color.a}, outline, static_cast<double>(scale));
    std::string key = std::to_string(fontSerial);
    key += '|';
    key += text;
    key += tail;
    return key;
}

} // namespace engine
