#pragma once

#include "tools/assetgen/common/color.h"

namespace assetgen::world {

inline constexpr int kBiomeCount = 4;

enum class ObstacleStyle { LeafyTrees, SnowyPines, Rocks, DeadMarshTrees };

// The palette and obstacle look of one biome's tile sheet and map previews.
struct BiomeLook {
    const char* name;
    Rgba groundDark;   // open ground (grass, snow, dry earth, heath)
    Rgba groundLight;
    Rgba groundFleck;  // small bright specks and blades
    Rgba dirtDark;     // roads and lake shores
    Rgba dirtLight;
    Rgba dirtRim;      // the worn edge where a road meets open ground
    Rgba wetShore;
    Rgba waterShallow;
    Rgba waterDeep;
    Rgba foam;
    ObstacleStyle obstacles;
    Rgba obstacleDark;
    Rgba obstacleMid;
    Rgba obstacleLight;
    Rgba accent;       // flowers, berries, embers, bog lights
    Rgba accentAlt;
};

// Biome 0 summer, 1 winter, 2 wasteland, 3 divedov.
const BiomeLook& biomeLook(int biome);

} // namespace assetgen::world
