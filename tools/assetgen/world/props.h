#pragma once

#include "tools/assetgen/common/color.h"

#include <cairo.h>

namespace assetgen::world {

// Small ground props shared by the tile details and the map previews, drawn centred at (x, y) in the
// current user units.
void drawStone(cairo_t* cr, double x, double y, double r, Rgba color);
void drawTuft(cairo_t* cr, double x, double y, double size, Rgba dark, Rgba light);
void drawFlowers(cairo_t* cr, double x, double y, double spread, Rgba petal, Rgba stem, unsigned seed);
void drawBush(cairo_t* cr, double x, double y, double r, Rgba dark, Rgba mid, Rgba light);
void drawMushrooms(cairo_t* cr, double x, double y, Rgba cap, unsigned seed);
void drawPuddle(cairo_t* cr, double x, double y, double rx, double ry, Rgba water, Rgba rim);
void drawBones(cairo_t* cr, double x, double y, double angle, Rgba bone);
void drawSkull(cairo_t* cr, double x, double y, double r, Rgba bone);
void drawReeds(cairo_t* cr, double x, double y, double height, Rgba stem, Rgba head);
void drawTwig(cairo_t* cr, double x, double y, double length, double angle, Rgba wood);
void drawPawPrints(cairo_t* cr, double x, double y, Rgba shade);
void drawSwordInGround(cairo_t* cr, double x, double y);

} // namespace assetgen::world
