#pragma once

#include <cairo.h>
#include <filesystem>

namespace assetgen {

// One transparent ARGB image with its drawing context.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* context() const { return cr; }
    cairo_surface_t* surface() const { return image; }
    int width() const { return pixelWidth; }
    int height() const { return pixelHeight; }
    // False when Cairo failed to create the image or its context.
    bool valid() const;

    // Writes the image as PNG, creating the missing folders; prints why and returns false on failure.
    bool writePng(const std::filesystem::path& path) const;

private:
    bool writeRgbaPng(const std::filesystem::path& path) const;

    int pixelWidth;
    int pixelHeight;
    cairo_surface_t* image;
    cairo_t* cr;
};

// Loads a PNG into an image surface; nullptr (after printing why) when it cannot be read.
cairo_surface_t* loadPng(const std::filesystem::path& path);

} // namespace assetgen
