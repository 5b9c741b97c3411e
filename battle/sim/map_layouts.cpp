/*
 * Holds the twenty hand-laid battlefield layouts as constant tables of lakes and roads. It answers
 * which layout, biome and variant a map index has. Maps cycle through the four biomes, so every
 * fourth index shares a biome.
 */
#include "battle/sim/map_layouts.h"

#include <algorithm>
#include <array>

namespace brimvale {
namespace {

// Each lake is centre x, y and half-axes rx, ry: this one is centred at (48, 145), with half-axes
// 9 and 6.
constexpr Lake kLakes0[] = {{48, 145, 9, 6}};
// Each road is x1, y1, x2, y2 and half-width r: this one runs from (12, 105) to (178, 89), 6
// across.
constexpr Road kRoads0[] = {{12, 105, 178, 89, 3}, {77, 12, 119, 178, 2.5f}};

constexpr Lake kLakes1[] = {{43, 66, 18, 13}, {150, 124, 11, 8}};
// Segments that share endpoints chain into one bent road.
constexpr Road kRoads1[] = {{12, 123, 66, 104, 3}, {66, 104, 120, 89, 3}, {120, 89, 178, 63, 3}};

constexpr Road kRoads2[] = {{87, 12, 106, 178, 4}};

constexpr Lake kLakes3[] = {{154, 47, 7, 6}};
constexpr Road kRoads3[] = {{96, 12, 96, 178, 4}, {18, 64, 173, 64, 3}, {18, 138, 173, 138, 3}};

constexpr Lake kLakes4[] = {{126, 42, 8, 29}, {126, 119, 8, 29}, {110, 172, 72, 8}};
constexpr Road kRoads4[] = {{12, 94, 178, 94, 3.5f}, {61, 12, 80, 178, 3}, {18, 42, 167, 70, 2.5f}};

constexpr Lake kLakes5[] = {{29, 91, 15, 44}};
constexpr Road kRoads5[] = {{66, 12, 92, 62, 3}, {92, 62, 77, 122, 3}, {77, 122, 128, 178, 3}, {80, 96, 178, 96, 3}};

// All four roads start at (96, 96), this layout's start point, and run out toward the edges.
constexpr Road kRoads6[] = {{96, 96, 15, 35, 3}, {96, 96, 174, 47, 3}, {96, 96, 48, 178, 3}, {96, 96, 178, 151, 3}};

constexpr Lake kLakes7[] = {{142, 119, 10, 7}, {137, 158, 8, 6}};
constexpr Road kRoads7[] = {{12, 63, 97, 83, 3.5f}, {97, 83, 166, 166, 3.5f}, {97, 83, 158, 21, 2.5f}};

constexpr Lake kLakes8[] = {{55, 53, 12, 8}, {139, 65, 13, 10}, {137, 145, 15, 9}};
constexpr Road kRoads8[] = {{12, 98, 178, 98, 3}, {95, 12, 95, 178, 3}};

constexpr Lake kLakes9[] = {{42, 51, 7, 6}, {57, 78, 6, 5}, {37, 111, 8, 6}, {59, 142, 6, 5}};
constexpr Road kRoads9[] = {{99, 12, 88, 78, 3.5f}, {88, 78, 104, 133, 3.5f}, {104, 133, 93, 178, 3.5f}};

constexpr Lake kLakes10[] = {{23, 85, 9, 70}, {171, 85, 10, 70}, {118, 173, 53, 8}};
constexpr Road kRoads10[] = {{86, 12, 99, 101, 3.5f}, {99, 101, 76, 178, 3.5f}, {23, 96, 163, 96, 2.5f}};

constexpr Lake kLakes11[] = {{30, 157, 16, 20}};
constexpr Road kRoads11[] = {{125, 12, 91, 64, 3}, {91, 64, 111, 109, 3}, {111, 109, 58, 177, 3}};

// A single lake centred on (96, 96) with half-axes 45 and 38, so it spans x 51 to 141.
constexpr Lake kLakes12[] = {{96, 96, 45, 38}};
// The eight segments close into a ring round the central lake. The start point (34, 96) lies on
// the ring's west side, left of the lake's edge at x 51.
constexpr Road kRoads12[] = {{34, 52, 71, 39, 3},    {71, 39, 134, 45, 3},   {134, 45, 158, 78, 3},
                             {158, 78, 151, 130, 3}, {151, 130, 116, 151, 3}, {116, 151, 60, 143, 3},
                             {60, 143, 34, 116, 3},  {34, 116, 34, 52, 3}};

constexpr Lake kLakes13[] = {{96, 174, 75, 8}, {46, 54, 9, 6}, {151, 108, 8, 5}};
constexpr Road kRoads13[] = {{12, 95, 178, 102, 3}, {104, 12, 95, 163, 2.5f}};

constexpr Lake kLakes14[] = {{22, 96, 10, 74}, {144, 137, 12, 8}, {159, 164, 8, 6}};
constexpr Road kRoads14[] = {{68, 12, 86, 89, 3}, {86, 89, 68, 178, 3}, {86, 89, 176, 115, 2.5f}};

constexpr Road kRoads15[] = {{12, 92, 178, 100, 5}, {88, 96, 58, 20, 2.5f}};

constexpr Lake kLakes16[] = {{125, 107, 38, 18}};
constexpr Road kRoads16[] = {{13, 100, 64, 77, 3}, {64, 77, 139, 73, 3}, {139, 73, 175, 93, 3}, {64, 77, 74, 160, 3}};

constexpr Road kRoads17[] = {{27, 16, 75, 47, 4}, {75, 47, 112, 98, 4}, {112, 98, 83, 147, 4}, {83, 147, 150, 177, 4}};

// The first four segments form a closed rectangle, and the fifth crosses it along y 95.
constexpr Road kRoads18[] = {{42, 43, 149, 43, 3.5f},
                             {149, 43, 151, 148, 3.5f},
                             {151, 148, 43, 147, 3.5f},
                             {43, 147, 42, 43, 3.5f},
                             {43, 95, 178, 95, 3}};

constexpr Lake kLakes19[] = {{51, 43, 10, 7}, {142, 56, 12, 8}};
constexpr Road kRoads19[] = {{94, 12, 88, 89, 3}, {88, 89, 34, 171, 3}, {88, 89, 174, 116, 3}};

// Each row is lakes, roads, startX, startY, blockStep, blockMinWidth, blockMinHeight and
// blockChance, in map-index order. Empty braces give a layout without lakes. A larger step with a
// lower percent, such as 34 and 25 for map 15, means a sparser block grid.
const std::array<MapLayout, kMapCount> kLayouts = {{
    {kLakes0, kRoads0, 96, 96, 23, 5, 6, 65},
    {kLakes1, kRoads1, 96, 96, 14, 6, 7, 95},
    {{}, kRoads2, 96, 96, 33, 4, 5, 28},
    {kLakes3, kRoads3, 96, 96, 16, 5, 12, 92},
    {kLakes4, kRoads4, 85, 96, 20, 5, 6, 68},
    {kLakes5, kRoads5, 96, 96, 18, 5, 14, 95},
    {{}, kRoads6, 96, 96, 28, 4, 5, 38},
    {kLakes7, kRoads7, 82, 88, 13, 7, 8, 97},
    {kLakes8, kRoads8, 96, 96, 12, 7, 7, 98},
    {kLakes9, kRoads9, 96, 96, 15, 6, 9, 88},
    {kLakes10, kRoads10, 96, 96, 28, 4, 5, 42},
    {kLakes11, kRoads11, 96, 96, 14, 6, 11, 95},
    {kLakes12, kRoads12, 34, 96, 20, 5, 7, 73},
    {kLakes13, kRoads13, 96, 96, 27, 4, 5, 47},
    {kLakes14, kRoads14, 96, 96, 22, 5, 6, 72},
    {{}, kRoads15, 96, 96, 34, 4, 5, 25},
    {kLakes16, kRoads16, 61, 103, 15, 6, 8, 86},
    {{}, kRoads17, 96, 96, 27, 4, 13, 55},
    {{}, kRoads18, 96, 96, 35, 4, 5, 24},
    {kLakes19, kRoads19, 96, 96, 12, 7, 8, 96},
}};

constexpr const char* kBiomeNames[kBiomeCount] = {"summer", "winter", "wasteland", "divedov"};

}  // namespace

const MapLayout& mapLayout(int mapIndex) {
    // An index out of range is clamped: -3 gives map 0, 25 gives map 19.
    return kLayouts[static_cast<std::size_t>(std::clamp(mapIndex, 0, kMapCount - 1))];
}

// Map 13 is biome 1, winter, variant 3. A negative index gives a negative remainder, which
// biomeName answers with the first name.
int mapBiome(int mapIndex) { return mapIndex % kBiomeCount; }

int mapVariant(int mapIndex) { return mapIndex / kBiomeCount; }

const char* biomeName(int biome) {
    // Any index outside the table falls back to the first name.
    if (biome < 0 || biome >= kBiomeCount) {
        return kBiomeNames[0];
    }
    return kBiomeNames[biome];
}

}  // namespace brimvale
