#include "app/frame_drawing.h"

#include "battle/view/battle_scene.h"
#include "battle/view/battle_view.h"
#include "engine/graphics.h"
#include "engine/touch_controls.h"
#include "engine/ui/ui_runtime.h"

namespace brimvale {

namespace {

// Drawn over the frozen battle behind every menu.
constexpr engine::Color kMenuOverlay = engine::Color::rgba(4, 11, 18, 105);

bool hudOnScreen(Screen screen) {
    return screen == Screen::Playing || screen == Screen::Aftermath || screen == Screen::ResultPrompt;
}

}  // namespace

void drawGameFrame(BattleView& view, const engine::TouchControls& touchControls, Screen screen, bool touchInterface,
                   engine::Graphics& graphics, engine::UiRuntime& ui) {
    graphics.clear();
    drawBattleScene(view, hudOnScreen(screen));
    if (screen == Screen::Playing && touchInterface) {
        drawBattleTouchControls(view, touchControls);
    }
    if (screen != Screen::Playing && screen != Screen::Aftermath) {
        graphics.fillRect(engine::Rect{0.0f, 0.0f, 960.0f, 540.0f}, kMenuOverlay);
    }
    ui.update();
    ui.render();
}

}  // namespace brimvale
