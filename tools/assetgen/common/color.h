#pragma once

#include <cairo.h>
#include <cstdint>

namespace assetgen {

// A colour with components from 0 to 1, as Cairo takes them.
struct Rgba {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;
};

Rgba rgb(int red, int green, int blue, double alpha = 1.0);
Rgba hexColor(std::uint32_t rrggbb, double alpha = 1.0);
Rgba mix(Rgba from, Rgba to, double t);
Rgba lighten(Rgba color, double t);
Rgba darken(Rgba color, double t);
Rgba withAlpha(Rgba color, double alpha);
// Multiplies the colour components (not alpha) by a factor, clamped to 1.
Rgba scaled(Rgba color, double factor);
double luminance(Rgba color);

void setSource(cairo_t* cr, Rgba color);

} // namespace assetgen
