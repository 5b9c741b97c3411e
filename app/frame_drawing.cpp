/*
 * Draws one frame's picture in layers, back to front: the battle scene, an optional replay label,
 * the touch controls, a dark menu overlay, then the menu document. The HUD shows on Playing,
 * Aftermath and ResultPrompt. The overlay covers every screen except Playing and Aftermath, so
 * ResultPrompt gets both.
 */
#include "app/frame_drawing.h"

#include "battle/view/battle_scene.h"
#include "battle/view/battle_view.h"
#include "battle/view/hud_text.h"
#include "engine/graphics.h"
#include "engine/touch_controls.h"
#include "engine/ui/ui_runtime.h"

namespace brimvale {

namespace {

// Drawn over the frozen battle behind every menu.
constexpr engine::Color kMenuOverlay = engine::Color::rgba(4, 11, 18, 105);

constexpr engine::Color kReplayLabelBack = engine::Color::rgba(12, 18, 24, 200);
constexpr engine::Color kReplayLabelText = engine::Color::rgba(236, 201, 120, 255);

// Small, under the hero's panel at the top left, where nothing of the HUD is drawn.
void drawReplayLabel(BattleView& view, engine::Graphics& graphics, std::string_view label) {
    hud::HudText text(graphics);
    const hud::TextSize size = text.measure(view.assets.fonts.small, label, kReplayLabelText);
    // The box is 16 wider and 6 taller than the text, which sits at 16, 75. This leaves an 8 px
    // margin left and right and a 3 px margin above and below.
    graphics.fillRect(engine::Rect{8.0f, 72.0f, size.width + 16.0f, size.height + 6.0f}, kReplayLabelBack);
    text.plain(view.assets.fonts.small, label, 16.0f, 75.0f, kReplayLabelText);
}

bool hudOnScreen(Screen screen) {
    return screen == Screen::Playing || screen == Screen::Aftermath || screen == Screen::ResultPrompt;
}

}  // namespace

void drawGameFrame(BattleView& view, const engine::TouchControls& touchControls, Screen screen, bool touchInterface,
                   engine::Graphics& graphics, engine::UiRuntime& ui, std::string_view replayLabel) {
    graphics.clear();
    drawBattleScene(view, hudOnScreen(screen));
    if (!replayLabel.empty()) {
        drawReplayLabel(view, graphics, replayLabel);
    }
    if (screen == Screen::Playing && touchInterface) {
        drawBattleTouchControls(view, touchControls);
    }
    if (screen != Screen::Playing && screen != Screen::Aftermath) {
        graphics.fillRect(engine::Rect{0.0f, 0.0f, 960.0f, 540.0f}, kMenuOverlay);
    }
    // The menu is laid out and drawn last, so it lies over everything else.
    ui.update();
    ui.render();
}

}  // namespace brimvale
