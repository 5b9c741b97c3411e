// assetgen-menuart OUTPUT_DIR: draws the main menu, victory and defeat illustrations (1920 × 1080) into
// OUTPUT_DIR/ui.
#include "tools/assetgen/common/canvas.h"
#include "tools/assetgen/common/parallel.h"
#include "tools/assetgen/menuart/painter.h"
#include "tools/assetgen/menuart/scenes.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

// Exit status is 1 for a missing OUTPUT_DIR and 1 when the parallel run reports failure; otherwise
// 0.
int main(int argc, char** argv) {
    using namespace assetgen;
    if (argc < 2) {
        std::fprintf(stderr, "usage: assetgen-menuart OUTPUT_DIR\n");
        return 1;
    }
    const std::filesystem::path root = argv[1];
    struct Scene {
        const char* file;
        void (*draw)(cairo_t*);
    };
    // Each entry pairs an output path relative to OUTPUT_DIR with the function that paints that
    // scene.
    const Scene scenes[] = {{"ui/titlepic.png", menuart::drawTitleScene}, {"ui/victory-art.png", menuart::drawVictoryScene},
        {"ui/defeat-art.png", menuart::drawDefeatScene}};
    const auto start = std::chrono::steady_clock::now();
    // Each scene gets its own Canvas, so workers share no drawing state and only read the scenes
    // table and root; each task returns whether its PNG was written.
    const bool ok = runParallel(std::size(scenes), workerCount(2), [&](std::size_t i) {
        Canvas canvas(menuart::kArtWidth, menuart::kArtHeight);
        scenes[i].draw(canvas.context());
        return canvas.writePng(root / scenes[i].file);
    });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen-menuart: %zu illustrations in %.1f s\n", std::size(scenes), seconds);
    return ok ? 0 : 1;
}
