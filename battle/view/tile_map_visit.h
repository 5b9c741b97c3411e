/*
 * Clips the battlefield rectangle to the map's extent and walks only the rows and columns it
 * touches. For each drawable tile it computes the clipped part of the tile's atlas cell and where
 * that part lands on screen, then hands both to the caller. Battlefield and screen are related by
 * one scale per axis: screen size divided by area size.
 */
#pragma once

// The body of forEachVisibleTile (tile_map.h), kept apart so the header reads as an interface.

#include <algorithm>
#include <cmath>

namespace brimvale {

template <typename Draw>
void forEachVisibleTile(const TileMap& map, const TileAtlas& atlas, const engine::Rect& area,
                        const engine::Rect& screen, Draw&& draw) {
    // The size check keeps map.at from indexing past the vector when width and height disagree
    // with tiles.
    if (map.width <= 0 || map.height <= 0 || map.tiles.size() != static_cast<std::size_t>(map.width * map.height) ||
        !atlas.valid()) {
        return;
    }
    const float values[] = {area.x, area.y, area.w, area.h, screen.x, screen.y, screen.w, screen.h};
    // NaN and infinities are rejected here; the !(x > 0) tests below also reject NaN sizes.
    for (float value : values) {
        if (!std::isfinite(value)) {
            return;
        }
    }
    if (!(area.w > 0.0f) || !(area.h > 0.0f) || !(screen.w > 0.0f) || !(screen.h > 0.0f)) {
        return;
    }
    const float tile = TileAtlas::kTileSize;
    // The area is clamped to [0, map size × 32]; for a 10 x 8 map with area x from -16 to 144, x0
    // is 0 and x1 is 144.
    const float x0 = std::max(area.x, 0.0f);
    const float y0 = std::max(area.y, 0.0f);
    const float x1 = std::min(area.x + area.w, static_cast<float>(map.width) * tile);
    const float y1 = std::min(area.y + area.h, static_cast<float>(map.height) * tile);
    if (!(x1 > x0) || !(y1 > y0)) {
        return;
    }
    const float scaleX = screen.w / area.w;
    const float scaleY = screen.h / area.h;
    // Continuing the example, columns run from floor(0 / 32) = 0 to ceil(144 / 32) - 1 = 4, and
    // column 4 is clipped to 128..144.
    const int firstColumn = std::max(static_cast<int>(std::floor(x0 / tile)), 0);
    const int lastColumn = std::min(static_cast<int>(std::ceil(x1 / tile)) - 1, map.width - 1);
    const int firstRow = std::max(static_cast<int>(std::floor(y0 / tile)), 0);
    const int lastRow = std::min(static_cast<int>(std::ceil(y1 / tile)) - 1, map.height - 1);
    for (int row = firstRow; row <= lastRow; ++row) {
        const float cellTop = static_cast<float>(row) * tile;
        const float top = std::max(cellTop, y0);
        const float bottom = std::min(cellTop + tile, y1);
        if (!(bottom > top)) {
            continue;
        }
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const std::int32_t index = map.at(column, row);
            // Cells holding -1 or an index outside the atlas are skipped without error.
            if (index == -1 || !atlas.validIndex(index)) {
                continue;
            }
            const float cellLeft = static_cast<float>(column) * tile;
            const float left = std::max(cellLeft, x0);
            const float right = std::min(cellLeft + tile, x1);
            if (!(right > left)) {
                continue;
            }
            const engine::Rect cell = atlas.source(index);
            // u and v are texture pixels per battlefield pixel: 1 on the base sheet and 2 on the
            // upscaled twin, so a half-clipped tile takes half of its cell on either sheet.
            const float u = cell.w / tile;
            const float v = cell.h / tile;
            const engine::Rect source{cell.x + (left - cellLeft) * u, cell.y + (top - cellTop) * v, (right - left) * u,
                                      (bottom - top) * v};
            // Example: area x -16 and width 160 drawn onto a 320-wide screen gives scaleX 2, so
            // the part from 128 to 144 lands at screen.x + 288 with width 32.
            const engine::Rect destination{screen.x + (left - area.x) * scaleX, screen.y + (top - area.y) * scaleY,
                                           (right - left) * scaleX, (bottom - top) * scaleY};
            draw(TileDraw{index, source, destination});
        }
    }
}

}  // namespace brimvale
