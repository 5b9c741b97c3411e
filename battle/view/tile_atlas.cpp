/*
 * Maps a tile number to its cell rectangle in an atlas texture, sizing cells from the texture's
 * pixel size.
 */
#include "battle/view/tile_atlas.h"

namespace brimvale {

engine::Rect tileSource(std::int32_t tile, int textureWidth, int textureHeight) {
    const float cellW = static_cast<float>(textureWidth) / static_cast<float>(TileAtlas::kColumns);
    const float cellH = static_cast<float>(textureHeight) / static_cast<float>(TileAtlas::kRows);
    // Example: tile 20 in a 608 x 640 sheet is column 1, row 1, giving {32, 32, 32, 32}; in the
    // 1216 x 1280 twin it gives {64, 64, 64, 64}.
    return engine::Rect{static_cast<float>(tile % TileAtlas::kColumns) * cellW,
                        static_cast<float>(tile / TileAtlas::kColumns) * cellH, cellW, cellH};
}

engine::Rect TileAtlas::source(std::int32_t tile) const {
    return texture == nullptr ? engine::Rect{} : tileSource(tile, texture->pixelWidth(), texture->pixelHeight());
}

}  // namespace brimvale
