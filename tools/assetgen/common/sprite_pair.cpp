/*
 * Renders one vector drawing into two PNGs, at base size and at double size, by scaling the
 * context before calling the same draw function.
 */
#include "tools/assetgen/common/sprite_pair.h"

#include "tools/assetgen/common/canvas.h"

namespace assetgen {

namespace {

bool renderAt(const std::filesystem::path& path, int width, int height, double scale, const DrawFunction& draw) {
    // Pixel sizes are truncated: width 33 at scale 2 gives 66, but at scale 1.5 it would give 49.
    Canvas canvas(static_cast<int>(width * scale), static_cast<int>(height * scale));
    cairo_t* cr = canvas.context();
    cairo_scale(cr, scale, scale);
    draw(cr);
    return canvas.writePng(path);
}

} // namespace

bool writeSpritePair(const std::filesystem::path& root, std::string_view relative, int width, int height,
    const DrawFunction& draw) {
    // && short-circuits, so the upscaled image is not written when the base one fails.
    return renderAt(root / relative, width, height, 1.0, draw)
        && renderAt(root / "upscaled" / relative, width, height, 2.0, draw);
}

} // namespace assetgen
