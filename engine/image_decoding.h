#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;

namespace engine {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// One image file decoded off the renderer: safe on any thread, so worker threads decode while the main
// thread makes the textures. A file that did not decode has no size and SDL's reason in `error`.
struct DecodedImage {
    std::unique_ptr<std::uint8_t[]> pixels;  // what the surface shows, when it does not own its pixels
    SurfacePtr surface;  // empty when only the size was kept
    int width = 0;
    int height = 0;
    std::string error;

    bool decoded() const { return width > 0 && height > 0; }
};

// PNG files are read with libpng into 32-bit RGBA (see png_decoding.h), other formats with SDL_image.
DecodedImage decodeImage(const std::string& path);
// The whole file decoded, so a broken one is caught, but only its size kept.
DecodedImage decodeImageSize(const std::string& path);
// The pixels as 32-bit RGBA or BGRA, with the colours premultiplied by alpha when asked; the type hint is the
// text after the last dot of the file name (empty without one), though the decoders recognise their formats by
// content either way.
DecodedImage decodeRgbaImage(const std::string& path, bool premultiply);

// Multiplies the colours of a 32-bit RGBA or BGRA surface by alpha, in place.
void premultiplyAlpha(SDL_Surface* surface);

// SDL_image loads its PNG decoder on first use; doing that once on the main thread keeps workers from racing
// to do it.
void prepareImageDecoding();

}  // namespace engine
