#pragma once

#include "tools/assetgen/common/color.h"
#include "tools/assetgen/world/biome_look.h"
#include "tools/assetgen/world/tile_catalog.h"

#include <cstdint>

namespace assetgen::world {

// The colour of one point of a tile's ground, u and v in tile pixels (0 to 32). Everything that reaches a
// tile border is periodic over the tile (a stretched input must stretch by whole periods), each tile's own
// marks fade out before its border, and the dirt and water boundaries are level lines of a field that on
// each border depends only on that border's two corners, so any arrangement the generator makes is
// seamless.
Rgba groundColour(const BiomeLook& look, int biome, const TileRecipe& recipe, double u, double v, std::uint32_t tileSeed);

// Fills a tile of 32 × scale pixels at (x, y) of an ARGB32 image with the shaded ground, averaging
// `samples` × `samples` points per pixel.
void shadeTile(std::uint8_t* data, int stride, int x, int y, int scale, const BiomeLook& look, int biome,
    const TileRecipe& recipe, std::uint32_t tileSeed, int samples);

// Packs a colour as an opaque ARGB32 pixel.
std::uint32_t packOpaque(Rgba color);

} // namespace assetgen::world
