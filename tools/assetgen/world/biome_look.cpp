/*
 * Keeps one fixed palette entry per biome and returns it by index.
 */
#include "tools/assetgen/world/biome_look.h"

#include <algorithm>

namespace assetgen::world {

namespace {

// Each entry fills BiomeLook's fields by position, in declaration order. The entries must stay in
// the header's biome order, since callers index this table by biome number.
const BiomeLook kLooks[kBiomeCount] = {
    {"summer", rgb(64, 94, 38), rgb(104, 134, 56), rgb(150, 180, 84), rgb(118, 88, 56), rgb(160, 128, 86),
        rgb(84, 62, 40), rgb(96, 86, 62), rgb(58, 128, 150), rgb(28, 70, 110), rgb(214, 236, 236),
        ObstacleStyle::LeafyTrees, rgb(24, 52, 26), rgb(46, 94, 38), rgb(98, 150, 62), rgb(236, 222, 96),
        rgb(226, 120, 150)},
    {"winter", rgb(194, 206, 220), rgb(228, 236, 244), rgb(255, 255, 255), rgb(112, 108, 108),
        rgb(150, 146, 142), rgb(92, 92, 100), rgb(118, 128, 140), rgb(80, 128, 160), rgb(32, 62, 98),
        rgb(214, 236, 250), ObstacleStyle::SnowyPines, rgb(20, 44, 40), rgb(36, 76, 62), rgb(238, 244, 250),
        rgb(196, 64, 64), rgb(140, 190, 230)},
    {"wasteland", rgb(118, 82, 58), rgb(158, 116, 80), rgb(190, 150, 108), rgb(84, 66, 60),
        rgb(120, 98, 88), rgb(70, 46, 36), rgb(72, 60, 50), rgb(86, 104, 80), rgb(40, 52, 44),
        rgb(176, 170, 140), ObstacleStyle::Rocks, rgb(58, 48, 46), rgb(104, 90, 82), rgb(168, 152, 136),
        rgb(232, 226, 206), rgb(228, 110, 48)},
    {"divedov", rgb(72, 74, 46), rgb(112, 108, 70), rgb(146, 150, 92), rgb(74, 60, 44), rgb(106, 90, 66),
        rgb(52, 42, 32), rgb(58, 56, 40), rgb(62, 86, 66), rgb(28, 44, 38), rgb(150, 170, 130),
        ObstacleStyle::DeadMarshTrees, rgb(34, 28, 24), rgb(70, 58, 46), rgb(120, 104, 82), rgb(170, 220, 120),
        rgb(200, 160, 220)},
};

} // namespace

const BiomeLook& biomeLook(int biome) {
    // Out-of-range biomes are clamped rather than rejected: -1 yields summer and 7 yields divedov.
    return kLooks[std::clamp(biome, 0, kBiomeCount - 1)];
}

} // namespace assetgen::world
