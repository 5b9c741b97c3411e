#pragma once

#include <cairo.h>
#include <filesystem>
#include <functional>
#include <string_view>

namespace assetgen {

// Draws one image in base pixels; the context is already scaled for the resolution being rendered.
using DrawFunction = std::function<void(cairo_t* cr)>;

// Renders the image twice from the same vector drawing: at width × height into root/relative, and at twice
// the resolution into root/upscaled/relative, so the twin is sharp rather than enlarged.
bool writeSpritePair(const std::filesystem::path& root, std::string_view relative, int width, int height,
    const DrawFunction& draw);

} // namespace assetgen
