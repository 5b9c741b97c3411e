/*
 * Tests terrain generation: the hash helpers, map choice and layouts, and the invariants of
 * generated Terrain for every map under three seeds. It also checks hand-worked lake, block and
 * building placements and whole-map digests. battlefields generates each map and seed pair once
 * into a function-local static that most tests walk through. isBlockCell separates obstacle blocks
 * from building cells, since the two have different rules. Several tests build a MapLayout by hand
 * and call generateTerrainFromLayout, so only one generation step places anything.
 */
#include "battle/sim/terrain.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "battle/sim/map_layouts.h"
#include "battle/sim/terrain_hash.h"

namespace brimvale {
namespace {

// Three seeds, each used with every map, so battlefields holds kMapCount × 3 entries.
constexpr std::array<std::uint32_t, 3> kSeeds = {0u, 0x56454C4Bu, 987654321u};

// One generated battlefield, with the seed and map kept for failure labels.
struct Generated {
    std::uint32_t seed;
    std::int32_t map;
    Terrain terrain;
};

// Every map with every test seed, generated once for the whole file.
const std::vector<Generated>& battlefields() {
    // The static is built on the first call only, in map-major order. Later calls return the same
    // list without generating again.
    static const std::vector<Generated> all = [] {
        std::vector<Generated> list;
        for (std::int32_t map = 0; map < kMapCount; ++map) {
            for (const std::uint32_t seed : kSeeds) {
                Generated g{seed, map, Terrain()};
                generateTerrain(g.terrain, seed, map);
                list.push_back(std::move(g));
            }
        }
        return list;
    }();
    return all;
}

std::string label(const Generated& g) { return "map " + std::to_string(g.map) + " seed " + std::to_string(g.seed); }

// Structures cover half-open rectangles, x to x + w and y to y + h. A 2 × 2 structure at (5, 5)
// therefore covers cells 5 and 6 on each axis.
bool isInStructure(const Terrain& terrain, int cx, int cy) {
    for (const Structure& s : terrain.structures) {
        if (cx >= s.x && cx < s.x + s.w && cy >= s.y && cy < s.y + s.h) {
            return true;
        }
    }
    return false;
}

// Cells outside the grid read as Border, so edge neighbours are simply not block cells and callers
// need no bounds check.
bool isBlockCell(const Terrain& terrain, int cx, int cy) {
    return terrain.cellClassAt(cx, cy) == CellClass::Obstacle && !isInStructure(terrain, cx, cy);
}

// Checks hand-worked spot values: 0 hashes to 0 under both helpers, a pair of equal inputs gives
// 0, and 0x2000 mixes to 0x2001 times the multiplier that 1 gives. terrainXorshift both updates
// the state in place and returns it.
TEST(TerrainHash, MatchesHandComputedValues) {
    EXPECT_EQ(terrainMix(0u), 0u);
    EXPECT_EQ(terrainMix(1u), 0x4BF19F61u);
    EXPECT_EQ(terrainMix(0x2000u), 0x2001u * 0x4BF19F61u);
    EXPECT_EQ(terrainPair(0u, 0u), 0u);
    EXPECT_EQ(terrainPair(1u, 0u), (0x4BF19F61u >> 16) ^ 0x4BF19F61u);
    EXPECT_EQ(terrainPair(1u, 1u), 0u);
    std::uint32_t state = 1;
    EXPECT_EQ(terrainXorshift(state), 270369u);
    EXPECT_EQ(state, 270369u);
}

// Choices from 0 to 19 are used as given. Negative or larger choices fall back to the seed, and
// every fallback case here equals the seed mod 20: 27 gives 7, 45 gives 5, and 0xFFFFFFFF gives
// 15. The int minimum is written as -2147483647 - 1 because 2147483648 does not fit in an int
// literal. generateTerrain must record the same index.
TEST(MapChoice, OutOfRangeChoicesPickTheMapFromTheSeed) {
    struct Case {
        std::uint32_t seed;
        std::int32_t choice;
        std::int32_t expected;
    };
    const Case cases[] = {
        {7, -1, 7},   {27, -1, 7},  {45, 20, 5},         {45, 1000, 5},           {0, -1, 0},
        {3, 0, 0},    {3, 19, 19},  {0xFFFFFFFFu, -7, 15}, {40, 13, 13},          {19, -2147483647 - 1, 19},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chooseMapIndex(c.seed, c.choice), c.expected) << c.seed << " " << c.choice;
        Terrain terrain;
        generateTerrain(terrain, c.seed, c.choice);
        EXPECT_EQ(terrain.mapIndex, c.expected);
    }
}

TEST(MapLayouts, BiomeVariantAndNames) {
    EXPECT_EQ(mapBiome(6), 2);
    EXPECT_EQ(mapVariant(6), 1);
    EXPECT_EQ(mapBiome(19), 3);
    EXPECT_EQ(mapVariant(19), 4);
    EXPECT_STREQ(biomeName(0), "summer");
    EXPECT_STREQ(biomeName(1), "winter");
    EXPECT_STREQ(biomeName(2), "wasteland");
    EXPECT_STREQ(biomeName(3), "divedov");
    EXPECT_EQ(mapLayout(4).startX, 85);
    EXPECT_EQ(mapLayout(12).roads.size(), 8u);
    EXPECT_TRUE(mapLayout(18).lakes.empty());
}

// The hero starts at the centre of the start cell, with cells 32 px wide. Start column 85 on map
// 4, for example, gives x = 85 × 32 + 16 = 2736.
TEST(Terrain, StartCellComesFromTheLayout) {
    for (const Generated& g : battlefields()) {
        const MapLayout& layout = mapLayout(g.map);
        EXPECT_EQ(g.terrain.mapIndex, g.map);
        EXPECT_EQ(g.terrain.startCell, (CellCoord{layout.startX, layout.startY})) << label(g);
        EXPECT_EQ(g.terrain.heroStart(), (Vec2{layout.startX * 32.0f + 16.0f, layout.startY * 32.0f + 16.0f}));
    }
}

// Generation is deterministic: a second run with the same seed and map matches every array and the
// structure list.
TEST(Terrain, SameSeedAndMapGiveTheSameBattlefield) {
    for (const Generated& g : battlefields()) {
        Terrain again;
        generateTerrain(again, g.seed, g.map);
        EXPECT_EQ(again.tiles, g.terrain.tiles) << label(g);
        EXPECT_EQ(again.cellClass, g.terrain.cellClass) << label(g);
        EXPECT_EQ(again.walkable, g.terrain.walkable) << label(g);
        EXPECT_EQ(again.grassOnly, g.terrain.grassOnly) << label(g);
        EXPECT_EQ(again.structures, g.terrain.structures) << label(g);
    }
}

// Generating into a used Terrain must overwrite every array and replace the structure list rather
// than add to it, so the result matches a fresh object.
TEST(Terrain, RegeneratingInPlaceForgetsThePreviousBattlefield) {
    Terrain reused;
    generateTerrain(reused, 5, 12);
    generateTerrain(reused, 77, 3);
    Terrain fresh;
    generateTerrain(fresh, 77, 3);
    EXPECT_EQ(reused.tiles, fresh.tiles);
    EXPECT_EQ(reused.cellClass, fresh.cellClass);
    EXPECT_EQ(reused.structures, fresh.structures);
}

TEST(Terrain, DifferentSeedsDetailTheSameMapDifferently) {
    for (std::int32_t map = 0; map < kMapCount; ++map) {
        Terrain a;
        Terrain b;
        generateTerrain(a, 100, map);
        // 100 and 240 leave the same remainder by twenty but differ in their quotient by twenty (5
        // and 12). The quotient is what shifts lakes in the test below, so the tiles must differ
        // on every map.
        generateTerrain(b, 100 + 20 * 7, map);
        EXPECT_NE(a.tiles, b.tiles) << "map " << map;
    }
}

// The grid is 192 cells wide. Indexes 0, 1, 190 and 191 on either axis are Border, and no other
// cell is. A cell is walkable exactly when it is Open, so water, obstacles and border all block
// movement.
TEST(Terrain, OuterTwoRingsAreBorderAndOnlyThey) {
    for (const Generated& g : battlefields()) {
        for (int cy = 0; cy < kGridCells; ++cy) {
            for (int cx = 0; cx < kGridCells; ++cx) {
                const bool outer = cx < 2 || cy < 2 || cx > 189 || cy > 189;
                const CellClass cls = g.terrain.cellClassAt(cx, cy);
                ASSERT_EQ(cls == CellClass::Border, outer) << label(g) << " cell " << cx << "," << cy;
                ASSERT_EQ(g.terrain.isWalkableCell(cx, cy), cls == CellClass::Open) << label(g);
            }
        }
    }
}

// Coordinates off the grid, even far off, read as Border with no walkable cell and tile -1.
TEST(Terrain, OutsideTheGridIsBorderWithoutTiles) {
    const Terrain& terrain = battlefields().front().terrain;
    for (const auto& [cx, cy] : {std::pair{-1, 0}, {0, -1}, {192, 5}, {5, 192}, {-100, 300}}) {
        EXPECT_EQ(terrain.cellClassAt(cx, cy), CellClass::Border);
        EXPECT_FALSE(terrain.isWalkableCell(cx, cy));
        EXPECT_EQ(terrain.tileAt(cx, cy), -1);
    }
}

TEST(Terrain, StartZoneHasNoWaterBlocksOrBuildings) {
    for (const Generated& g : battlefields()) {
        const CellCoord s = g.terrain.startCell;
        // Every cell whose four corners lie within 8 corners of the start.
        for (int cy = s.y - 8; cy <= s.y + 7; ++cy) {
            for (int cx = s.x - 8; cx <= s.x + 7; ++cx) {
                EXPECT_NE(g.terrain.cellClassAt(cx, cy), CellClass::Water) << label(g) << " " << cx << "," << cy;
            }
        }
        // Obstacles are kept out of a wider square than water, the full start ±8 on both axes.
        for (int cy = s.y - 8; cy <= s.y + 8; ++cy) {
            for (int cx = s.x - 8; cx <= s.x + 8; ++cx) {
                EXPECT_NE(g.terrain.cellClassAt(cx, cy), CellClass::Obstacle) << label(g) << " " << cx << "," << cy;
            }
        }
        EXPECT_TRUE(g.terrain.isWalkableCell(s.x, s.y));
    }
}

// Blocks and buildings come after the corridors, so every dry inner cell, obstacles included, is reachable.
TEST(Terrain, EveryDryInnerCellConnectsToTheStart) {
    // Runs a four-way flood fill from the start through every cell that is neither water nor
    // border, so obstacles count as passable here. Any Open or Obstacle cell in the inner 2–189
    // square left unreached fails the test. The class check comes before indexing seen, so
    // off-grid neighbours, which read as Border, are never indexed.
    for (const Generated& g : battlefields()) {
        std::vector<std::uint8_t> seen(kCellCount, 0);
        std::deque<CellCoord> open{g.terrain.startCell};
        seen[cellIndex(g.terrain.startCell.x, g.terrain.startCell.y)] = 1;
        while (!open.empty()) {
            const CellCoord c = open.front();
            open.pop_front();
            for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                const int nx = c.x + dx;
                const int ny = c.y + dy;
                const CellClass cls = g.terrain.cellClassAt(nx, ny);
                if (cls == CellClass::Water || cls == CellClass::Border || seen[cellIndex(nx, ny)]) {
                    continue;
                }
                seen[cellIndex(nx, ny)] = 1;
                open.push_back({nx, ny});
            }
        }
        int unreached = 0;
        for (int cy = 2; cy <= 189; ++cy) {
            for (int cx = 2; cx <= 189; ++cx) {
                const CellClass cls = g.terrain.cellClassAt(cx, cy);
                unreached += (cls == CellClass::Open || cls == CellClass::Obstacle) && !seen[cellIndex(cx, cy)];
            }
        }
        EXPECT_EQ(unreached, 0) << label(g);
    }
}

// Four overlapping lakes wall in a dry pocket around corner (140, 140); generation must carve a way in.
TEST(Terrain, EnclosedPocketsAreCarvedOpenTowardsTheStart) {
    // Lakes are given as centre x, centre y, rx and ry. The north and south lakes sit 16 cells
    // from (140, 140) and are 22 wide by 6 tall, while the west and east lakes are 6 wide by 22
    // tall, so their ends overlap. blockChance 0 keeps blocks out.
    static constexpr Lake kRing[] = {{140, 124, 22, 6}, {140, 156, 22, 6}, {124, 140, 6, 22}, {156, 140, 6, 22}};
    MapLayout layout;
    layout.lakes = kRing;
    layout.blockChance = 0;
    for (const std::uint32_t seed : kSeeds) {
        Terrain terrain;
        generateTerrainFromLayout(terrain, seed, 2, layout);
        ASSERT_EQ(terrain.cellClassAt(140, 140), CellClass::Open);
        // Without the corridor the pocket would be cut off by water on every side.
        int waterAround = 0;
        // Counts water along row 124, which runs through the north lake, to show that the ring was
        // really built.
        for (int c = 118; c <= 162; ++c) {
            waterAround += terrain.cellClassAt(c, 124) == CellClass::Water;
        }
        EXPECT_GT(waterAround, 20);
        // The corridor runs west from the pocket's first cell towards the start's column, through the west lake.
        bool westLakeCut = false;
        for (int y = 118; y <= 162; ++y) {
            westLakeCut = westLakeCut || terrain.cellClassAt(124, y) == CellClass::Open;
        }
        EXPECT_TRUE(westLakeCut) << "seed " << seed;
        // Unlike the fill above, this one follows walkable cells only, so the pocket must be
        // reached on foot.
        std::vector<std::uint8_t> seen(kCellCount, 0);
        std::deque<CellCoord> open{terrain.startCell};
        seen[cellIndex(terrain.startCell.x, terrain.startCell.y)] = 1;
        while (!open.empty()) {
            const CellCoord c = open.front();
            open.pop_front();
            for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                if (terrain.isWalkableCell(c.x + dx, c.y + dy) && !seen[cellIndex(c.x + dx, c.y + dy)]) {
                    seen[cellIndex(c.x + dx, c.y + dy)] = 1;
                    open.push_back({c.x + dx, c.y + dy});
                }
            }
        }
        EXPECT_TRUE(seen[cellIndex(140, 140)]) << "seed " << seed;
    }
}

// On every battlefield, water appears exactly when the layout has at least one lake.
TEST(Terrain, MapsWithoutLakesHaveNoWaterAndLakesMakeWater) {
    for (const Generated& g : battlefields()) {
        int water = 0;
        for (const CellClass cls : g.terrain.cellClass) {
            water += cls == CellClass::Water;
        }
        EXPECT_EQ(water > 0, !mapLayout(g.map).lakes.empty()) << label(g);
    }
}

TEST(Terrain, EveryTileIsInsideTheSheet) {
    for (const Generated& g : battlefields()) {
        for (const std::int32_t tile : g.terrain.tiles) {
            ASSERT_GE(tile, 0) << label(g);
            // Every tile index must fall below 19 × 20 = 380.
            ASSERT_LT(tile, 19 * 20) << label(g);
        }
    }
}

// Recomputes each grass cell's tile from a pair hash of its coordinates and the seed. When h mod
// 31 is 0, the tile is one of 358–363, chosen by (h >> 8) mod 6; otherwise it is 356 or 357,
// chosen by the low bit. The unsigned casts make the products wrap modulo 2^32 with no signed
// overflow. Obstacle cells on grass are skipped because they show block or building tiles.
TEST(Terrain, GrassCellsShowTheSeededGrassTiles) {
    for (const Generated& g : battlefields()) {
        for (int cy = 0; cy < kGridCells; ++cy) {
            for (int cx = 0; cx < kGridCells; ++cx) {
                const int index = cellIndex(cx, cy);
                if (!g.terrain.grassOnly[index] || g.terrain.cellClass[index] == CellClass::Obstacle) {
                    continue;
                }
                const std::uint32_t ux = static_cast<std::uint32_t>(cx);
                const std::uint32_t uy = static_cast<std::uint32_t>(cy);
                const std::uint32_t h =
                    terrainPair((ux + uy) * 0x27D4EB2Fu + g.seed * 0x165667B1u, uy * 0x27D4EB2Fu + ux * 0x165667B1u);
                const std::int32_t expected = h % 31u == 0 ? 358 + static_cast<std::int32_t>((h >> 8) % 6u)
                                                           : 356 + static_cast<std::int32_t>(h & 1u);
                ASSERT_EQ(g.terrain.tiles[index], expected) << label(g) << " " << cx << "," << cy;
            }
        }
    }
}

// Water tiles must come from 206–237 or 328–330, and open cells that are not plain grass from
// 270–298 or 334–341.
TEST(Terrain, OpenDirtAndWaterCellsUseTheirTileRanges) {
    for (const Generated& g : battlefields()) {
        for (int index = 0; index < kCellCount; ++index) {
            const std::int32_t tile = g.terrain.tiles[index];
            const CellClass cls = g.terrain.cellClass[index];
            if (cls == CellClass::Water) {
                ASSERT_TRUE((tile >= 206 && tile <= 237) || (tile >= 328 && tile <= 330)) << label(g) << " " << tile;
            }
            if (cls == CellClass::Open && !g.terrain.grassOnly[index]) {
                ASSERT_TRUE((tile >= 270 && tile <= 298) || (tile >= 334 && tile <= 341)) << label(g) << " " << tile;
            }
        }
    }
}

TEST(Terrain, ObstacleBlocksAreFramedRectanglesApartFromEachOther) {
    for (const Generated& g : battlefields()) {
        const Terrain& t = g.terrain;
        const CellCoord s = t.startCell;
        for (int cy = 0; cy < kGridCells; ++cy) {
            for (int cx = 0; cx < kGridCells; ++cx) {
                if (!isBlockCell(t, cx, cy)) {
                    continue;
                }
                // No block cell may lie in the start's ±8 square.
                ASSERT_FALSE(std::abs(cx - s.x) <= 8 && std::abs(cy - s.y) <= 8) << label(g);
                // The left edge is tested before the right, so a block one cell wide takes column
                // 0. The same holds for rows, with the top edge tested before the bottom. The tile
                // is read from kTiles[row][column].
                const int column = !isBlockCell(t, cx - 1, cy) ? 0 : (!isBlockCell(t, cx + 1, cy) ? 1 : 2);
                const int row = !isBlockCell(t, cx, cy - 1) ? 0 : (!isBlockCell(t, cx, cy + 1) ? 1 : 2);
                constexpr std::int32_t kTiles[3][3] = {{104, 107, 106}, {102, 110, 124}, {103, 109, 125}};
                ASSERT_EQ(t.tileAt(cx, cy), kTiles[row][column]) << label(g) << " " << cx << "," << cy;
                // Diagonal contact would mean two blocks touching at a corner.
                for (const auto& [dx, dy] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}) {
                    // A block diagonal to this one must also fill both cells they share
                    // orthogonally. Otherwise two blocks would touch only at a corner.
                    if (isBlockCell(t, cx + dx, cy + dy)) {
                        ASSERT_TRUE(isBlockCell(t, cx + dx, cy) && isBlockCell(t, cx, cy + dy)) << label(g);
                    }
                }
            }
        }
    }
}

// Each battlefield has at most 18 buildings, of kinds 0–5, sized by structureSize and lying within
// cells 5 to 186. None may overlap the start's ±8 square: the condition is a rectangle overlap
// test against cells s − 8 to s + 8. Every cell of a building is Obstacle, a two-cell ring around
// it is Open, and all of that area is grass. total > 0 requires at least one building somewhere.
TEST(Terrain, BuildingsStandOnGrassAwayFromEverything) {
    int total = 0;
    for (const Generated& g : battlefields()) {
        const Terrain& t = g.terrain;
        const CellCoord s = t.startCell;
        ASSERT_LE(t.structures.size(), 18u) << label(g);
        total += static_cast<int>(t.structures.size());
        for (const Structure& b : t.structures) {
            ASSERT_GE(b.kind, 0);
            ASSERT_LE(b.kind, 5);
            EXPECT_EQ((CellCoord{b.w, b.h}), structureSize(b.kind));
            EXPECT_GE(b.x, 5);
            EXPECT_GE(b.y, 5);
            EXPECT_LE(b.x + b.w, 186);
            EXPECT_LE(b.y + b.h, 186);
            EXPECT_FALSE(b.x < s.x + 9 && s.x - 8 < b.x + b.w && b.y < s.y + 9 && s.y - 8 < b.y + b.h) << label(g);
            for (int cy = b.y - 2; cy < b.y + b.h + 2; ++cy) {
                for (int cx = b.x - 2; cx < b.x + b.w + 2; ++cx) {
                    const bool inside = cx >= b.x && cx < b.x + b.w && cy >= b.y && cy < b.y + b.h;
                    ASSERT_EQ(t.cellClassAt(cx, cy), inside ? CellClass::Obstacle : CellClass::Open) << label(g);
                    ASSERT_TRUE(t.grassOnly[cellIndex(cx, cy)]) << label(g);
                }
            }
        }
    }
    EXPECT_GT(total, 0);
}

// The values below were worked out by hand from the hashes, not read back from the generator.

// Lake i moves by ((h mod 5) - 2, ((h >> 4) mod 5) - 2), h hashed from i and seed / 20.
TEST(Terrain, LakesShiftByTheSeedsQuotientByTwenty) {
    static constexpr Lake kLakes[] = {{60, 60, 4, 3}, {140, 140, 5, 4}};
    MapLayout layout;
    layout.lakes = kLakes;
    layout.blockChance = 0;
    struct Case {
        std::uint32_t seed;
        int shift[2][2];  // per lake: x, y
    };
    // Seeds 0 and 19 share a quotient of 0 and so shift both lakes alike. Seed 20 has quotient 1
    // and seed 100 has quotient 5, which gives different shifts.
    const Case cases[] = {
        {0, {{-2, -2}, {-2, -2}}},
        {19, {{-2, -2}, {-2, -2}}},
        {20, {{0, -1}, {-2, 0}}},
        {100, {{2, 1}, {1, -1}}},
    };
    for (const Case& c : cases) {
        Terrain terrain;
        generateTerrainFromLayout(terrain, c.seed, 0, layout);
        // Exact integer form of ((x - cx) / rx)^2 + ((y - cy) / ry)^2 < 1.
        auto isWaterCorner = [&](int x, int y) {
            for (int i = 0; i < 2; ++i) {
                const long dx = x - (static_cast<int>(kLakes[i].x) + c.shift[i][0]);
                const long dy = y - (static_cast<int>(kLakes[i].y) + c.shift[i][1]);
                const long rx = static_cast<long>(kLakes[i].rx);
                const long ry = static_cast<long>(kLakes[i].ry);
                // Multiplying through by rx²ry² keeps the ellipse test in integers, so no float
                // rounding can flip a corner lying on the edge. Only a strict inequality counts as
                // inside.
                if (dx * dx * ry * ry + dy * dy * rx * rx < rx * rx * ry * ry) {
                    return true;
                }
            }
            return false;
        };
        int water = 0;
        for (int cy = 2; cy <= 189; ++cy) {
            for (int cx = 2; cx <= 189; ++cx) {
                // A cell is water when any of its four corners lies inside any shifted lake.
                const bool expected = isWaterCorner(cx, cy) || isWaterCorner(cx + 1, cy) ||
                                      isWaterCorner(cx + 1, cy + 1) || isWaterCorner(cx, cy + 1);
                ASSERT_EQ(terrain.cellClassAt(cx, cy) == CellClass::Water, expected)
                    << "seed " << c.seed << " cell " << cx << "," << cy;
                water += expected;
            }
        }
        // More than 40 water cells shows that both lakes landed inside the grid.
        EXPECT_GT(water, 40) << "seed " << c.seed;
    }
}

// One grid point (10, 10): the block's size and offset come from its hash, placed when h mod 100 < chance.
TEST(Terrain, ObstacleBlockShapeAndChanceFollowTheGridHash) {
    struct Case {
        std::uint32_t seed;
        std::int32_t chance;
        bool placed;
        int x0, y0, w, h;
    };
    const Case cases[] = {
        {0, 84, true, 12, 11, 5, 6},  // h mod 100 = 83
        {0, 83, false, 0, 0, 0, 0},
        {20, 100, true, 10, 11, 4, 6},
        {100, 100, true, 12, 13, 6, 7},
        {123456789, 100, true, 10, 13, 6, 5},
    };
    for (const Case& c : cases) {
        MapLayout layout;
        // A step of 200 is wider than the grid, so only the point at (10, 10) can hold a block.
        // The minimum sizes of 4 and 5 bound every expected width and height.
        layout.blockStep = 200;
        layout.blockMinWidth = 4;
        layout.blockMinHeight = 5;
        layout.blockChance = c.chance;
        Terrain terrain;
        generateTerrainFromLayout(terrain, c.seed, 0, layout);
        for (int cy = 2; cy <= 189; ++cy) {
            for (int cx = 2; cx <= 189; ++cx) {
                const bool inBlock = c.placed && cx >= c.x0 && cx < c.x0 + c.w && cy >= c.y0 && cy < c.y0 + c.h;
                ASSERT_EQ(isBlockCell(terrain, cx, cy), inBlock) << "seed " << c.seed << " cell " << cx << "," << cy;
            }
        }
        // The corners must carry kTiles' corner tiles: 104 top-left, 107 top-right, 102
        // bottom-left and 110 bottom-right.
        if (c.placed) {
            const int right = c.x0 + c.w - 1;
            const int bottom = c.y0 + c.h - 1;
            EXPECT_EQ(terrain.tileAt(c.x0, c.y0), 104);
            EXPECT_EQ(terrain.tileAt(right, c.y0), 107);
            EXPECT_EQ(terrain.tileAt(c.x0, bottom), 102);
            EXPECT_EQ(terrain.tileAt(right, bottom), 110);
        }
    }
}

// On a field of plain grass only the shuffled anchors and the private generator decide the buildings.
TEST(Terrain, BuildingsFollowTheirOwnGenerator) {
    struct Case {
        std::uint32_t seed;
        std::array<Structure, 4> first;
    };
    const Case cases[] = {
        {0, {{{5, 142, 176, 2, 2}, {5, 169, 107, 2, 2}, {1, 115, 132, 4, 3}, {0, 12, 165, 2, 2}}}},
        {7, {{{5, 57, 21, 2, 2}, {4, 27, 141, 3, 2}, {2, 110, 13, 3, 2}, {3, 166, 117, 3, 2}}}},
        // The seed that would zero the generator's state starts it at 1 instead.
        {0xB17D1A65u, {{{0, 26, 19, 2, 2}, {2, 75, 169, 3, 2}, {3, 136, 175, 3, 2}, {3, 165, 174, 3, 2}}}},
    };
    MapLayout layout;
    // With no blocks, only buildings are placed. Every seed here fills the cap of 18, and the
    // first four are compared in placement order as kind, x, y, w and h.
    layout.blockChance = 0;
    for (const Case& c : cases) {
        Terrain terrain;
        generateTerrainFromLayout(terrain, c.seed, 0, layout);
        ASSERT_EQ(terrain.structures.size(), 18u) << c.seed;
        for (std::size_t i = 0; i < c.first.size(); ++i) {
            EXPECT_EQ(terrain.structures[i], c.first[i]) << "seed " << c.seed << " building " << i;
        }
    }
}

TEST(Terrain, StructureSizesByKind) {
    // Sizes are indexed by kind from 0 to 5, as width and height in cells.
    const CellCoord expected[6] = {{2, 2}, {4, 3}, {3, 2}, {3, 2}, {3, 2}, {2, 2}};
    for (int kind = 0; kind < 6; ++kind) {
        EXPECT_EQ(structureSize(kind), expected[kind]) << kind;
    }
}

// Guards the generator against accidental change: any edit to the layouts, hashes or order of the steps
// moves these digests.
std::uint64_t digest(const Terrain& t) {
    // FNV-1a over 64 bits: feed XORs each value in and then multiplies by the FNV prime, starting
    // from the FNV offset basis. For each cell it feeds the tile and then the class, followed by
    // each structure's five fields.
    std::uint64_t h = 1469598103934665603ull;
    auto feed = [&h](std::uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    for (int i = 0; i < kCellCount; ++i) {
        // Passing through uint32 first makes tile -1 feed 0xFFFFFFFF rather than a sign-extended
        // 64-bit value.
        feed(static_cast<std::uint32_t>(t.tiles[i]));
        feed(static_cast<std::uint64_t>(t.cellClass[i]));
    }
    for (const Structure& s : t.structures) {
        for (const std::int32_t v : {s.kind, s.x, s.y, s.w, s.h}) {
            feed(static_cast<std::uint32_t>(v));
        }
    }
    return h;
}

TEST(Terrain, KnownSeedsKeepTheirBattlefields) {
    struct Case {
        std::uint32_t seed;
        std::int32_t map;
        std::uint64_t digest;
    };
    // Map -1 lets the seed choose the map, so the first case also covers the fallback path.
    const Case cases[] = {
        {0x56454C4Bu, -1, 7049250569237891522ull},
        {12345u, 12, 11907441796169481893ull},
        {0u, 7, 18019040216427300189ull},
    };
    for (const Case& c : cases) {
        Terrain t;
        generateTerrain(t, c.seed, c.map);
        EXPECT_EQ(digest(t), c.digest) << c.seed << " " << c.map;
    }
}

}  // namespace
}  // namespace brimvale
