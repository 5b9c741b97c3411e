/*
 * Builds a PNG of one window of a generated battlefield. It generates the terrain for (seed, map),
 * renders that biome's tile sheet at the requested scale and copies each cell's tile out of it. If
 * the matching building sheet exists on disk, it then paints each structure's frame over the
 * tiles, nearest last. A summary line goes to standard output before the canvas is written.
 */
#include "tools/assetgen/world/battlefield_sample.h"

#include "battle/sim/terrain.h"
#include "tools/assetgen/common/canvas.h"
#include "tools/assetgen/world/terrain_sheet.h"
#include "tools/assetgen/world/tile_catalog.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace assetgen::world {

bool writeBattlefieldSample(const std::filesystem::path& output, const std::filesystem::path& assets,
    std::uint32_t seed, int map, int left, int top, int columns, int rows, int scale) {
    brimvale::Terrain terrain;
    brimvale::generateTerrain(terrain, seed, map);
    // The biome comes from the terrain's own map index, wrapped into the four biomes.
    const int biome = terrain.mapIndex % 4;
    const auto sheet = renderTerrainSheet(biome, scale);
    const int cell = kTileSize * scale;
    Canvas canvas(columns * cell, rows * cell);
    cairo_t* cr = canvas.context();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int index = terrain.tileAt(left + column, top + row);
            // Cells whose tile index falls outside the sheet are skipped and left unpainted.
            if (index < 0 || index >= kTileCount) {
                continue;
            }
            const double dx = column * cell;
            const double dy = row * cell;
            cairo_save(cr);
            cairo_rectangle(cr, dx, dy, cell, cell);
            cairo_clip(cr);
            // The sheet is offset so that the cell for this index lands on (dx, dy). Tiles are
            // laid out row by row, kSheetColumns to a row, each cell pixels square. The clip keeps
            // the rest of the sheet out.
            cairo_set_source_surface(cr, sheet->surface(), dx - (index % kSheetColumns) * cell, dy - (index / kSheetColumns) * cell);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            cairo_paint(cr);
            cairo_restore(cr);
        }
    }
    // The upscaled prefix is used only at scale 2. Winter buildings are used only for biome 1;
    // every other biome uses the summer sheet.
    const std::string buildingSheet = std::string(scale == 2 ? "upscaled/" : "") + "buildings/"
        + (biome == 1 ? "winter" : "summer") + ".png";
    if (std::filesystem::exists(assets / buildingSheet)) {
        cairo_surface_t* buildings = loadPng(assets / buildingSheet);
        if (buildings != nullptr) {
            // Frames are square and as tall as the sheet, and frame k starts at x = k × side.
            const int side = cairo_image_surface_get_height(buildings);
            std::vector<brimvale::Structure> ordered = terrain.structures;
            // Sorting by footprint bottom paints nearer structures over farther ones; the stable
            // sort keeps generation order on ties.
            std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.y + a.h < b.y + b.h; });
            for (const brimvale::Structure& s : ordered) {
                // As the scene draws them: a square of 160 battlefield pixels, centred on the footprint,
                // its bottom 20 pixels below the footprint's bottom edge.
                const double cx = ((s.x - left) + s.w / 2.0) * kTileSize * scale;
                const double by = ((s.y - top) + s.h) * kTileSize * scale;
                const double size = 160.0 * scale;
                cairo_save(cr);
                // The frame's top sits 140/160 of its size above the footprint bottom, leaving 20
                // × scale below. At scale 2 a 320-pixel frame spans from by - 280 to by + 40.
                cairo_rectangle(cr, cx - size / 2, by - size * 140.0 / 160.0, size, size);
                cairo_clip(cr);
                cairo_translate(cr, cx - size / 2, by - size * 140.0 / 160.0);
                // The sheet's frame side is mapped onto size, so a sheet at any frame resolution
                // fills the same square.
                cairo_scale(cr, size / side, size / side);
                cairo_set_source_surface(cr, buildings, -s.kind * side, 0);
                cairo_paint(cr);
                cairo_restore(cr);
            }
            cairo_surface_destroy(buildings);
        }
    }
    std::printf("battlefield sample: map %d (biome %d), %zu buildings, start %d,%d\n", terrain.mapIndex, biome,
        terrain.structures.size(), terrain.startCell.x, terrain.startCell.y);
    // The result is only what writing the PNG reports; a missing or unreadable building sheet does
    // not fail the sample.
    return canvas.writePng(output);
}

} // namespace assetgen::world
