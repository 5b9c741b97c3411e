#pragma once

#include "engine/graphics_types.h"

#include <array>

namespace engine {

struct QuadCorner {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;  // normalised texture coordinates
    float v = 0.0f;
};

// The four corners (top-left, top-right, bottom-right, bottom-left of the source) of a textured quad: the
// source rectangle of a textureWidth x textureHeight texture mapped onto the destination, flipped, then
// rotated clockwise by angle degrees about the destination's centre. Used where SDL2's copies cannot go:
// fractional source rectangles.
std::array<QuadCorner, 4> texturedQuad(float textureWidth, float textureHeight, const Rect& source,
                                       const Rect& destination, float angle, bool flipHorizontal,
                                       bool flipVertical);

} // namespace engine
