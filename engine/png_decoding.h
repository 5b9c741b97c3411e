#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// A PNG file read with libpng straight into 8-bit RGBA rows, whatever its colour type, bit depth or
// interlacing: what SDL_image would make of it, minus the work the game does not need. The rows are not
// cleared before they are written, and the Adler-32 sum of the inflated data is not recomputed, since the
// CRC-32 of every chunk already catches a damaged file. Safe on any thread.
struct PngImage {
    int width = 0;
    int height = 0;
    std::unique_ptr<std::uint8_t[]> pixels;  // width x height RGBA, rows packed; empty when not kept
};

enum class PngRead { Pixels, SizeOnly };

// False with libpng's reason when the file is not a sound PNG. SizeOnly still reads and checks the whole file,
// a row at a time, without holding the image.
bool readPng(const std::string& path, PngRead read, PngImage& image, std::string& error);
// Whether the file starts with the PNG signature (a file that cannot be opened does not).
bool looksLikePng(const std::string& path);

}  // namespace engine
