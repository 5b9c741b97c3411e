/*
 * Draws effects in the battle scene: attack arcs, a pulsing aura, the level-up ring and dash
 * warnings. Each function maps world positions through canvas.screen and draws with the canvas's
 * graphics primitives. The level ring works in screen space and takes the hero's screen point
 * directly. The at helper, which places a point on a circle, and shadowedLine are shared by the
 * drawing functions.
 */
#include "battle/view/scene_effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/rules/enemy_types.h"
#include "battle/view/sprite_frame.h"
#include "engine/graphics.h"

namespace brimvale {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

engine::Vec2 at(Vec2 centre, float radius, float angle) {
    return engine::Vec2{centre.x + std::cos(angle) * radius, centre.y + std::sin(angle) * radius};
}

// Every warning line is drawn over a dark copy shifted one pixel down and right.
void shadowedLine(engine::Graphics& graphics, Vec2 from, Vec2 to, engine::Color color) {
    static constexpr engine::Color kShadow = engine::Color::rgba(40, 19, 25, 155);
    // The shadow is drawn first so that the coloured line lies on top of it.
    graphics.drawLine(engine::Vec2{from.x + 1.0f, from.y + 1.0f}, engine::Vec2{to.x + 1.0f, to.y + 1.0f}, kShadow);
    graphics.drawLine(toEngine(from), toEngine(to), color);
}

}  // namespace

Vec2 facingVector(std::uint32_t facing) {
    // Facings are 45° steps clockwise from up: 0 gives (0, −1) and 2 gives (1, 0); values above 7
    // wrap modulo 8.
    const float angle = static_cast<float>(facing % 8u) * kPi / 4.0f;
    return Vec2{std::sin(angle), -std::cos(angle)};
}

// The arc shows only for progress from 0.2 to 0.9 inclusive.
bool arcVisible(float progress) { return !(progress < 0.2f || progress > 0.9f); }

void drawArc(const SceneCanvas& canvas, Vec2 centre, Vec2 direction, float progress, float radius,
             engine::Color color, bool fullSweep) {
    if (!arcVisible(progress)) {
        return;
    }
    const float sweep = fullSweep ? 2.0f * kPi : kPi;
    // The sweep is centred on the direction, a half circle unless fullSweep is set.
    const float start = std::atan2(direction.y, direction.x) - sweep / 2.0f;
    // The arc grows from nothing at progress 0.2 to the whole sweep at 0.9; at 0.55 half of it is
    // drawn.
    const float drawn = (progress - 0.2f) / 0.7f * sweep;
    const Vec2 screen = canvas.screen(centre);
    // The centre is lifted 20 pixels above the entity's screen point.
    const Vec2 middle{screen.x, screen.y - 20.0f};
    const float outer = 2.0f * radius;
    const float inner = outer - 11.0f;
    const engine::Color faint = engine::Color::rgba(color.r, color.g, color.b, 45);
    // Twelve segments, each a faint triangle reaching to the inner radius plus a solid line along
    // the outer edge.
    for (int k = 0; k < 12; ++k) {
        const float alpha = start + static_cast<float>(k) * drawn / 12.0f;
        const float beta = start + static_cast<float>(k + 1) * drawn / 12.0f;
        const engine::Vec2 outerA = at(middle, outer, alpha);
        const engine::Vec2 outerB = at(middle, outer, beta);
        canvas.graphics.fillTriangle(at(middle, inner, alpha), outerA, outerB, faint);
        canvas.graphics.drawLine(outerA, outerB, color);
    }
}

void drawAuraGlow(const SceneCanvas& canvas, const engine::Texture* aura, Vec2 position, float size,
                  float intensity, float battleClock) {
    if (aura == nullptr) {
        return;
    }
    const Vec2 screen = canvas.screen(position);
    // The pulse runs 0..1, offset by x so neighbouring auras pulse out of step; alpha spans
    // 160..195 before it is scaled by intensity.
    const float pulse = std::sin(4.0f * battleClock + 0.1f * position.x) * 0.5f + 0.5f;
    const std::uint8_t alpha = floorByte((pulse * 35.0f + 160.0f) * std::clamp(intensity, 0.0f, 1.0f));
    // The texture is drawn at half height, so the glow lies flat, centred 2 pixels below the
    // entity's screen point.
    canvas.graphics.drawTextureEx(*aura, aura->pixelRect(),
                                  engine::Rect{screen.x - size / 2.0f, screen.y - size / 4.0f + 2.0f, size, size / 2.0f},
                                  0.0f, engine::Color::rgba(255, 255, 255, alpha));
}

void drawLevelRing(const SceneCanvas& canvas, Vec2 heroScreen, float timer) {
    if (!(timer > 0.0f)) {
        return;
    }
    // Over the 0.9 s timer the radius grows from 24 to 105 while the alpha falls from about 207 to
    // 0.
    const float radius = (0.9f - timer) * 90.0f + 24.0f;
    const engine::Color color = engine::Color::rgba(246, 211, 114, floorByte(230.0f * timer));
    for (int k = 0; k < 32; ++k) {
        const float angle = static_cast<float>(k) * kPi / 16.0f;
        const float c = std::cos(angle);
        // Halving the sine squashes the ring to half height, like the aura.
        const float s = std::sin(angle) * 0.5f;
        canvas.graphics.drawLine(engine::Vec2{heroScreen.x + c * radius, heroScreen.y + s * radius},
                                 engine::Vec2{heroScreen.x + c * (radius + 5.0f), heroScreen.y + s * (radius + 5.0f)},
                                 color);
    }
}

void drawDashWarning(const SceneCanvas& canvas, const Enemy& enemy, const EnemyType& type, Vec2 at) {
    // A dashState of 1 is treated as the windup; any other value as the dash itself.
    const bool windup = enemy.dashState == 1;
    // During the windup, brightness rises from 0 to 1 as dashTimer falls toward 0; a non-positive
    // windup gives 0.
    const float bright =
        windup ? 1.0f - std::clamp(type.dash_windup > 0.0f ? enemy.dashTimer / type.dash_windup : 1.0f, 0.0f, 1.0f)
               : 1.0f;
    // During the windup the lines show the full dash distance; during the dash they shrink with
    // the time that remains.
    const float factor = windup ? type.dash_duration : enemy.dashTimer;
    const float length = type.dash_speed * factor * 2.0f;
    const Vec2 direction = enemy.dashDirection;
    const Vec2 across{-direction.y, direction.x};
    // The two side lines lie two enemy radii either side of the path.
    const float half = type.radius * 2.0f;
    const engine::Color color = engine::Color::rgba(242, 130, 107, floorByte(70.0f * bright + 170.0f));
    engine::Graphics& graphics = canvas.graphics;
    const Vec2 origin = canvas.screen(at);

    for (const float side : {1.0f, -1.0f}) {
        const Vec2 from = origin + across * (half * side);
        shadowedLine(graphics, from, from + direction * length, color);
    }
    // Arrowheads every 28 pixels along the path, starting 18 pixels out.
    for (float distance = 18.0f; distance < length; distance += 28.0f) {
        const Vec2 tip = origin + direction * distance;
        for (const float side : {1.0f, -1.0f}) {
            shadowedLine(graphics, tip - direction * 6.0f + across * (5.0f * side), tip, color);
        }
    }
    if (windup) {
        // The windup ring closes from half + 20 to half + 4 as brightness rises.
        const float ring = half + 4.0f + (1.0f - bright) * 16.0f;
        for (int k = 0; k < 32; ++k) {
            const float a = static_cast<float>(k) * 2.0f * kPi / 32.0f;
            const float b = static_cast<float>(k + 1) * 2.0f * kPi / 32.0f;
            shadowedLine(graphics, origin + Vec2{std::cos(a), std::sin(a)} * ring,
                         origin + Vec2{std::cos(b), std::sin(b)} * ring, color);
        }
    }
}

}  // namespace brimvale
