/*
 * Maps each terrain sheet index to a TileRecipe through fixed index tables. Contiguous ranges give
 * the plain, detail and water tiles, and lookup tables give the dirt and water edge tiles and the
 * nine obstacle pieces. The tables are also exposed on their own, so a caller can go from a corner
 * mask or piece position to its index.
 */
#include "tools/assetgen/world/tile_catalog.h"

#include <array>

namespace assetgen::world {

namespace {

// Entry mask - 1 holds the tile for corner mask 1 to 14; masks 0 and 15 have no entry.
constexpr std::array<int, 14> kDirtEdgeTiles = {270, 272, 274, 285, 287, 289, 292, 277, 279, 282, 284, 293, 296, 298};
constexpr std::array<int, 14> kWaterEdgeTiles = {206, 208, 210, 221, 237, 224, 228, 213, 215, 236, 219, 229, 233, 234};
// Rows top, between, bottom; columns left, between, right.
constexpr int kObstaclePieces[3][3] = {{104, 106, 107}, {103, 125, 109}, {102, 124, 110}};

} // namespace

// mask must be 1 to 14; any other value indexes outside the table.
int dirtEdgeTile(int mask) {
    return kDirtEdgeTiles[mask - 1];
}

int waterEdgeTile(int mask) {
    return kWaterEdgeTiles[mask - 1];
}

// Indexed row first: obstacleTile(0, 2) is the bottom-left piece, 102.
int obstacleTile(int column, int row) {
    return kObstaclePieces[row][column];
}

// An index found in no range or table keeps the default Empty kind, which renderTerrainSheet
// skips.
TileRecipe tileRecipe(int index) {
    TileRecipe recipe;
    if (index == 356 || index == 357) {
        recipe.kind = TileKind::Ground;
        recipe.variant = index - 356;
    } else if (index >= 358 && index <= 363) {
        recipe.kind = TileKind::GroundDetail;
        recipe.variant = index - 358;
    } else if (index >= 334 && index <= 336) {
        recipe.kind = TileKind::Dirt;
        recipe.variant = index - 334;
    } else if (index >= 337 && index <= 341) {
        recipe.kind = TileKind::DirtDetail;
        recipe.variant = index - 337;
    } else if (index >= 328 && index <= 330) {
        recipe.kind = TileKind::Water;
        recipe.variant = index - 328;
    }
    // Every mask and piece is tested with no early return, but no index appears twice across the
    // ranges and tables, so at most one assignment applies. Example: 272 is the second dirt entry
    // and yields DirtEdge with mask 2; mask-based kinds keep variant 0.
    for (int mask = 1; mask <= 14; ++mask) {
        if (index == dirtEdgeTile(mask)) {
            recipe.kind = TileKind::DirtEdge;
            recipe.mask = mask;
        } else if (index == waterEdgeTile(mask)) {
            recipe.kind = TileKind::WaterEdge;
            recipe.mask = mask;
        }
    }
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (index == obstacleTile(column, row)) {
                recipe.kind = TileKind::Obstacle;
                recipe.pieceColumn = column;
                recipe.pieceRow = row;
            }
        }
    }
    return recipe;
}

} // namespace assetgen::world
