/*
 * Sizes a tile map and draws it by passing each tile that forEachVisibleTile yields to the
 * facade's texture draw.
 */
#include "battle/view/tile_map.h"

#include "engine/graphics.h"

namespace brimvale {

void TileMap::create(std::int32_t columns, std::int32_t rows, std::int32_t fill) {
    width = columns;
    height = rows;
    // Every cell is overwritten with fill, so earlier contents are lost.
    tiles.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), fill);
}

void drawTileMap(engine::Graphics& graphics, const TileMap& map, const TileAtlas& atlas, const engine::Rect& area,
                 const engine::Rect& screen) {
    forEachVisibleTile(map, atlas, area, screen, [&](const TileDraw& tile) {
        // The visitor returns before any callback when the atlas has no texture, so this
        // dereference only sees a loaded one.
        graphics.drawTexture(*atlas.texture, tile.source, tile.destination);
    });
}

}  // namespace brimvale
