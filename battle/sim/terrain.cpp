/*
 * Turns a map layout and a seed into the battlefield's grid of tiles, cell classes and
 * walkability, plus its buildings. The work starts on two 193 x 193 corner grids of water and dirt
 * flags. Layout lakes, shifted a little by the seed, and roads mark these grids; corridors are
 * then cut until every dry inner cell can be reached from the start, and shores widen the dirt
 * round water. Each cell's four corner flags then choose its tile and class, after which obstacle
 * blocks and buildings are stamped onto walkable grass and the clearance rings are rebuilt. Each
 * step reads what earlier ones wrote, so the order in generateTerrainFromLayout matters.
 */
#include "battle/sim/terrain.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "battle/sim/clearance.h"
#include "battle/sim/map_layouts.h"
#include "battle/sim/terrain_hash.h"

namespace brimvale {
namespace {

// 193 * 193 = 37249 corners: one more per side than cells, because each cell has a corner at both
// ends of each axis.
constexpr int kCornerCount = kCornerSide * kCornerSide;
// Cells 0, 1, 190 and 191 on each axis are Border; 2..189 is the inner range used by flooding,
// carving and classing.
constexpr int kInnerFirst = 2;   // first cell inside the border
constexpr int kInnerLast = 189;  // last cell inside the border
// Chebyshev radius that isNearStart treats as near; a start of (96, 96) covers 88..104 on both
// axes.
constexpr int kStartClearance = 8;

// Tiles of the summer/winter/wasteland/divedov sheets (19 x 20 tiles of 32 px).
constexpr std::int32_t kGrassTile = 356;
constexpr std::int32_t kGrassDecorTile = 358;
constexpr std::int32_t kDirtTile = 334;
constexpr std::int32_t kDirtDecorTile = 337;
constexpr std::int32_t kWaterTile = 328;
// Indexed by corner mask - 1 (bit 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left).
constexpr std::array<std::int32_t, 14> kDirtEdgeTiles = {270, 272, 274, 285, 287, 289, 292,
                                                         277, 279, 282, 284, 293, 296, 298};
// Both edge tables cover masks 1..14 only; chooseTile handles 0 and 15 itself, so every index is
// 0..13.
constexpr std::array<std::int32_t, 14> kWaterEdgeTiles = {206, 208, 210, 221, 237, 224, 228,
                                                          213, 215, 236, 219, 229, 233, 234};

// Corner (x, y) is the top-left corner of cell (x, y); cell (cx, cy) has corners cx..cx+1 by
// cy..cy+1, so callers must keep x and y within 0..192.
constexpr int cornerIndex(int x, int y) { return y * kCornerSide + x; }

// One 1-or-0 flag per corner; water marks lake interiors, dirt marks bare ground, including roads,
// lake rims, shores and carved corridors.
struct CornerGrids {
    std::vector<std::uint8_t> water;
    std::vector<std::uint8_t> dirt;

    // Corner mask of a cell: bit 0 top-left, bit 1 top-right, bit 2 bottom-right, bit 3 bottom-left.
    static unsigned mask(const std::vector<std::uint8_t>& grid, int cx, int cy) {
        // Example: with only the top-left and bottom-right corners set, the mask is 1 | 4 = 5,
        // which selects index 4 of an edge table.
        return (grid[cornerIndex(cx, cy)] ? 1u : 0u) | (grid[cornerIndex(cx + 1, cy)] ? 2u : 0u) |
               (grid[cornerIndex(cx + 1, cy + 1)] ? 4u : 0u) | (grid[cornerIndex(cx, cy + 1)] ? 8u : 0u);
    }
    // One wet corner is enough; such a cell is not entered by the flood and is later classed
    // Water.
    bool cellTouchesWater(int cx, int cy) const { return mask(water, cx, cy) != 0; }
};

// A square test, not a round one: a cell 8 columns and 8 rows away still counts, one 9 away on
// either axis does not.
bool isNearStart(int x, int y, CellCoord start) {
    return std::abs(x - start.x) <= kStartClearance && std::abs(y - start.y) <= kStartClearance;
}

// Moves each lake centre by a whole -2..2 on each axis, hashed from the lake's place in the list
// and the variation, so equal variations give equal shifts. x uses h % 5 and y uses (h >> 4) % 5;
// h % 5 == 4 moves a lake 2 right, and 0 moves it 2 left.
void jitterLakes(std::vector<Lake>& lakes, std::uint32_t variation) {
    for (std::size_t i = 0; i < lakes.size(); ++i) {
        std::uint32_t h = static_cast<std::uint32_t>(i) * 0x27D4EB2Fu + variation * 0x165667B1u;
        h = terrainMix(h);
        h ^= h >> 16;
        lakes[i].x += static_cast<float>(static_cast<int>(h % 5u) - 2);
        lakes[i].y += static_cast<float>(static_cast<int>((h >> 4) % 5u) - 2);
    }
}

// Projects the point onto the segment, clamps the projection to the ends and compares squared
// distance with r squared, strictly. A zero-length road leaves t at 0 and acts as a circle.
// Example: road (0,0)-(10,0), r 3, point (12, 2): t = 120 / 100, clamped to 1; offset (2, 2); 8 <
// 9, so the point is on the road.
bool isOnRoad(float px, float py, const Road& road) {
    const float abx = road.x2 - road.x1;
    const float aby = road.y2 - road.y1;
    const float lengthSq = abx * abx + aby * aby;
    float t = 0.0f;
    if (lengthSq > 0.0f) {
        t = std::clamp(((px - road.x1) * abx + (py - road.y1) * aby) / lengthSq, 0.0f, 1.0f);
    }
    const float dx = px - (road.x1 + t * abx);
    const float dy = py - (road.y1 + t * aby);
    return dx * dx + dy * dy < road.r * road.r;
}

// Classifies each corner by its smallest scaled ellipse distance over all lakes, where a value
// below 1 is inside a lake. Example: a lake at (50, 50) with rx 10 and ry 5; corner (61, 50) gives
// 1.1 squared = 1.21, which is dirt but not water. With no lakes d stays 100, so only roads can
// make dirt.
void layCorners(CornerGrids& corners, const std::vector<Lake>& lakes, const MapLayout& layout, CellCoord start) {
    for (int y = 0; y < kCornerSide; ++y) {
        for (int x = 0; x < kCornerSide; ++x) {
            const float px = static_cast<float>(x);
            const float py = static_cast<float>(y);
            float d = 100.0f;
            for (const Lake& lake : lakes) {
                const float ex = (px - lake.x) / lake.rx;
                const float ey = (py - lake.y) / lake.ry;
                d = std::min(d, ex * ex + ey * ey);
            }
            // Water is kept off corners 0..8 and 184..192 and off the start square, which leaves
            // the start cell's own corners dry.
            const bool water = d < 1.0f && x > 8 && x < 184 && y > 8 && y < 184 && !isNearStart(x, y, start);
            // The 1.4 threshold puts a dirt rim round each lake, and every corner inside a lake is
            // dirt even where water is suppressed.
            bool dirt = d < 1.4f;
            for (const Road& road : layout.roads) {
                // Once a corner is dirt, further roads cannot change it, so the loop stops.
                if (dirt) {
                    break;
                }
                dirt = isOnRoad(px, py, road);
            }
            corners.water[cornerIndex(x, y)] = water ? 1 : 0;
            corners.dirt[cornerIndex(x, y)] = dirt ? 1 : 0;
        }
    }
}

// Takes cell coordinates, not corners: true for 2..189 on both axes.
bool isInnerCell(int cx, int cy) {
    return cx >= kInnerFirst && cy >= kInnerFirst && cx <= kInnerLast && cy <= kInnerLast;
}

// Marks every dry inner cell reachable from the start by 4-neighbour steps.
void floodFromStart(const CornerGrids& corners, CellCoord start, std::vector<std::uint8_t>& visited,
                    std::vector<std::int32_t>& queue) {
    // The caller supplies the buffers and they are reset here, so connectToStart can reuse them
    // across passes. The flood is breadth-first over queue with a head index; entries are never
    // removed.
    std::fill(visited.begin(), visited.end(), 0);
    queue.clear();
    // The start is marked without the water test; layCorners keeps water off its corners.
    visited[cellIndex(start.x, start.y)] = 1;
    queue.push_back(cellIndex(start.x, start.y));
    constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    // Uses an index rather than iterators, because push_back grows the queue during the loop.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int cx = queue[head] % kGridCells;
        const int cy = queue[head] / kGridCells;
        for (const auto& step : kSteps) {
            const int nx = cx + step[0];
            const int ny = cy + step[1];
            // A neighbour is skipped if it is outside the inner range, already seen, or has any
            // wet corner.
            if (!isInnerCell(nx, ny) || visited[cellIndex(nx, ny)] || corners.cellTouchesWater(nx, ny)) {
                continue;
            }
            visited[cellIndex(nx, ny)] = 1;
            queue.push_back(cellIndex(nx, ny));
        }
    }
}

// Walks an L-shaped path from from to start, first along x and then along y. At each step it
// clears water and sets dirt on corners x-2..x+3 by y-2..y+3. That block covers all four corners
// of cells x-2..x+2 by y-2..y+2, so a five-cell-wide dry band follows the path. Example: from (10,
// 40) to a start of (96, 96) runs along row 40 to column 96, then down column 96.
void carveCorridor(CornerGrids& corners, CellCoord from, CellCoord start) {
    int x = from.x;
    int y = from.y;
    for (;;) {
        // Clamping keeps the block inside the corner grid near its edges.
        for (int cy = std::max(y - 2, 0); cy <= std::min(y + 3, kCornerSide - 1); ++cy) {
            for (int cx = std::max(x - 2, 0); cx <= std::min(x + 3, kCornerSide - 1); ++cx) {
                corners.water[cornerIndex(cx, cy)] = 0;
                corners.dirt[cornerIndex(cx, cy)] = 1;
            }
        }
        if (x != start.x) {
            x += x < start.x ? 1 : -1;
        } else if (y != start.y) {
            y += y < start.y ? 1 : -1;
        } else {
            break;
        }
    }
}

// Carves corridors until every dry inner cell can be reached from the start.
void connectToStart(CornerGrids& corners, CellCoord start) {
    // visited and queue live across passes, so each flood does not reallocate them.
    std::vector<std::uint8_t> visited(kCellCount);
    std::vector<std::int32_t> queue;
    queue.reserve(kCellCount);
    for (;;) {
        // Each pass floods again, because the last corridor may have joined further areas.
        floodFromStart(corners, start, visited, queue);
        bool found = false;
        CellCoord unreached{};
        // Takes the first unreached dry inner cell in row-major order; once the inner break has
        // fired, !found ends the outer loop.
        for (int cy = kInnerFirst; cy <= kInnerLast && !found; ++cy) {
            for (int cx = kInnerFirst; cx <= kInnerLast; ++cx) {
                if (!visited[cellIndex(cx, cy)] && !corners.cellTouchesWater(cx, cy)) {
                    unreached = {cx, cy};
                    found = true;
                    break;
                }
            }
        }
        if (!found) {
            return;
        }
        // Both ends of the corridor lie in 2..189, so its path stays inner. The dried path cells
        // link the found cell to the start, and the next pass reaches that cell.
        carveCorridor(corners, unreached, start);
    }
}

// Sets dirt on the 3 x 3 corners around every water corner. Corners on the outermost rows and
// columns are skipped so that x ± 1 stays in range; water never lies there anyway. Only dirt is
// added, so the reachability made by connectToStart is unchanged.
void addShores(CornerGrids& corners) {
    for (int y = 1; y <= kCornerSide - 2; ++y) {
        for (int x = 1; x <= kCornerSide - 2; ++x) {
            if (!corners.water[cornerIndex(x, y)]) {
                continue;
            }
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    corners.dirt[cornerIndex(x + dx, y + dy)] = 1;
                }
            }
        }
    }
}

std::int32_t chooseTile(unsigned dirtMask, unsigned waterMask, std::uint32_t h) {
    std::int32_t tile = 0;
    if (dirtMask == 0) {
        tile = h % 31u == 0 ? kGrassDecorTile + static_cast<std::int32_t>((h >> 8) % 6u)
                            : kGrassTile + static_cast<std::int32_t>(h & 1u);
    } else if (dirtMask == 15) {
        tile = h % 19u == 0 ? kDirtDecorTile + static_cast<std::int32_t>((h >> 8) % 5u)
                            : kDirtTile + static_cast<std::int32_t>(h % 3u);
    } else {
        tile = kDirtEdgeTiles[dirtMask - 1];
    }
    if (waterMask == 15) {
        tile = kWaterTile + static_cast<std::int32_t>(h % 3u);
    } else if (waterMask != 0) {
        tile = kWaterEdgeTiles[waterMask - 1];
    }
    return tile;
}

// Border takes precedence over Water, so only inner cells become Water or Open, and at this stage
// only Open cells are walkable.
void layTilesAndClasses(Terrain& terrain, const CornerGrids& corners, std::uint32_t seed) {
    for (int cy = 0; cy < kGridCells; ++cy) {
        for (int cx = 0; cx < kGridCells; ++cx) {
            const unsigned dirtMask = CornerGrids::mask(corners.dirt, cx, cy);
            const unsigned waterMask = CornerGrids::mask(corners.water, cx, cy);
            const std::uint32_t ux = static_cast<std::uint32_t>(cx);
            const std::uint32_t uy = static_cast<std::uint32_t>(cy);
            // The hash mixes the full seed, so seeds that share a variation still differ in tile
            // picks.
            const std::uint32_t h = terrainPair((ux + uy) * 0x27D4EB2Fu + seed * 0x165667B1u,
                                                uy * 0x27D4EB2Fu + ux * 0x165667B1u);
            const int index = cellIndex(cx, cy);
            terrain.tiles[index] = chooseTile(dirtMask, waterMask, h);
            // Cells with an edge dirt tile are not grass-only, and buildingFits requires
            // grass-only.
            terrain.grassOnly[index] = dirtMask == 0 ? 1 : 0;
            if (!isInnerCell(cx, cy)) {
                terrain.cellClass[index] = CellClass::Border;
                terrain.walkable[index] = 0;
            } else if (waterMask != 0) {
                terrain.cellClass[index] = CellClass::Water;
                terrain.walkable[index] = 0;
            } else {
                terrain.cellClass[index] = CellClass::Open;
                terrain.walkable[index] = 1;
            }
        }
    }
}

// Zones where a map keeps its block grid sparse.
bool isSparseBlockZone(int mapIndex, int gx, int gy) {
    // Lattice points in these regions of maps 7, 11, 16 and 19 get a fifth of the block chance.
    switch (mapIndex) {
        case 7: return gx < 95 && gy < 100;
        case 11: return gx < 75 && gy > 120;
        case 16: return gy > 120;
        case 19: return gy > 105;
        default: return false;
    }
}

// Picks a tile by column (first, last or other) and row (top, bottom or middle). Column 0 and row
// 0 are tested first, so a one-wide block uses first-column tiles and a one-high block uses
// top-row tiles.
std::int32_t blockTile(int col, int row, int width, int height) {
    const int column = col == 0 ? 0 : (col == width - 1 ? 1 : 2);
    if (row == 0) {
        constexpr std::int32_t kTop[3] = {104, 107, 106};
        return kTop[column];
    }
    if (row == height - 1) {
        constexpr std::int32_t kBottom[3] = {102, 110, 124};
        return kBottom[column];
    }
    constexpr std::int32_t kMiddle[3] = {103, 109, 125};
    return kMiddle[column];
}

// Visits lattice points 10..179 every blockStep cells (at least 1) and places at most one block
// per point. A point tries a block when h % 100 is below blockChance, so blockChance acts as a
// percentage: with chance 30, h % 100 = 17 tries and 45 skips. Each side is the layout minimum
// plus 0..2, and the corner is offset 0..3 from the point.
void placeObstacleBlocks(Terrain& terrain, const CornerGrids& corners, const MapLayout& layout,
                         std::uint32_t variation) {
    const CellCoord start = terrain.startCell;
    const int step = std::max(layout.blockStep, 1);
    for (int gy = 10; gy < 180; gy += step) {
        for (int gx = 10; gx < 180; gx += step) {
            const std::uint32_t ux = static_cast<std::uint32_t>(gx);
            const std::uint32_t uy = static_cast<std::uint32_t>(gy);
            const std::uint32_t h = terrainPair(ux * 0x16D26E49u + uy * 0x27D4EB2Fu + variation * 0x165667B1u,
                                                ux * 0x165667B1u + uy * 0x27D4EB2Fu);
            std::uint32_t chance = static_cast<std::uint32_t>(layout.blockChance);
            if (isSparseBlockZone(terrain.mapIndex, gx, gy)) {
                // Integer division: a chance of 12 becomes 2.
                chance /= 5;
            }
            if (h % 100u >= chance) {
                continue;
            }
            const int height = static_cast<int>((h >> 16) % 3u) + layout.blockMinHeight;
            const int width = static_cast<int>((h >> 12) % 3u) + layout.blockMinWidth;
            const int x0 = gx + static_cast<int>((h >> 4) & 3u);
            const int y0 = gy + static_cast<int>((h >> 8) & 3u);
            // Keeps the block and its one-cell margin within 2..189, so the checks below stay
            // inside the grids.
            if (x0 < 3 || y0 < 3 || x0 + width >= 189 || y0 + height >= 189) {
                continue;
            }
            bool fits = true;
            // The block plus a one-cell ring must be walkable, outside the start square, and have
            // no dirt on each cell's top-left corner. Cells of earlier blocks are unwalkable, so
            // blocks never touch each other, even diagonally.
            for (int r = y0 - 1; r <= y0 + height && fits; ++r) {
                for (int c = x0 - 1; c <= x0 + width; ++c) {
                    if (corners.dirt[cornerIndex(c, r)] || !terrain.walkable[cellIndex(c, r)] ||
                        isNearStart(c, r, start)) {
                        fits = false;
                        break;
                    }
                }
            }
            if (!fits) {
                continue;
            }
            for (int r = 0; r < height; ++r) {
                for (int c = 0; c < width; ++c) {
                    const int index = cellIndex(x0 + c, y0 + r);
                    terrain.cellClass[index] = CellClass::Obstacle;
                    terrain.walkable[index] = 0;
                    // grassOnly stays 1 for these cells.
                    terrain.tiles[index] = blockTile(c, r, width, height);
                }
            }
        }
    }
}

// The footprint must lie within 5..185 and must not overlap the square start ± 8. The footprint
// plus a two-cell margin must also be walkable grass, so buildings keep two cells from blocks,
// earlier buildings, water and dirt.
bool buildingFits(const Terrain& terrain, int x, int y, CellCoord size) {
    const CellCoord start = terrain.startCell;
    if (x < 5 || y < 5 || x + size.x > 186 || y + size.y > 186) {
        return false;
    }
    // Rectangle overlap: x < start.x + 9 means x ≤ start.x + 8, and start.x - 8 < x + size.x means
    // the right edge reaches past the square's left side.
    if (x < start.x + 9 && start.x - 8 < x + size.x && y < start.y + 9 && start.y - 8 < y + size.y) {
        return false;
    }
    for (int r = y - 2; r < y + size.y + 2; ++r) {
        for (int c = x - 2; c < x + size.x + 2; ++c) {
            if (!isInsideGrid(c, r) || !terrain.walkable[cellIndex(c, r)] || !terrain.grassOnly[cellIndex(c, r)]) {
                return false;
            }
        }
    }
    return true;
}

// Draws from its own xorshift state, so the same seed gives the same buildings. It shuffles 36
// anchors; for each anchor it skips one draw in three, picks a kind and tries up to 12 offsets of
// 0..15 cells, keeping the first that fits. Draws happen in a fixed order, including for failed
// tries, and that order is what keeps the result repeatable.
void placeBuildings(Terrain& terrain, std::uint32_t seed) {
    std::uint32_t state = seed ^ 0xB17D1A65u;
    if (state == 0) {
        // xorshift maps 0 to 0 forever, so a zero state is replaced with 1.
        state = 1;
    }
    std::array<CellCoord, 36> anchors{};
    for (int j = 0; j < 6; ++j) {
        for (int i = 0; i < 6; ++i) {
            // Anchors sit at 12, 42, ..., 162 on each axis, 30 cells apart.
            anchors[static_cast<std::size_t>(j * 6 + i)] = {12 + 30 * i, 12 + 30 * j};
        }
    }
    // Fisher-Yates shuffle: each step swaps slot n - 1 with a random slot in 0..n-1.
    for (std::uint32_t n = 36; n >= 2; --n) {
        const std::uint32_t pick = terrainXorshift(state) % n;
        std::swap(anchors[n - 1], anchors[pick]);
    }
    for (const CellCoord anchor : anchors) {
        if (terrain.structures.size() >= kMaxStructures) {
            break;
        }
        if (terrainXorshift(state) % 3u == 0) {
            continue;
        }
        const std::int32_t kind = static_cast<std::int32_t>(terrainXorshift(state) % 6u);
        const CellCoord size = structureSize(kind);
        for (int attempt = 0; attempt < 12; ++attempt) {
            const int x = anchor.x + static_cast<int>(terrainXorshift(state) & 15u);
            const int y = anchor.y + static_cast<int>(terrainXorshift(state) & 15u);
            if (!buildingFits(terrain, x, y, size)) {
                continue;
            }
            // Only class and walkability change; the cell tiles are kept.
            terrain.structures.push_back({kind, x, y, size.x, size.y});
            for (int r = y; r < y + size.y; ++r) {
                for (int c = x; c < x + size.x; ++c) {
                    terrain.cellClass[cellIndex(c, r)] = CellClass::Obstacle;
                    terrain.walkable[cellIndex(c, r)] = 0;
                }
            }
            break;
        }
    }
}

}  // namespace

CellCoord structureSize(std::int32_t kind) {
    constexpr CellCoord kSizes[6] = {{2, 2}, {4, 3}, {3, 2}, {3, 2}, {3, 2}, {2, 2}};
    if (kind < 0 || kind >= 6) {
        return {2, 2};
    }
    return kSizes[kind];
}

// Every vector is sized to kCellCount, so the accessors can index before generation; the reserve
// lets placement push without reallocating.
Terrain::Terrain()
    : tiles(kCellCount, -1),
      walkable(kCellCount, 0),
      cellClass(kCellCount, CellClass::Border),
      grassOnly(kCellCount, 0),
      clearRings{std::vector<std::uint8_t>(kCellCount, 0), std::vector<std::uint8_t>(kCellCount, 0),
                 std::vector<std::uint8_t>(kCellCount, 0)} {
    structures.reserve(kMaxStructures);
}

// Example: start (96, 96) gives (3088, 3088) in pixels.
Vec2 Terrain::heroStart() const { return cellCentre(startCell.x, startCell.y); }

std::int32_t Terrain::tileAt(int cx, int cy) const {
    return isInsideGrid(cx, cy) ? tiles[cellIndex(cx, cy)] : -1;
}

bool Terrain::isWalkableCell(int cx, int cy) const {
    return isInsideGrid(cx, cy) && walkable[cellIndex(cx, cy)] != 0;
}

CellClass Terrain::cellClassAt(int cx, int cy) const {
    return isInsideGrid(cx, cy) ? cellClass[cellIndex(cx, cy)] : CellClass::Border;
}

// Example: seed 47 with mapChoice -1 gives map 7; mapChoice 3 gives 3 whatever the seed.
std::int32_t chooseMapIndex(std::uint32_t seed, std::int32_t mapChoice) {
    if (mapChoice >= 0 && mapChoice < kMapCount) {
        return mapChoice;
    }
    return static_cast<std::int32_t>(seed % static_cast<std::uint32_t>(kMapCount));
}

void generateTerrain(Terrain& terrain, std::uint32_t seed, std::int32_t mapChoice) {
    const std::int32_t mapIndex = chooseMapIndex(seed, mapChoice);
    generateTerrainFromLayout(terrain, seed, mapIndex, mapLayout(mapIndex));
}

void generateTerrainFromLayout(Terrain& terrain, std::uint32_t seed, std::int32_t mapIndex, const MapLayout& layout) {
    // assign resets contents and keeps capacity; clearRings are left as they are, because
    // refreshClearRings rebuilds them at the end.
    terrain.tiles.assign(kCellCount, -1);
    terrain.walkable.assign(kCellCount, 0);
    terrain.cellClass.assign(kCellCount, CellClass::Border);
    terrain.grassOnly.assign(kCellCount, 0);
    terrain.structures.clear();

    terrain.mapIndex = mapIndex;
    // Clamping keeps the flood's first cell inside the inner range.
    terrain.startCell = {std::clamp(layout.startX, kInnerFirst, kInnerLast),
                         std::clamp(layout.startY, kInnerFirst, kInnerLast)};
    // variation drives the lake jitter and block placement, so seeds 40..59 all share variation 2;
    // seed 47 gives 2.
    const std::uint32_t variation = seed / 20u;

    // Copying the lakes lets the jitter leave the layout itself untouched.
    std::vector<Lake> lakes(layout.lakes.begin(), layout.lakes.end());
    jitterLakes(lakes, variation);

    CornerGrids corners{std::vector<std::uint8_t>(kCornerCount), std::vector<std::uint8_t>(kCornerCount)};
    layCorners(corners, lakes, layout, terrain.startCell);
    // Runs after layCorners and before addShores and tile laying, because classes and walkability
    // come from the carved grids.
    connectToStart(corners, terrain.startCell);
    addShores(corners);
    layTilesAndClasses(terrain, corners, seed);
    // Blocks need the walkability from layTilesAndClasses, and buildings need it after blocks; the
    // clear rings come last.
    placeObstacleBlocks(terrain, corners, layout, variation);
    placeBuildings(terrain, seed);
    refreshClearRings(terrain);
}

}  // namespace brimvale
