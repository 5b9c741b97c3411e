#pragma once

#include <cstdint>

#include "battle/sim/vec2.h"
#include "battle/view/screen_point.h"
#include "engine/graphics_types.h"

namespace engine {
class Graphics;
class Texture;
}

namespace brimvale {

// What every scene primitive needs: where to draw, where the camera stands and which sheets are drawn.
struct SceneCanvas {
    engine::Graphics& graphics;
    Vec2 camera;
    bool pixelArt = false;

    Vec2 screen(Vec2 battlefieldPoint) const { return screenPoint(camera, battlefieldPoint); }
};

inline engine::Vec2 toEngine(Vec2 point) { return engine::Vec2{point.x, point.y}; }

// One frame of a five-column unit sheet at a battlefield position (sprite_frame.h): first, when asked, a
// shadow ellipse under the feet (warm when highlighted), then the frame, plain at full alpha or
// colour-modulated with floor(255 alpha) otherwise. Nothing at alpha 0 or below, or without a texture.
void drawSprite(const SceneCanvas& canvas, const engine::Texture* texture, Vec2 position, std::uint32_t direction,
                std::int32_t row, bool highlight, float scale, float alpha, float squash, bool shadow);

}  // namespace brimvale
