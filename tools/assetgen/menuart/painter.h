#pragma once

#include "tools/assetgen/common/color.h"

#include <cairo.h>
#include <cstdint>
#include <functional>
#include <vector>

namespace assetgen::menuart {

inline constexpr int kArtWidth = 1920;
inline constexpr int kArtHeight = 1080;

struct Stop {
    double at;
    Rgba color;
};

// A vertical gradient over the rectangle.
void verticalGradient(cairo_t* cr, double x, double y, double w, double h, const std::vector<Stop>& stops);
// A radial light: colour at the centre fading to nothing at the radius, drawn with the given operator.
void softLight(cairo_t* cr, double x, double y, double radius, Rgba color, cairo_operator_t op = CAIRO_OPERATOR_OVER);
// The closed outline of the ground below a height profile sampled every pixel across the picture, as the
// current path, ready to fill.
void groundPath(cairo_t* cr, const std::vector<double>& heights);
// A ridge line across the picture filled down to the bottom: base height, roughness amplitude, feature
// width in pixels. Returns the ridge heights sampled every pixel so figures can stand on it.
std::vector<double> fillRidge(cairo_t* cr, double base, double amplitude, double feature, std::uint64_t seed, Rgba color,
    Rgba bottomColor);
// Many soft translucent dabs over a region, giving flat fills the texture of paint.
void brushDabs(cairo_t* cr, double x, double y, double w, double h, int count, const std::vector<Rgba>& palette,
    double size, double alpha, std::uint64_t seed);
// Grass blades along a ridge line, darker in front.
void grassAlong(cairo_t* cr, const std::vector<double>& ridge, double from, double to, Rgba color, double height,
    std::uint64_t seed);
// A flag on a pole whose foot is at (x, y), cloth blowing to the right, `wave` shifting its folds.
void banner(cairo_t* cr, double x, double y, double pole, double cloth, Rgba color, Rgba emblem, double wave, bool torn);
// Draws `body` as a figure, then lights the edges facing (dx, dy) in the light colour: the rim light of a
// figure against a bright sky.
void rimLit(cairo_t* cr, Rgba light, double dx, double dy, const std::function<void()>& body);
// A flock of small birds in V shapes.
void birds(cairo_t* cr, double x, double y, double spread, int count, Rgba color, std::uint64_t seed);
// Painted film grain and a dark vignette over the whole picture.
void finish(cairo_t* cr, double vignette, std::uint64_t seed);

} // namespace assetgen::menuart
