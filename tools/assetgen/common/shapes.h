#pragma once

#include "tools/assetgen/common/color.h"

#include <cairo.h>
#include <functional>

namespace assetgen {

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
// Fills the current path and strokes it with the outline colour; the path is consumed.
void fillAndStroke(cairo_t* cr, Rgba fill, Rgba outline, double lineWidth);
// A radial glow: colour at the centre fading to transparent at the radius, added onto what is below.
void glow(cairo_t* cr, double cx, double cy, double radius, Rgba color);

// Draws `body` into a layer, then composites it with a solid outline of `width` (user units) around its
// silhouette, which keeps small figures readable on any ground.
void drawOutlined(cairo_t* cr, Rgba outline, double width, const std::function<void()>& body);

} // namespace assetgen
