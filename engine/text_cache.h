#pragma once

#include "engine/color.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Text is rasterised at the letterbox's magnification, taken up to the next quarter step and kept in [1, 8]:
// a 1000-pixel-wide letterbox over the 960-wide logical screen gives 1.25. A logical width of 0 or less (no
// logical presentation) gives 1.
float textRenderScale(float letterboxWidth, float logicalWidth);

// The text cache key: "<font serial>|<text>|r,g,b,a|<outline>|<scale>", the scale written like %g
// (1, 1.25, 2). The serial, unlike an address, is never handed to another font.
std::string textCacheKey(uint64_t fontSerial, std::string_view text, Color color, int outline, float scale);

} // namespace engine
