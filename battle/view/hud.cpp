/*
 * Draws the battle HUD and the touch controls by building a HudFrame (the context, a text helper
 * and whether the battle's outcome is still Running) and handing it to drawing steps in a fixed
 * order, so later pieces paint over earlier ones. The tr overloads wrap the context's localization
 * so each step translates catalog keys with no, one or several named arguments. drawHud draws the
 * vignette and hurt flash (each returns at once once the battle has ended) and the layout's
 * panels, then stops unless the battle is running. Only while running come the desktop dash panel,
 * the level notice, the boss bar, and either the arrival banner or the wave banner, never both.
 */
#include "battle/view/hud.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "battle/sim/battle_queries.h"
#include "battle/view/hud_layout.h"
#include "battle/view/hud_parts.h"
#include "engine/localization_text.h"

namespace brimvale {

namespace hud {

// Each overload builds an engine text from the key, plus a one-entry argument map in the
// single-argument forms, and returns the localization's translation of it.
std::string HudFrame::tr(const std::string& key) const {
    return context.localization.translate(engine::makeText(key));
}

std::string HudFrame::tr(const std::string& key, const std::string& argument, std::int64_t value) const {
    return context.localization.translate(engine::makeText(key, {{argument, engine::TextArgument{value}}}));
}

std::string HudFrame::tr(const std::string& key, const std::string& argument, const std::string& value) const {
    return context.localization.translate(engine::makeText(key, {{argument, engine::TextArgument{value}}}));
}

// The argument map is moved into the text, so callers pass it by value.
std::string HudFrame::tr(const std::string& key, engine::TextArguments arguments) const {
    return context.localization.translate(engine::makeText(key, std::move(arguments)));
}

namespace {

// The vignette's corners and edges (not its centre), cut at a quarter and three quarters of the texture,
// stretched along the screen's borders.
void drawVignette(HudFrame& f) {
    const HudContext& c = f.context;
    const engine::Texture* texture = c.vignette;
    // Nothing is drawn without a texture, after the battle ends, or at an intensity below 0.002;
    // the negated comparison also skips a NaN intensity.
    if (texture == nullptr || !(c.hud.vignetteIntensity >= 0.002f) || !f.running) {
        return;
    }
    const auto w = static_cast<float>(texture->pixelWidth());
    const auto h = static_cast<float>(texture->pixelHeight());
    // Both axes are cut into three spans; a 256-pixel-wide texture gives source cuts 0, 64, 192,
    // 256 against screen cuts 0, 92, 868, 960, so a 64-pixel corner stretches to 92 pixels and the
    // 128-pixel middle to 776.
    const std::array<float, 4> sourceX{0.0f, 0.25f * w, 0.75f * w, w};
    const std::array<float, 4> sourceY{0.0f, 0.25f * h, 0.75f * h, h};
    constexpr std::array<float, 4> screenX{0.0f, 92.0f, 868.0f, 960.0f};
    constexpr std::array<float, 4> screenY{0.0f, 92.0f, 448.0f, 540.0f};
    const engine::Color tint{255, 225, 225, vignetteAlpha(c.hud.presentationClock, c.hud.vignetteIntensity)};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            // The centre cell is skipped so the middle of the screen stays untinted.
            if (row == 1 && column == 1) {
                continue;
            }
            f.graphics().drawTextureEx(
                *texture,
                engine::Rect{sourceX[column], sourceY[row], sourceX[column + 1] - sourceX[column],
                             sourceY[row + 1] - sourceY[row]},
                engine::Rect{screenX[column], screenY[row], screenX[column + 1] - screenX[column],
                             screenY[row + 1] - screenY[row]},
                0.0f, tint);
        }
    }
}

void drawHurtFlash(HudFrame& f) {
    const Battle& battle = f.battle();
    // Written as a negated comparison so a NaN timer also draws nothing.
    if (!f.running || !(battle.invulnerabilityTimer > 0.0f)) {
        return;
    }
    const engine::Color red{207, 42, 39, hurtFlashAlpha(battle.invulnerabilityTimer, battle.balance.hero.invulnerability)};
    // Four 5-pixel bands along the top, bottom, left and right of the 960 x 540 screen; the
    // corners are covered by two bands each.
    for (const engine::Rect band : {engine::Rect{0, 0, 960, 5}, engine::Rect{0, 535, 960, 5},
                                    engine::Rect{0, 0, 5, 540}, engine::Rect{955, 0, 5, 540}}) {
        f.graphics().fillRect(band, red);
    }
}

}  // namespace

}  // namespace hud

void drawHud(const HudContext& context) {
    hud::HudFrame f{context, hud::HudText(context.graphics), context.battle.outcome == Outcome::Running};
    hud::drawVignette(f);
    hud::drawHurtFlash(f);
    if (context.touchLayout) {
        hud::drawTouchPanels(f);
    } else {
        hud::drawDesktopPanels(f);
    }
    // After the battle ends, only the panels are left on screen.
    if (!f.running) {
        return;
    }
    // The dash panel appears on desktop once the hero reaches the dash level; the touch layout
    // shows the dash on its button instead.
    if (!context.touchLayout && context.battle.heroLevel >= context.battle.balance.hero.dash_level) {
        hud::drawDashPanel(f);
    }
    hud::drawLevelNotice(f);
    hud::drawBossBar(f);
    // The arrival banner takes the banner slot only in the first wave with a running timer and a
    // known title; otherwise the wave banner is called, and it returns by itself when its own
    // timer is out.
    if (hud::showsArrivalBanner(context.hud.arrivalTimer, currentWaveIndex(context.battle),
                                context.hud.arrivalTitle)) {
        hud::drawArrivalBanner(f);
    } else {
        hud::drawWaveBanner(f);
    }
}

void drawTouchControls(const HudContext& context, const engine::TouchControls& controls) {
    using namespace hud;
    HudFrame f{context, HudText(context.graphics), context.battle.outcome == Outcome::Running};
    engine::Graphics& graphics = context.graphics;
    const Battle& battle = context.battle;
    const HeroTuning& hero = battle.balance.hero;

    graphics.fillCircle(engine::Vec2{120, 410}, 89, engine::Color{189, 160, 101, 170});
    graphics.fillCircle(engine::Vec2{120, 410}, 86, panel(165));
    const engine::Color knob =
        controls.stickTouch != 0 ? engine::Color{225, 199, 138, 235} : engine::Color{134, 157, 179, 195};
    // The knob moves 0.58 of the stick offset, e.g. knobX 50 puts it 29 pixels right of the
    // stick's centre at 120.
    graphics.fillCircle(engine::Vec2{120 + 0.58f * controls.knobX, 410 + 0.58f * controls.knobY}, 32, knob);
    f.text.centred(context.fonts.large, f.tr("controls.move"), 120, 505, kCream);

    // Readiness is read once and drives the ring colour, the pressed fill and the status text.
    const bool ready = dashReady(battle);
    const engine::Color ring = ready ? kGold : engine::Color{129, 144, 159, 200};
    graphics.fillCircle(engine::Vec2{840, 410}, 75, ring);
    graphics.fillCircle(engine::Vec2{840, 410}, 72,
                        controls.dashTouch != 0 && ready ? engine::Color{67, 94, 113, 230} : panel(195));
    f.text.centred(context.fonts.large, f.tr("hud.dash"), 840, 378, ring);
    // Three states: locked below the dash level, ready, or the cooldown in whole seconds rounded
    // up after a clamp to 0..1e6, e.g. 2.3 shows 3, with a 96-pixel recharge bar under it.
    if (battle.heroLevel < hero.dash_level) {
        f.text.centred(context.fonts.large, f.tr("touch.dash_locked", "level", std::int64_t{hero.dash_level}), 840,
                       417, ring);
    } else if (ready) {
        f.text.centred(context.fonts.large, f.tr("hud.dash_ready"), 840, 417, ring);
    } else {
        const auto seconds = static_cast<std::int64_t>(std::ceil(std::clamp(battle.dashCooldown, 0.0f, 1e6f)));
        f.text.centred(context.fonts.large, f.tr("hud.dash_cooldown", "seconds", seconds), 840, 417, ring);
        graphics.fillRect(engine::Rect{792, 453, dashRecharge(battle.dashCooldown, hero.dash_cooldown) * 96, 5},
                          kGold);
    }

    // The pause button: a panel with two gold bars and the translated label.
    graphics.fillRect(engine::Rect{844, 12, 100, 88}, panel(225));
    graphics.fillRect(engine::Rect{877, 24, 10, 30}, kGold);
    graphics.fillRect(engine::Rect{901, 24, 10, 30}, kGold);
    f.text.centred(context.fonts.large, f.tr("controls.pause"), 894, 61, kCream);
}

}  // namespace brimvale
