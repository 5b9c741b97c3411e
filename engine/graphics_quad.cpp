#include "engine/graphics_quad.h"

#include <cmath>

namespace engine {

std::array<QuadCorner, 4> texturedQuad(float textureWidth, float textureHeight, const Rect& source,
                                       const Rect& destination, float angle, bool flipHorizontal,
                                       bool flipVertical) {
    const float u0 = source.x / textureWidth;
    const float u1 = (source.x + source.w) / textureWidth;
    const float v0 = source.y / textureHeight;
    const float v1 = (source.y + source.h) / textureHeight;
    // Flips mirror the corners about the centre before the rotation, as the renderer's own copies do; the
    // texture coordinates keep their order, which the software renderer's quad detection relies on.
    const float halfW = destination.w * (flipHorizontal ? -0.5f : 0.5f);
    const float halfH = destination.h * (flipVertical ? -0.5f : 0.5f);
    const float centreX = destination.x + destination.w * 0.5f;
    const float centreY = destination.y + destination.h * 0.5f;
    const double radians = static_cast<double>(angle) * M_PI / 180.0;
    const auto cosine = static_cast<float>(std::cos(radians));
    const auto sine = static_cast<float>(std::sin(radians));
    const float offsets[4][2] = {{-halfW, -halfH}, {halfW, -halfH}, {halfW, halfH}, {-halfW, halfH}};
    const float uvs[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    std::array<QuadCorner, 4> corners{};
    for (int i = 0; i < 4; ++i) {
        const float dx = offsets[i][0];
        const float dy = offsets[i][1];
        corners[i] = QuadCorner{centreX + dx * cosine - dy * sine, centreY + dx * sine + dy * cosine, uvs[i][0],
                                uvs[i][1]};
    }
    return corners;
}

} // namespace engine
