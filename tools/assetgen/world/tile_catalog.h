#pragma once

namespace assetgen::world {

inline constexpr int kTileSize = 32;
inline constexpr int kSheetColumns = 19;
inline constexpr int kSheetRows = 20;
inline constexpr int kTileCount = kSheetColumns * kSheetRows;

enum class TileKind { Empty, Ground, GroundDetail, Dirt, DirtDetail, DirtEdge, Water, WaterEdge, Obstacle };

// What one index of a terrain sheet shows. Corner masks use bit 0 top-left, 1 top-right, 2 bottom-right,
// 3 bottom-left, as the battlefield generator forms them.
struct TileRecipe {
    TileKind kind = TileKind::Empty;
    int mask = 0;     // dirt corners (DirtEdge) or water corners (WaterEdge)
    int variant = 0;  // which decoration (details, plain ground and water alternatives)
    int pieceColumn = 0; // obstacle block piece: 0 left, 1 between, 2 right
    int pieceRow = 0;    // 0 top, 1 between, 2 bottom
};

TileRecipe tileRecipe(int index);

// The tile index the battlefield generator gives each dirt or water corner mask (1 to 14).
int dirtEdgeTile(int mask);
int waterEdgeTile(int mask);
// The obstacle block piece at (column, row), each 0 to 2.
int obstacleTile(int column, int row);

} // namespace assetgen::world
