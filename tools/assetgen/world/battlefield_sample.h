#pragma once

#include <cstdint>
#include <filesystem>

namespace assetgen::world {

// A picture of a real generated battlefield for looking at the tiles in place: cells (left, top) to
// (left + columns, top + rows) of the battlefield of (seed, map), drawn from the biome's terrain sheet at
// `scale` (1 base, 2 upscaled) with its buildings from `buildings` when that sheet exists.
bool writeBattlefieldSample(const std::filesystem::path& output, const std::filesystem::path& assets,
    std::uint32_t seed, int map, int left, int top, int columns, int rows, int scale);

} // namespace assetgen::world
