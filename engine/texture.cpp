/*
 * Owns one SDL texture: the destructor releases the handle, and setPixelArt switches its sampling
 * between nearest and linear.
 */
#include "engine/texture.h"

#include <SDL.h>

namespace engine {

// A zero, negative or NaN scale becomes 1, which keeps the divisions in logicalWidth and
// logicalHeight finite.
Texture::Texture(SDL_Texture* handle, int width, int height, float scale)
    : handle_(handle), width_(width), height_(height), scale_(scale > 0.0f ? scale : 1.0f) {}

Texture::~Texture() {
    if (handle_ != nullptr) {
        SDL_DestroyTexture(handle_);
    }
}

bool Texture::setPixelArt(bool on) {
    if (handle_ == nullptr) {
        return false;
    }
    return SDL_SetTextureScaleMode(handle_, on ? SDL_ScaleModeNearest : SDL_ScaleModeLinear) == 0;
}

} // namespace engine
