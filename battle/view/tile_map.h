#pragma once

#include <cstdint>
#include <vector>

#include "battle/view/tile_atlas.h"
#include "engine/graphics_types.h"

namespace engine {
class Graphics;
}

namespace brimvale {

// One atlas tile index per battlefield cell, row-major; -1 draws nothing.
struct TileMap {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::int32_t> tiles;

    void create(std::int32_t columns, std::int32_t rows, std::int32_t fill);
    std::int32_t at(std::int32_t x, std::int32_t y) const { return tiles[static_cast<std::size_t>(y * width + x)]; }
    void set(std::int32_t x, std::int32_t y, std::int32_t tile) { tiles[static_cast<std::size_t>(y * width + x)] = tile; }
};

// One tile of a drawn map: its atlas source and where it lands on the screen.
struct TileDraw {
    std::int32_t tile = 0;
    engine::Rect source;
    engine::Rect destination;
};

// Calls `draw` for every visible cell of `map` when the battlefield rectangle `area` is drawn onto the
// screen rectangle `screen`, row by row, left to right: the part of each tile inside the area, taken
// proportionally from its atlas cell. Nothing for an invalid map or atlas, a coordinate that is not finite
// or a size that is not positive.
template <typename Draw>
void forEachVisibleTile(const TileMap& map, const TileAtlas& atlas, const engine::Rect& area,
                        const engine::Rect& screen, Draw&& draw);

void drawTileMap(engine::Graphics& graphics, const TileMap& map, const TileAtlas& atlas, const engine::Rect& area,
                 const engine::Rect& screen);

}  // namespace brimvale

#include "battle/view/tile_map_visit.h"
