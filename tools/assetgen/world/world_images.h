#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assetgen::world {

// One independent piece of the world art (a sheet with its twin, a group of previews...).
struct ImageJob {
    std::string name;
    std::function<bool(const std::filesystem::path& root)> run;
};

// Every job of assetgen-world, the slow ones first so two workers finish together.
std::vector<ImageJob> worldImageJobs();

} // namespace assetgen::world
