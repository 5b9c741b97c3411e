/*
 * Turns image files into SDL surfaces away from the renderer: paths that look like PNG go to the
 * libpng reader, everything else to SDL_image. Each entry point returns a DecodedImage whose width
 * and height stay zero on failure, with the reason in error; failed() and holding() build the two
 * common results from SDL's last error or from a loaded surface. For PNG the surface only borrows
 * the decoded buffer, so that buffer travels in the same result beside the surface.
 */
#include "engine/image_decoding.h"

#include "engine/png_decoding.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <utility>

namespace engine {

namespace {

// Width and height stay 0, so decoded() reports false; the reason is whatever SDL last recorded.
DecodedImage failed() {
    DecodedImage image;
    image.error = SDL_GetError();
    return image;
}

DecodedImage holding(SDL_Surface* surface) {
    DecodedImage image;
    image.width = surface->w;
    image.height = surface->h;
    image.surface.reset(surface);
    return image;
}

DecodedImage decodePng(const std::string& path, PngRead read) {
    PngImage png;
    DecodedImage image;
    if (!readPng(path, read, png, image.error)) {
        return image;
    }
    image.width = png.width;
    image.height = png.height;
    if (read == PngRead::SizeOnly) {
        return image;
    }
    // No copy is made: the surface points into png.pixels, with a pitch of four bytes per pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(png.pixels.get(), png.width, png.height, 32,
                                                              png.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return failed();
    }
    // The buffer moves only once the surface exists; surface is declared after pixels, so it is
    // freed before the buffer it reads from.
    image.pixels = std::move(png.pixels);
    image.surface.reset(surface);
    return image;
}

}  // namespace

void premultiplyAlpha(SDL_Surface* surface) {
    // RGBA32 and BGRA32 both keep alpha in the fourth byte of each pixel.
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        auto* row = static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            Uint8* pixel = row + x * 4;
            const unsigned alpha = pixel[3];
            // Integer division rounds down: a channel of 200 under alpha 128 becomes 200 * 128 /
            // 255 = 100.
            pixel[0] = static_cast<Uint8>(pixel[0] * alpha / 255);
            pixel[1] = static_cast<Uint8>(pixel[1] * alpha / 255);
            pixel[2] = static_cast<Uint8>(pixel[2] * alpha / 255);
        }
    }
    SDL_UnlockSurface(surface);
}

void SurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

DecodedImage decodeImage(const std::string& path) {
    if (looksLikePng(path)) {
        return decodePng(path, PngRead::Pixels);
    }
    SDL_Surface* surface = IMG_Load(path.c_str());
    return surface != nullptr ? holding(surface) : failed();
}

DecodedImage decodeImageSize(const std::string& path) {
    if (looksLikePng(path)) {
        return decodePng(path, PngRead::SizeOnly);
    }
    // Other formats have no size-only read, so the whole image is decoded and then its pixels
    // dropped, leaving width, height and error.
    DecodedImage image = decodeImage(path);
    image.surface.reset();
    image.pixels.reset();
    return image;
}

DecodedImage decodeRgbaImage(const std::string& path, bool premultiply) {
    if (looksLikePng(path)) {
        DecodedImage image = decodePng(path, PngRead::Pixels);
        if (premultiply && image.surface != nullptr) {
            premultiplyAlpha(image.surface.get());
        }
        return image;
    }
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) {
        return failed();
    }
    // Only a dot after the last slash gives a hint: "ui/icon.webp" gives "webp", while "a.b/icon"
    // gives an empty one.
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    const std::string hint =
        dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(dot + 1) : "";
    // The 1 has SDL_image close the file itself, whether or not decoding succeeds.
    SDL_Surface* surface = IMG_LoadTyped_RW(file, 1, hint.c_str());
    if (surface == nullptr) {
        return failed();
    }
    // Other layouts are converted so that alpha sits in the fourth byte, as premultiplyAlpha
    // expects; the original surface is freed even when the conversion fails.
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32 && surface->format->format != SDL_PIXELFORMAT_BGRA32) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (rgba == nullptr) {
            return failed();
        }
        surface = rgba;
    }
    if (premultiply) {
        premultiplyAlpha(surface);
    }
    return holding(surface);
}

void prepareImageDecoding() {
    IMG_Init(IMG_INIT_PNG);
}

}  // namespace engine
