/*
 * Renders HUD strings to textures and draws them at a chosen anchor, scale and alpha. Every
 * placing method ends in placed, which renders through render, takes its scale from fit when one
 * is given, shifts the position by the anchor and draws through draw. measure renders without
 * drawing, and marked draws a fitted text followed by an up-arrow made of three lines. An
 * unrenderable text yields a zero TextSize or nothing drawn.
 */
#include "battle/view/hud_text.h"

#include "battle/view/hud_layout.h"

namespace brimvale::hud {

std::shared_ptr<engine::Texture> HudText::render(const std::shared_ptr<engine::Font>& font, std::string_view text,
                                                 engine::Color color) {
    // A null result means nothing to draw; every caller checks for it and returns a zero size or
    // draws nothing.
    if (font == nullptr || text.empty() || color.a == 0) {
        return nullptr;
    }
    // The glyphs are rendered opaque, and the colour's alpha is applied later in draw as a white
    // tint.
    return graphics_.renderText(font, text, withAlpha(color, 255));
}

void HudText::draw(const engine::Texture& texture, float x, float y, float scale, std::uint8_t alpha) {
    // The size comes from the texture's logical dimensions times scale, while the source is its
    // whole pixel rectangle.
    const engine::Rect destination{x, y, texture.logicalWidth() * scale, texture.logicalHeight() * scale};
    graphics_.drawTextureEx(texture, texture.pixelRect(), destination, 0.0f, engine::Color{255, 255, 255, alpha});
}

TextSize HudText::measure(const std::shared_ptr<engine::Font>& font, std::string_view text, engine::Color color) {
    const std::shared_ptr<engine::Texture> texture = render(font, text, color);
    if (texture == nullptr) {
        return {};
    }
    return TextSize{texture->logicalWidth(), texture->logicalHeight()};
}

TextSize HudText::plain(const std::shared_ptr<engine::Font>& font, std::string_view text, float x, float y,
                        engine::Color color) {
    // A fit of 0 turns fitting off, so the text keeps its natural size.
    return fitted(font, text, x, y, 0.0f, color);
}

TextSize HudText::fitted(const std::shared_ptr<engine::Font>& font, std::string_view text, float x, float y,
                         float fit, engine::Color color) {
    return placed(font, text, x, y, Anchor::TopLeft, 1.0f, fit, color);
}

TextSize HudText::centred(const std::shared_ptr<engine::Font>& font, std::string_view text, float x, float y,
                          engine::Color color) {
    return centredAtTop(font, text, x, y, 1.0f, color);
}

TextSize HudText::centredAtTop(const std::shared_ptr<engine::Font>& font, std::string_view text, float x, float y,
                               float scale, engine::Color color) {
    return placed(font, text, x, y, Anchor::TopCentre, scale, 0.0f, color);
}

TextSize HudText::centredScaled(const std::shared_ptr<engine::Font>& font, std::string_view text, float x, float y,
                                float scale, engine::Color color) {
    return placed(font, text, x, y, Anchor::Centre, scale, 0.0f, color);
}

TextSize HudText::placed(const std::shared_ptr<engine::Font>& font, std::string_view text, float x, float y,
                         Anchor anchor, float scale, float fit, engine::Color color) {
    const std::shared_ptr<engine::Texture> texture = render(font, text, color);
    if (texture == nullptr) {
        return {};
    }
    // A positive fit replaces any scale the caller passed.
    if (fit > 0.0f) {
        scale = fitScale(texture->logicalWidth(), fit);
    }
    const float width = texture->logicalWidth() * scale;
    const float height = texture->logicalHeight() * scale;
    // TopCentre and Centre both centre horizontally; only Centre also centres vertically. A
    // 100-pixel-wide text at x 170 starts at 120.
    const float left = anchor == Anchor::TopLeft ? x : x - width / 2.0f;
    const float top = anchor == Anchor::Centre ? y - height / 2.0f : y;
    draw(*texture, left, top, scale, color.a);
    return TextSize{width, height};
}

void HudText::marked(const std::shared_ptr<engine::Font>& font, std::string_view text, float x, float y, float fit,
                     engine::Color color) {
    const std::shared_ptr<engine::Texture> texture = render(font, text, color);
    if (texture == nullptr) {
        return;
    }
    const float width = texture->logicalWidth();
    // The factor d scales both the text and the arrow, so they shrink together.
    const float d = markedFitScale(width, fit);
    draw(*texture, x, y, d, color.a);
    // The arrow's shaft stands 9 unscaled pixels after the text's end.
    const float markX = x + (width + 9.0f) * d;
    const float middle = y + texture->logicalHeight() * d / 2.0f;
    // The shaft runs from 5 below the middle to a tip 4 above it, and the two barbs rise from 3 to
    // either side, 1 above the middle, to that tip.
    const engine::Vec2 tip{markX, middle - 4.0f * d};
    graphics_.drawLine(engine::Vec2{markX, middle + 5.0f * d}, tip, color);
    graphics_.drawLine(engine::Vec2{markX - 3.0f * d, middle - d}, tip, color);
    graphics_.drawLine(engine::Vec2{markX + 3.0f * d, middle - d}, tip, color);
}

}  // namespace brimvale::hud
