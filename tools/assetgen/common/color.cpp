/*
 * Builds and adjusts Cairo colours. Integer 0–255 channels or packed 0xRRGGBB values become 0–1
 * components, and mix interpolates all four channels linearly. Lighten and darken are mixes toward
 * white or black, and setSource hands the result to a context.
 */
#include "tools/assetgen/common/color.h"

#include <algorithm>

namespace assetgen {

Rgba rgb(int red, int green, int blue, double alpha) {
    // Inputs are not clamped, so channels outside 0–255 give components outside 0–1.
    return {red / 255.0, green / 255.0, blue / 255.0, alpha};
}

Rgba hexColor(std::uint32_t rrggbb, double alpha) {
    // Example: 0x3366CC splits into 0x33 = 51, 0x66 = 102 and 0xCC = 204, giving about (0.2, 0.4,
    // 0.8).
    return rgb(static_cast<int>((rrggbb >> 16) & 0xFF), static_cast<int>((rrggbb >> 8) & 0xFF),
        static_cast<int>(rrggbb & 0xFF), alpha);
}

Rgba mix(Rgba from, Rgba to, double t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
        from.a + (to.a - from.a) * t};
}

Rgba lighten(Rgba color, double t) {
    // The target keeps the colour's own alpha, so only RGB moves toward white; t 0.5 turns (0.2,
    // 0.4, 0.6) into (0.6, 0.7, 0.8).
    return mix(color, {1.0, 1.0, 1.0, color.a}, t);
}

Rgba darken(Rgba color, double t) {
    return mix(color, {0.0, 0.0, 0.0, color.a}, t);
}

Rgba withAlpha(Rgba color, double alpha) {
    color.a = alpha;
    return color;
}

Rgba scaled(Rgba color, double factor) {
    return {std::clamp(color.r * factor, 0.0, 1.0), std::clamp(color.g * factor, 0.0, 1.0),
        std::clamp(color.b * factor, 0.0, 1.0), color.a};
}

double luminance(Rgba color) {
    return 0.2126 * color.r + 0.7152 * color.g + 0.0722 * color.b;
}

void setSource(cairo_t* cr, Rgba color) {
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
}

} // namespace assetgen
