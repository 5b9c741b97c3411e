/*
 * Draws one unit frame. The battlefield position is turned into a screen point, an optional shadow
 * ellipse is filled, and spriteFrame gives where the frame is cut and placed.
 */
#include "battle/view/sprite_drawing.h"

#include "battle/view/sprite_frame.h"
#include "engine/graphics.h"

namespace brimvale {

void drawSprite(const SceneCanvas& canvas, const engine::Texture* texture, Vec2 position, std::uint32_t direction,
                std::int32_t row, bool highlight, float scale, float alpha, float squash, bool shadow) {
    // The negated test also skips a NaN alpha.
    if (!(alpha > 0.0f) || texture == nullptr) {
        return;
    }
    const Vec2 screen = canvas.screen(position);
    if (shadow) {
        // The shadow fades with the sprite: at alpha 0.5 the plain shadow gets floor(47.5) = 47.
        const engine::Color color = highlight ? engine::Color::rgba(243, 131, 94, floorByte(170.0f * alpha))
                                              : engine::Color::rgba(12, 21, 12, floorByte(95.0f * alpha));
        // The 18 and 7 scale with the sprite, and the ellipse sits one pixel below the feet point.
        canvas.graphics.fillEllipse(engine::Vec2{screen.x, screen.y + 1.0f}, 18.0f * scale, 7.0f * scale, color);
    }
    const SpriteFrame frame = spriteFrame(texture->pixelWidth(), texture->pixelHeight(), screen, direction, row,
                                          canvas.pixelArt, scale, squash);
    if (alpha >= 1.0f) {
        canvas.graphics.drawTexture(*texture, frame.source, frame.destination, frame.mirrored);
    } else {
        canvas.graphics.drawTextureEx(*texture, frame.source, frame.destination, 0.0f,
                                      engine::Color::rgba(255, 255, 255, alphaByte(alpha)), frame.mirrored);
    }
}

}  // namespace brimvale
