/*
 * Draws a small square preview image per map number. Each map's terrain is generated with a fixed
 * seed, and every cell is filled from a shrunken copy of the matching tile in its biome's terrain
 * sheet. Buildings, a start star and a frame are then painted on top. writeMapPreviews renders a
 * biome's sheet only when some map in the range needs it, and shares the reduced tiles across all
 * maps whose number modulo 4 equals that biome. Raw pixel memory is read and written directly, so
 * each surface is flushed before that and marked dirty before Cairo draws on it again.
 */
#include "tools/assetgen/world/world_art.h"

#include "battle/sim/terrain.h"
#include "tools/assetgen/common/canvas.h"
#include "tools/assetgen/common/color.h"
#include "tools/assetgen/common/shapes.h"
#include "tools/assetgen/world/biome_look.h"
#include "tools/assetgen/world/terrain_sheet.h"
#include "tools/assetgen/world/tile_catalog.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace assetgen::world {

namespace {

// Every preview shows the same detailing of its layout, so the card matches what most battles look like.
constexpr std::uint32_t kPreviewSeed = 2024;
// Integer division gives the number of preview pixels per grid cell along each side.
constexpr int kPixelsPerCell = kMapPreviewSide / brimvale::kGridCells;

// Each tile of a sheet reduced to kPixelsPerCell × kPixelsPerCell averaged colours.
using ReducedTile = std::array<Rgba, kPixelsPerCell * kPixelsPerCell>;

// Averages each block of sheet pixels into one colour, turning a kTileSize tile into
// kPixelsPerCell × kPixelsPerCell colours. Tiles are read row by row from a sheet kSheetColumns
// tiles wide. Pixels are read as 32-bit words with red in bits 16–23, green in 8–15 and blue in
// 0–7. Alpha is ignored, and every result is opaque. The sheet must already be flushed.
std::vector<ReducedTile> reduceSheet(cairo_surface_t* sheet) {
    std::vector<ReducedTile> tiles(kTileCount);
    const std::uint8_t* data = cairo_image_surface_get_data(sheet);
    const int stride = cairo_image_surface_get_stride(sheet);
    // If kTileSize is not a multiple of kPixelsPerCell, the leftover pixels at each tile's right
    // and bottom edges are left out of every average.
    const int block = kTileSize / kPixelsPerCell;
    for (int index = 0; index < kTileCount; ++index) {
        // For example, if the sheet were 8 tiles wide, tile 10 would start at tile column 2, tile
        // row 1.
        const int x0 = (index % kSheetColumns) * kTileSize;
        const int y0 = (index / kSheetColumns) * kTileSize;
        for (int q = 0; q < kPixelsPerCell * kPixelsPerCell; ++q) {
            double r = 0, g = 0, b = 0;
            const int bx = x0 + (q % kPixelsPerCell) * block;
            const int by = y0 + (q / kPixelsPerCell) * block;
            for (int y = by; y < by + block; ++y) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
                for (int x = bx; x < bx + block; ++x) {
                    r += (row[x] >> 16) & 0xFF;
                    g += (row[x] >> 8) & 0xFF;
                    b += row[x] & 0xFF;
                }
            }
            // Dividing by both the block's pixel count and 255 turns the channel sums into
            // averages between 0 and 1.
            const double n = 255.0 * block * block;
            tiles[index][q] = {r / n, g / n, b / n, 1.0};
        }
    }
    return tiles;
}

// Each structure becomes a box over its cells. An offset translucent shadow comes first, then a
// roof over the top 55% (pale when winter, red otherwise), a wall over the rest, and a dark
// outline.
void drawStructures(cairo_t* cr, const brimvale::Terrain& terrain, bool winter) {
    const double c = kPixelsPerCell;
    for (const brimvale::Structure& s : terrain.structures) {
        const double x = s.x * c, y = s.y * c, w = s.w * c, h = s.h * c;
        cairo_rectangle(cr, x + 1.5, y + 1.5, w, h);
        setSource(cr, rgb(0, 0, 0, 0.35));
        cairo_fill(cr);
        cairo_rectangle(cr, x, y, w, h * 0.55);
        setSource(cr, winter ? rgb(236, 242, 250) : rgb(178, 78, 54));
        cairo_fill(cr);
        cairo_rectangle(cr, x, y + h * 0.55, w, h * 0.45);
        setSource(cr, rgb(206, 188, 150));
        cairo_fill(cr);
        cairo_rectangle(cr, x, y, w, h);
        setSource(cr, rgb(40, 26, 20));
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
}

// Ten vertices alternate between radius 7 and radius 3, starting straight up and stepping 36
// degrees. This makes a five-pointed star centred in the start cell.
void drawStartMarker(cairo_t* cr, const brimvale::Terrain& terrain) {
    const double x = (terrain.startCell.x + 0.5) * kPixelsPerCell;
    const double y = (terrain.startCell.y + 0.5) * kPixelsPerCell;
    glow(cr, x, y, 16, rgb(255, 226, 150, 0.5));
    cairo_new_path(cr);
    for (int k = 0; k < 10; ++k) {
        const double a = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
        const double r = (k % 2 == 0) ? 7.0 : 3.0;
        cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
    }
    cairo_close_path(cr);
    setSource(cr, rgb(246, 212, 116));
    cairo_fill_preserve(cr);
    setSource(cr, rgb(70, 44, 20));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

// A soft darkening towards the edges and a thin frame in the biome's colours.
void frame(cairo_t* cr, const BiomeLook& look) {
    const double side = kMapPreviewSide;
    // The shade is clear out to 30% of the side from the centre and reaches 45% black at 75%, so
    // only the edges and corners darken.
    cairo_pattern_t* shade = cairo_pattern_create_radial(side / 2, side / 2, side * 0.3, side / 2, side / 2, side * 0.75);
    cairo_pattern_add_color_stop_rgba(shade, 0.0, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(shade, 1.0, 0, 0, 0, 0.45);
    cairo_rectangle(cr, 0, 0, side, side);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    // A 6-wide stroke on a rectangle inset by 3 covers exactly the outer 6 pixels. The thin gold
    // line sits just inside it.
    cairo_rectangle(cr, 3, 3, side - 6, side - 6);
    setSource(cr, darken(look.dirtDark, 0.5));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_rectangle(cr, 6.5, 6.5, side - 13, side - 13);
    setSource(cr, rgb(224, 189, 112, 0.85));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Generates the map's terrain with the fixed preview seed, then writes every canvas pixel directly
// from the reduced tiles before the Cairo overlays.
bool writePreview(const std::filesystem::path& root, int map, const std::vector<ReducedTile>& tiles) {
    brimvale::Terrain terrain;
    brimvale::generateTerrain(terrain, kPreviewSeed, map);
    const int biome = map % 4;
    Canvas canvas(kMapPreviewSide, kMapPreviewSide);
    cairo_surface_t* surface = canvas.surface();
    cairo_surface_flush(surface);
    std::uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Roads, water and woods stand out more at this size when the colours are pushed apart from their mean.
    std::vector<Rgba> colours(static_cast<std::size_t>(kMapPreviewSide) * kMapPreviewSide);
    Rgba mean{0, 0, 0, 1};
    for (int y = 0; y < kMapPreviewSide; ++y) {
        for (int x = 0; x < kMapPreviewSide; ++x) {
            // Each pixel finds its cell and its position inside that cell's reduced tile. Tile
            // indices outside the sheet fall back to near-black.
            const int index = terrain.tileAt(x / kPixelsPerCell, y / kPixelsPerCell);
            Rgba c = rgb(20, 20, 20);
            if (index >= 0 && index < kTileCount) {
                c = tiles[index][(y % kPixelsPerCell) * kPixelsPerCell + x % kPixelsPerCell];
            }
            colours[static_cast<std::size_t>(y) * kMapPreviewSide + x] = c;
            mean.r += c.r;
            mean.g += c.g;
            mean.b += c.b;
        }
    }
    const double count = static_cast<double>(colours.size());
    mean = {mean.r / count, mean.g / count, mean.b / count, 1.0};
    // Each channel moves 1.45 times as far from the image mean. For example, a mean of 0.4 and a
    // value of 0.6 give 0.4 + 0.2 × 1.45 = 0.69. The result is clamped to 0–1 before being packed
    // into a byte.
    constexpr double kContrast = 1.45;
    for (int y = 0; y < kMapPreviewSide; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < kMapPreviewSide; ++x) {
            Rgba c = colours[static_cast<std::size_t>(y) * kMapPreviewSide + x];
            c = {mean.r + (c.r - mean.r) * kContrast, mean.g + (c.g - mean.g) * kContrast,
                mean.b + (c.b - mean.b) * kContrast, 1.0};
            auto channel = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
            row[x] = 0xFF000000u | (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
        }
    }
    // Tells Cairo the pixel memory changed behind its back, so the overlays drawn next are
    // composed on the new pixels.
    cairo_surface_mark_dirty(surface);
    cairo_t* cr = canvas.context();
    // Biome 1 gets the pale roofs.
    drawStructures(cr, terrain, biome == 1);
    drawStartMarker(cr, terrain);
    frame(cr, biomeLook(biome));
    return canvas.writePng(root / "ui/maps" / (std::to_string(map) + ".png"));
}

} // namespace

// Covers maps firstMap through lastMap inclusive. A failed preview makes the result false but does
// not stop the others.
bool writeMapPreviews(const std::filesystem::path& root, int firstMap, int lastMap) {
    bool ok = true;
    for (int biome = 0; biome < kBiomeCount; ++biome) {
        bool needed = false;
        for (int map = firstMap; map <= lastMap; ++map) {
            needed = needed || map % 4 == biome;
        }
        if (!needed) {
            continue;
        }
        const auto sheet = renderTerrainSheet(biome, 1);
        // Flushed so that reduceSheet reads finished pixels.
        cairo_surface_flush(sheet->surface());
        const std::vector<ReducedTile> tiles = reduceSheet(sheet->surface());
        for (int map = firstMap; map <= lastMap; ++map) {
            if (map % 4 == biome) {
                // writePreview comes before "&& ok", so an earlier failure never short-circuits
                // the later maps.
                ok = writePreview(root, map, tiles) && ok;
            }
        }
    }
    return ok;
}

} // namespace assetgen::world
