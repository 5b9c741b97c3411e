#pragma once

#include "engine/graphics_types.h"

struct SDL_Texture;

namespace engine {

// One GPU texture, always held through std::shared_ptr; the last owner destroys the SDL texture.
// Text textures carry the render scale they were rasterised at, so they are drawn at their logical size and
// cover the same logical area at any window size, only sharper.
class Texture {
public:
    // Takes ownership of the handle.
    Texture(SDL_Texture* handle, int width, int height, float scale = 1.0f);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    SDL_Texture* handle() const { return handle_; }
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    float scale() const { return scale_; }
    float logicalWidth() const { return static_cast<float>(width_) / scale_; }
    float logicalHeight() const { return static_cast<float>(height_) / scale_; }
    // The whole texture as a source rectangle, in pixels.
    Rect pixelRect() const { return Rect{0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)}; }

    // Nearest-neighbour filtering when on, linear when off; false when SDL refuses.
    bool setPixelArt(bool on);

private:
    SDL_Texture* handle_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    float scale_ = 1.0f;
};

} // namespace engine
