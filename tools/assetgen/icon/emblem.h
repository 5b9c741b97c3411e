#pragma once

#include <cairo.h>

namespace assetgen::icon {

// The pixel sizes of the icon theme folders (hicolor/NxN/apps) the icon is drawn for.
inline constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

// Draws the emblem filling a `size` × `size` pixel image: a blue shield bearing the footman's helmet, with his
// sword behind it. Small sizes leave out the fine details and thicken the outlines so that it stays legible.
void drawEmblem(cairo_t* cr, int size);

} // namespace assetgen::icon
