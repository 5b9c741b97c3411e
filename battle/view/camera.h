#pragma once

#include "battle/sim/vec2.h"

namespace brimvale {

struct BattleView;

// The largest camera position: the battlefield (192 cells of 32 pixels) at zoom 2 minus the 960 x 540 screen.
inline constexpr float kCameraMaxX = 11328.0f;
inline constexpr float kCameraMaxY = 11748.0f;

// The logical-screen position of the battlefield's scaled origin that centres the hero without showing
// anything beyond the battlefield: round(clamp(2 x - 480, 0, 11328)), round(clamp(2 y - 270, 0, 11748)).
Vec2 battleCamera(Vec2 hero);

// Places the camera on the hero and reports the visible battlefield rectangle back to the battle.
void updateBattleCamera(BattleView& view);

}  // namespace brimvale
