// assetgen-icon OUTPUT_DIR: draws the application icon at every size of the desktop's icon theme, as
// OUTPUT_DIR/hicolor/NxN/apps/NAME.png, NAME being the second argument (the application id).
#include "tools/assetgen/common/canvas.h"
#include "tools/assetgen/icon/emblem.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    using namespace assetgen;
    if (argc != 3) {
        std::fprintf(stderr, "usage: assetgen-icon OUTPUT_DIR NAME\n");
        return 1;
    }
    const std::filesystem::path root = argv[1];
    const std::string name = argv[2];
    bool ok = true;
    for (int size : icon::kIconSizes) {
        Canvas canvas(size, size);
        icon::drawEmblem(canvas.context(), size);
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        ok = canvas.writePng(root / "hicolor" / folder / "apps" / (name + ".png")) && ok;
    }
    std::printf("assetgen-icon: %zu sizes\n", std::size(icon::kIconSizes));
    return ok ? 0 : 1;
}
