// assetgen-world OUTPUT_DIR [--only TEXT]
//   draws the terrain sheets, buildings, projectiles, effects, pickups, HUD images and map previews.
// assetgen-world --sample FILE.png --assets DIR --seed S --map M [--area LEFT TOP COLUMNS ROWS] [--scale 1|2]
//   draws part of a generated battlefield from the tile sheets, for looking at the tiles in place.
#include "tools/assetgen/common/command_line.h"
#include "tools/assetgen/common/parallel.h"
#include "tools/assetgen/world/battlefield_sample.h"
#include "tools/assetgen/world/world_images.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Parses the sample options and passes them to writeBattlefieldSample. Returns 0 when the write
// succeeds and 1 when an option is unknown or the write fails.
int runSample(int argc, char** argv) {
    std::filesystem::path output;
    std::filesystem::path assets = ".";
    std::uint32_t seed = 1;
    int map = -1;
    int area[4] = {66, 70, 60, 52};
    int scale = 1;
    // Scanning starts at argv[1], so the "--sample" that main dispatched on is read again here and
    // takes the output path. An option that is the last argument has no value, fails the hasValue
    // test and is reported as unknown.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--sample" && hasValue) {
            output = argv[++i];
        } else if (arg == "--assets" && hasValue) {
            assets = argv[++i];
        } else if (arg == "--seed" && hasValue) {
            seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--map" && hasValue) {
            map = std::atoi(argv[++i]);
        } else if (arg == "--scale" && hasValue) {
            // Any value other than 2 becomes 1, including text that atoi cannot parse, since that
            // gives 0.
            scale = std::atoi(argv[++i]) == 2 ? 2 : 1;
        } else if (arg == "--area" && i + 4 < argc) {
            for (int& value : area) {
                value = std::atoi(argv[++i]);
            }
        } else {
            std::fprintf(stderr, "unknown option '%s'\n", arg.c_str());
            return 1;
        }
    }
    return assetgen::world::writeBattlefieldSample(output, assets, seed, map, area[0], area[1], area[2], area[3], scale) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    using namespace assetgen;
    // Sample mode is chosen only when --sample is the very first argument.
    if (argc >= 2 && std::string(argv[1]) == "--sample") {
        return runSample(argc, argv);
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: assetgen-world OUTPUT_DIR [--only TEXT]\n"
                             "       assetgen-world --sample FILE.png --assets DIR --seed S --map M [--area L T C R] [--scale 1|2]\n");
        return 1;
    }
    const std::filesystem::path root = argv[1];
    const std::string only = onlyOption(argc, argv);
    const auto start = std::chrono::steady_clock::now();
    std::vector<world::ImageJob> jobs;
    for (world::ImageJob& job : world::worldImageJobs()) {
        // An empty filter keeps every job. Otherwise a job is kept when its name contains the
        // text; for example, "--only map" keeps every job whose name includes "map".
        if (only.empty() || job.name.find(only) != std::string::npos) {
            jobs.push_back(std::move(job));
        }
    }
    // Each job writes under root. The exit status is 1 whenever runParallel reports a failure.
    const bool ok = runParallel(jobs.size(), workerCount(2), [&](std::size_t i) { return jobs[i].run(root); });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen-world: %zu jobs in %.1f s\n", jobs.size(), seconds);
    return ok ? 0 : 1;
}
