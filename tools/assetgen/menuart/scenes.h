#pragma once

#include <cairo.h>

namespace assetgen::menuart {

// The full-screen illustrations, each drawn onto a 1920 × 1080 canvas.
void drawTitleScene(cairo_t* cr);   // a footman on a hill at dusk, with banners
void drawVictoryScene(cairo_t* cr); // the footman raising his sword over the won field
void drawDefeatScene(cairo_t* cr);  // the fallen hero's sword, helm and shield on a burning field

} // namespace assetgen::menuart
