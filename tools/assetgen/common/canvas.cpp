#include "tools/assetgen/common/canvas.h"

#include <cstdio>
#include <system_error>

namespace assetgen {

Canvas::Canvas(int width, int height)
    : pixelWidth(width), pixelHeight(height),
      image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), cr(cairo_create(image)) {}

Canvas::~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(image);
}

bool Canvas::valid() const {
    return cairo_surface_status(image) == CAIRO_STATUS_SUCCESS && cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

bool Canvas::writePng(const std::filesystem::path& path) const {
    if (!valid()) {
        std::fprintf(stderr, "Unable to draw '%s': %s\n", path.c_str(), cairo_status_to_string(cairo_status(cr)));
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        std::fprintf(stderr, "Unable to create folder '%s': %s\n", path.parent_path().c_str(),
            error.message().c_str());
        return false;
    }
    cairo_surface_flush(image);
    const cairo_status_t status = cairo_surface_write_to_png(image, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "Unable to write image '%s': %s\n", path.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

cairo_surface_t* loadPng(const std::filesystem::path& path) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "Unable to load image '%s': %s\n", path.c_str(),
            cairo_status_to_string(cairo_surface_status(surface)));
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

} // namespace assetgen
