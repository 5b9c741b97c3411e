#pragma once

#include "engine/color.h"

#include <string>
#include <string_view>

namespace engine {

// Text is rasterised at the letterbox's magnification, taken up to the next quarter step and kept in [1, 8]:
// a 1000-pixel-wide letterbox over the 960-wide logical screen gives 1.25. A logical width of 0 or less (no
// logical presentation) gives 1.
float textRenderScale(float letterboxWidth, float logicalWidth);

// The text cache key: "<font address>|<text>|r,g,b,a|<outline>|<scale>", the scale written like %g
// (1, 1.25, 2).
std::string textCacheKey(const void* font, std::string_view text, Color color, int outline, float scale);

} // namespace engine
