// assetgen-units OUTPUT_DIR [--only TEXT]: draws every unit and critter sprite sheet with its upscaled twin.
#include "tools/assetgen/common/command_line.h"
#include "tools/assetgen/common/parallel.h"
#include "tools/assetgen/common/sprite_pair.h"
#include "tools/assetgen/units/catalog.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace assetgen;
    // With no output directory there is nowhere to write, so it prints the usage line and fails.
    if (argc < 2) {
        std::fprintf(stderr, "usage: assetgen-units OUTPUT_DIR [--only TEXT]\n");
        return 1;
    }
    const std::filesystem::path root = argv[1];
    const std::string only = onlyOption(argc, argv);
    const auto start = std::chrono::steady_clock::now();
    std::vector<units::Sheet> sheets;
    for (units::Sheet& sheet : units::unitSheets()) {
        // An empty --only keeps every sheet; otherwise a sheet is kept when its path contains the
        // given text.
        if (only.empty() || sheet.path.find(only) != std::string::npos) {
            sheets.push_back(std::move(sheet));
        }
    }
    const bool ok = runParallel(sheets.size(), workerCount(2), [&](std::size_t i) {
        const units::Sheet& sheet = sheets[i];
        // The image is kColumns frames wide and one frame high per row of the sheet.
        return writeSpritePair(root, sheet.path, sheet.frame * units::kColumns, sheet.frame * sheet.rows,
            [&](cairo_t* cr) { units::drawSheet(cr, sheet); });
    });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Each sheet counts as two images: itself and its upscaled twin.
    std::printf("assetgen-units: %zu sheets (%zu images) in %.1f s\n", sheets.size(), sheets.size() * 2, seconds);
    // The exit status is 1 when runParallel reports a failure.
    return ok ? 0 : 1;
}
