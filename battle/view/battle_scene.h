#pragma once

namespace engine {
struct TouchControls;
}

#include "battle/sim/vec2.h"

namespace brimvale {

struct BattleView;

// The camera of the drawn frame: on the hero where he is drawn, between the last two steps.
Vec2 drawnCamera(const BattleView& view);

// Draws one frame of the battle onto the 960 x 540 logical screen, from the ground up: terrain, raising
// glows, corpses, carcasses, gems, pickups, the hero's glow, ring and the daemon's dash warnings, the
// depth-sorted figures, then strikes, missiles and explosions, and the HUD when asked for. Counts the frame
// and releases enemy sheets left unused. Only reads the battle; nothing without a graphics facade.
void drawBattleScene(BattleView& view, bool withHud);

// The on-screen stick, dash and pause buttons over the scene, while a battle is played by touch.
void drawBattleTouchControls(BattleView& view, const engine::TouchControls& controls);

}  // namespace brimvale
