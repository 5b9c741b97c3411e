#pragma once

#include "tools/assetgen/common/canvas.h"

#include <filesystem>
#include <memory>

namespace assetgen::world {

// The terrain sheet of one biome (19 × 20 tiles of 32 pixels) at `scale` pixels per tile pixel. Indices the
// battlefield generator never uses stay transparent.
std::unique_ptr<Canvas> renderTerrainSheet(int biome, int scale);

// Writes terrain/<biome>.png and its upscaled twin.
bool writeTerrainSheets(const std::filesystem::path& root, int biome);

} // namespace assetgen::world
