#pragma once

#include <memory>
#include <string_view>

#include "engine/color.h"
#include "engine/font.h"
#include "engine/graphics.h"

// The HUD's four ways of placing a text. Every text is rasterised opaque in its colour's red, green and blue
// and drawn with the colour's alpha; a text with alpha 0, an empty text or a missing font draws nothing.
namespace brimvale::hud {

struct TextSize {
    float width = 0.0f;
    float height = 0.0f;
};

class HudText {
public:
    explicit HudText(engine::Graphics& graphics) : graphics_(graphics) {}

    // Natural size, top-left corner at (x, y).
    TextSize plain(const std::shared_ptr<engine::Font>& font, std::string_view text, float x, float y,
                   engine::Color color);
    // Natural size, horizontally centred on x, top at y.
    TextSize centred(const std::shared_ptr<engine::Font>& font, std::string_view text, float x, float y,
                     engine::Color color);
    // Top-left at (x, y), shrunk uniformly to at most `fit` pixels wide.
    TextSize fitted(const std::shared_ptr<engine::Font>& font, std::string_view text, float x, float y, float fit,
                    engine::Color color);
    // Scaled uniformly by `scale`, its centre at (x, y).
    TextSize centredScaled(const std::shared_ptr<engine::Font>& font, std::string_view text, float x, float y,
                           float scale, engine::Color color);
    // Scaled by `scale`, top at y, horizontally centred on x.
    TextSize centredAtTop(const std::shared_ptr<engine::Font>& font, std::string_view text, float x, float y,
                          float scale, engine::Color color);
    // Fitted with 16 pixels kept for an up-arrow mark after the text, drawn in the same colour.
    void marked(const std::shared_ptr<engine::Font>& font, std::string_view text, float x, float y, float fit,
                engine::Color color);

    // The natural size of a text, without drawing.
    TextSize measure(const std::shared_ptr<engine::Font>& font, std::string_view text, engine::Color color);

private:
    // Which point of the drawn text lands on (x, y).
    enum class Anchor { TopLeft, TopCentre, Centre };
    // The text scaled by `scale`, or, when `fit` is above 0, shrunk uniformly to at most `fit` pixels wide.
    TextSize placed(const std::shared_ptr<engine::Font>& font, std::string_view text, float x, float y, Anchor anchor,
                    float scale, float fit, engine::Color color);
    std::shared_ptr<engine::Texture> render(const std::shared_ptr<engine::Font>& font, std::string_view text,
                                            engine::Color color);
    void draw(const engine::Texture& texture, float x, float y, float scale, std::uint8_t alpha);

    engine::Graphics& graphics_;
};

}  // namespace brimvale::hud
