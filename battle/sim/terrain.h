#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "battle/sim/map_layouts.h"
#include "battle/sim/vec2.h"

namespace brimvale {

inline constexpr int kCellSize = 32;                        // pixels per cell side
inline constexpr int kGridCells = 192;                      // cells per battlefield side
inline constexpr int kCellCount = kGridCells * kGridCells;  // row-major, index cy * 192 + cx
inline constexpr int kCornerSide = kGridCells + 1;          // corner grids are 193 x 193, index y * 193 + x
inline constexpr float kBattlefieldSize = 6144.0f;          // pixels per battlefield side
inline constexpr int kMaxStructures = 18;

enum class CellClass : std::uint8_t {
    Open = 0,
    Water = 1,     // touches lake water
    Obstacle = 2,  // obstacle block or building
    Border = 3,    // the two outermost rows and columns, and everything outside the battlefield
};

struct CellCoord {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend constexpr bool operator==(CellCoord, CellCoord) = default;
};

// A building; kind 0..5 selects its image and size.
struct Structure {
    std::int32_t kind = 0;
    std::int32_t x = 0;  // top-left cell
    std::int32_t y = 0;
    std::int32_t w = 0;  // size in cells
    std::int32_t h = 0;
    friend constexpr bool operator==(const Structure&, const Structure&) = default;
};

// Width and height in cells of a building kind (0..5); 2 x 2 for an unknown kind.
CellCoord structureSize(std::int32_t kind);

// The generated battlefield. Fixed for the whole battle; rebuilt in place by generateTerrain.
struct Terrain {
    std::vector<std::int32_t> tiles;       // tile sheet index per cell
    std::vector<std::uint8_t> walkable;    // 1 where ground units may stand
    std::vector<CellClass> cellClass;
    std::vector<Structure> structures;     // at most kMaxStructures, in placement order
    std::vector<std::uint8_t> grassOnly;   // 1 where none of the cell's corners is dirt
    // Per pass mode (ground, missile, air) and cell: how many square rings of cells around the cell, the cell
    // itself the first, hold no cell that blocks under the mode (cells outside the grid block). Derived from
    // walkable and cellClass by refreshClearRings; the clearance queries settle most ranges of cells with one look.
    // Zeros, as a new Terrain has, only send every query to the cells themselves.
    std::array<std::vector<std::uint8_t>, 3> clearRings;
    std::int32_t mapIndex = 0;
    CellCoord startCell{96, 96};

    // Every cell Border and unwalkable, tiles -1; generateTerrain fills it.
    Terrain();

    Vec2 heroStart() const;                        // centre of startCell
    std::int32_t tileAt(int cx, int cy) const;     // -1 outside 0..191
    bool isWalkableCell(int cx, int cy) const;     // false outside
    CellClass cellClassAt(int cx, int cy) const;   // Border outside
};

inline constexpr bool isInsideGrid(int cx, int cy) {
    return cx >= 0 && cy >= 0 && cx < kGridCells && cy < kGridCells;
}

inline constexpr int cellIndex(int cx, int cy) { return cy * kGridCells + cx; }

inline constexpr Vec2 cellCentre(int cx, int cy) {
    return {static_cast<float>(cx * kCellSize + kCellSize / 2), static_cast<float>(cy * kCellSize + kCellSize / 2)};
}

// The map a reset uses: mapChoice when it is 0..19, otherwise seed mod 20 (-1 asks for a random map).
std::int32_t chooseMapIndex(std::uint32_t seed, std::int32_t mapChoice);

// Rebuilds the battlefield of the chosen map, detailed by the seed. Same seed and map, same battlefield.
// Reuses the terrain's storage.
void generateTerrain(Terrain& terrain, std::uint32_t seed, std::int32_t mapChoice);

// The same generation from a given layout, recorded as map mapIndex (0..19; it also selects the map's
// sparse block zones). generateTerrain is this with the built-in layout of the chosen map.
void generateTerrainFromLayout(Terrain& terrain, std::uint32_t seed, std::int32_t mapIndex, const MapLayout& layout);

}  // namespace brimvale
