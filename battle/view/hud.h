#pragma once

#include <memory>
#include <string_view>

#include "battle/sim/battle.h"
#include "battle/view/hud_state.h"
#include "engine/font.h"
#include "engine/graphics.h"
#include "engine/localization.h"
#include "engine/texture.h"
#include "engine/touch_controls.h"

// The battle HUD over the scene: panels, notices, banners and the touch controls, on the 960 x 540 screen.
namespace brimvale {

struct HudFonts {
    std::shared_ptr<engine::Font> title;    // 24
    std::shared_ptr<engine::Font> body;     // 15
    std::shared_ptr<engine::Font> small;    // 12
    std::shared_ptr<engine::Font> heading;  // 18
    std::shared_ptr<engine::Font> large;    // 24
};

// Everything one HUD frame reads. The textures may be null (nothing is drawn for them).
struct HudContext {
    engine::Graphics& graphics;
    const engine::Localization& localization;
    const HudFonts& fonts;
    const engine::Texture* portrait;
    const engine::Texture* vignette;
    const Battle& battle;
    const HudState& hud;
    std::string_view heroName;  // in the current language
    int biome;                  // 0 summer, 1 winter, 2 wasteland, 3 divedov
    bool touchLayout;
};

// The whole HUD in its drawing order: vignette, hurt flash, the desktop or touch panels, then while running
// the dash panel (desktop), the level notice, the boss bar and the arrival or wave banner.
void drawHud(const HudContext& context);

// The on-screen stick, dash button and pause button of the touch layout.
void drawTouchControls(const HudContext& context, const engine::TouchControls& controls);

}  // namespace brimvale
