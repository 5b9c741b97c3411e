#pragma once

#include <string_view>

#include "app/screen.h"

namespace engine {
class Graphics;
struct TouchControls;
class UiRuntime;
}

namespace brimvale {

struct BattleView;

// The drawing of one game frame under a screen, before the present: the battle scene (with its HUD while the
// battle is played or decided), the touch controls while playing on a touch layout, the dark overlay under
// every menu, then the menu document laid out and drawn over it all. A `replayLabel` (while a replay is
// watched) stays on the battle under the hero's panel.
void drawGameFrame(BattleView& view, const engine::TouchControls& touchControls, Screen screen, bool touchInterface,
                   engine::Graphics& graphics, engine::UiRuntime& ui, std::string_view replayLabel = {});

}  // namespace brimvale
