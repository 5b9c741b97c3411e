#pragma once

#include "tools/assetgen/world/biome_look.h"
#include "tools/assetgen/world/tile_catalog.h"

#include <cairo.h>
#include <cstdint>

namespace assetgen::world {

// Draws what stands on a tile over its shaded ground: the props of detail tiles and the obstacle block
// pieces. The tile occupies (0, 0)–(32, 32) in user units. Props stay inside the tile; obstacle content
// that crosses a border is drawn identically by the neighbouring piece.
void drawTileDetails(cairo_t* cr, const BiomeLook& look, int biome, const TileRecipe& recipe, std::uint32_t tileSeed);

} // namespace assetgen::world
