#pragma once

#include <cstdint>
#include <span>

namespace brimvale {

inline constexpr int kMapCount = 20;
inline constexpr int kBiomeCount = 4;

// A lake is an ellipse on the corner grid (corner units).
struct Lake {
    float x = 0.0f;
    float y = 0.0f;
    float rx = 1.0f;
    float ry = 1.0f;
};

// A road is a thick segment on the corner grid (corner units); r is its half-width.
struct Road {
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;
    float r = 0.0f;
};

// One hand-laid battlefield layout; the seed details it (see generateTerrain).
struct MapLayout {
    std::span<const Lake> lakes;
    std::span<const Road> roads;
    std::int32_t startX = 96;
    std::int32_t startY = 96;
    std::int32_t blockStep = 20;       // spacing of the obstacle block grid, in cells
    std::int32_t blockMinWidth = 4;    // cells
    std::int32_t blockMinHeight = 4;   // cells
    std::int32_t blockChance = 50;     // percent
};

// The layout of map 0..19; any other index is clamped into that range.
const MapLayout& mapLayout(int mapIndex);

// Biome 0 summer, 1 winter, 2 wasteland, 3 divedov; a map's biome is mapIndex mod 4.
int mapBiome(int mapIndex);
// Variant of a map within its biome, 0..4: mapIndex / 4.
int mapVariant(int mapIndex);
// "summer", "winter", "wasteland" or "divedov"; "summer" for an index outside 0..3.
const char* biomeName(int biome);

}  // namespace brimvale
