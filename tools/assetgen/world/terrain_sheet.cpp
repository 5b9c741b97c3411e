/*
 * Renders a biome's terrain sheet onto one image surface in two passes. First every non-empty
 * tile's ground is written straight into the pixel buffer. Then cairo draws each tile's props or
 * obstacle piece on top, clipped to that tile. writeTerrainSheets renders the sheet at scale 1 and
 * 2 and saves the pair as PNGs.
 */
#include "tools/assetgen/world/terrain_sheet.h"

#include "tools/assetgen/world/biome_look.h"
#include "tools/assetgen/world/ground_shader.h"
#include "tools/assetgen/world/periodic_noise.h"
#include "tools/assetgen/world/tile_catalog.h"
#include "tools/assetgen/world/tile_details.h"

#include <string>

namespace assetgen::world {

// Scale multiplies every dimension: at scale 2 the canvas is 19 × 32 × 2 = 1216 by 20 × 32 × 2 =
// 1280 pixels.
std::unique_ptr<Canvas> renderTerrainSheet(int biome, int scale) {
    auto canvas = std::make_unique<Canvas>(kSheetColumns * kTileSize * scale, kSheetRows * kTileSize * scale);
    // An invalid canvas is returned without any drawing, so the caller still gets a non-null
    // pointer.
    if (!canvas->valid()) {
        return canvas;
    }
    const BiomeLook& look = biomeLook(biome);
    cairo_surface_t* surface = canvas->surface();
    // Cairo needs this flush before its pixels are touched directly. The mark_dirty after the loop
    // tells it they changed before cairo draws over them.
    cairo_surface_flush(surface);
    std::uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int index = 0; index < kTileCount; ++index) {
        const TileRecipe recipe = tileRecipe(index);
        if (recipe.kind == TileKind::Empty) {
            continue;
        }
        // Tile origin in device pixels: index 40 is column 40 % 19 = 2, row 40 / 19 = 2, so at
        // scale 2 its corner is (128, 128).
        const int x = (index % kSheetColumns) * kTileSize * scale;
        const int y = (index / kSheetColumns) * kTileSize * scale;
        shadeTile(data, stride, x, y, scale, look, biome, recipe, latticeHash(index, biome, 0x7E11u), 2);
    }
    cairo_surface_mark_dirty(surface);
    cairo_t* cr = canvas->context();
    // After this scale the detail pass works in base tile pixels, so the translation below leaves
    // scale out.
    cairo_scale(cr, scale, scale);
    for (int index = 0; index < kTileCount; ++index) {
        const TileRecipe recipe = tileRecipe(index);
        if (recipe.kind == TileKind::Empty) {
            continue;
        }
        cairo_save(cr);
        cairo_translate(cr, (index % kSheetColumns) * kTileSize, (index / kSheetColumns) * kTileSize);
        cairo_rectangle(cr, 0, 0, kTileSize, kTileSize);
        cairo_clip(cr);
        // The hash takes the same index and biome as the ground pass, with a different constant.
        drawTileDetails(cr, look, biome, recipe, latticeHash(index, biome, 0xDE7Au));
        cairo_restore(cr);
    }
    return canvas;
}

bool writeTerrainSheets(const std::filesystem::path& root, int biome) {
    const std::string relative = std::string("terrain/") + biomeLook(biome).name + ".png";
    // && skips the upscaled twin once the base sheet fails to write; each canvas is freed at the
    // end of its expression.
    return renderTerrainSheet(biome, 1)->writePng(root / relative)
        && renderTerrainSheet(biome, 2)->writePng(root / "upscaled" / relative);
}

} // namespace assetgen::world
