/*
 * Owns one Cairo ARGB32 surface and its drawing context, created together in the constructor and
 * freed together in the destructor. writePng checks both for errors, creates the folder, flushes
 * pending drawing and hands off to writeRgbaPng. writeRgbaPng turns each premultiplied pixel into
 * straight RGBA and streams the rows through libpng. loadPng reads a PNG back as a Cairo surface
 * that the caller must destroy.
 */
#include "tools/assetgen/common/canvas.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <png.h>
#include <system_error>
#include <vector>

namespace assetgen {

// On failure Cairo returns error objects rather than null, so both pointers can always be
// destroyed and checked by valid().
Canvas::Canvas(int width, int height)
    : pixelWidth(width), pixelHeight(height),
      image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), cr(cairo_create(image)) {}

Canvas::~Canvas() {
    // The context is destroyed before the surface it draws on.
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
    // Flushing lands pending drawing in the surface memory that writeRgbaPng reads directly.
    cairo_surface_flush(image);
    return writeRgbaPng(path);
}

// Written through libpng rather than Cairo's own writer: the fastest deflate level and no row filters keep
// the whole asset build quick, and sprites with large empty areas still compress well.
bool Canvas::writeRgbaPng(const std::filesystem::path& path) const {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "Unable to write image '%s': %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    // libpng reports errors by a longjmp back to this setjmp, so every failure after this point
    // lands in this branch, which frees the structures and the file.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info == nullptr ? nullptr : &info);
        std::fclose(file);
        std::fprintf(stderr, "Unable to write image '%s': PNG encoding failed\n", path.c_str());
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(pixelWidth), static_cast<png_uint_32>(pixelHeight), 8,
        PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    // One row buffer, 4 bytes per pixel, is reused for every row. Each source row is found by the
    // stride, which can be more than width * 4.
    std::vector<unsigned char> row(static_cast<std::size_t>(pixelWidth) * 4);
    for (int y = 0; y < pixelHeight; ++y) {
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < pixelWidth; ++x) {
            // Cairo keeps premultiplied native-endian ARGB; PNG wants straight RGBA bytes.
            const std::uint32_t p = pixels[x];
            const unsigned a = p >> 24;
            unsigned char* out = &row[static_cast<std::size_t>(x) * 4];
            // Fully transparent pixels are written as zeros, which also keeps the division below
            // away from zero.
            if (a == 0) {
                out[0] = out[1] = out[2] = out[3] = 0;
                continue;
            }
            // Un-premultiplies with rounding: red stored as 64 at alpha 128 becomes (64 * 255 +
            // 64) / 128 = 128.
            out[0] = static_cast<unsigned char>((((p >> 16) & 0xFF) * 255 + a / 2) / a);
            out[1] = static_cast<unsigned char>((((p >> 8) & 0xFF) * 255 + a / 2) / a);
            out[2] = static_cast<unsigned char>(((p & 0xFF) * 255 + a / 2) / a);
            out[3] = static_cast<unsigned char>(a);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered data is written out at close, so a failing close means an incomplete file.
    if (std::fclose(file) != 0) {
        std::fprintf(stderr, "Unable to write image '%s': %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

cairo_surface_t* loadPng(const std::filesystem::path& path) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    // Cairo returns an error surface rather than null for an unreadable file. That surface is
    // destroyed here, and a surface that is returned belongs to the caller.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "Unable to load image '%s': %s\n", path.c_str(),
            cairo_status_to_string(cairo_surface_status(surface)));
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

} // namespace assetgen
