/*
 * Builds the list of independent world art jobs. Each job pairs a label with a callable that
 * writes its images under the given asset root and reports success.
 */
#include "tools/assetgen/world/world_images.h"

#include "tools/assetgen/world/biome_look.h"
#include "tools/assetgen/world/terrain_sheet.h"
#include "tools/assetgen/world/world_art.h"

namespace assetgen::world {

std::vector<ImageJob> worldImageJobs() {
    std::vector<ImageJob> jobs;
    // One terrain job per biome; biome is captured by value because the lambda runs after the loop
    // has ended.
    for (int biome = 0; biome < kBiomeCount; ++biome) {
        jobs.push_back({std::string("terrain/") + biomeLook(biome).name,
            [biome](const std::filesystem::path& root) { return writeTerrainSheets(root, biome); }});
    }
    // The twenty map previews are split into two jobs, maps 0–9 and 10–19.
    jobs.push_back({"ui/maps/0-9", [](const std::filesystem::path& root) { return writeMapPreviews(root, 0, 9); }});
    jobs.push_back({"ui/maps/10-19", [](const std::filesystem::path& root) { return writeMapPreviews(root, 10, 19); }});
    jobs.push_back({"buildings/summer", [](const std::filesystem::path& root) { return writeBuildings(root, false); }});
    jobs.push_back({"buildings/winter", [](const std::filesystem::path& root) { return writeBuildings(root, true); }});
    // Writers that take only the root are stored directly, converted to the job's std::function.
    jobs.push_back({"projectiles", writeProjectiles});
    jobs.push_back({"effects/explosion", writeExplosion});
    jobs.push_back({"effects/glows", writeGlows});
    jobs.push_back({"ui/pickups", writePickups});
    jobs.push_back({"ui/hud", writeHudImages});
    return jobs;
}

} // namespace assetgen::world
