#pragma once

#include <cstdint>

#include "battle/sim/battle.h"
#include "battle/view/sprite_drawing.h"
#include "engine/color.h"

namespace engine {
class Texture;
}

// The scene's drawn decorations that are not sprites of a sheet: strike arcs, glows, the level-up ring and
// the daemon's dash warning.
namespace brimvale {

// The unit vector of an 8-way facing: (sin(d pi/4), -cos(d pi/4)).
Vec2 facingVector(std::uint32_t facing);

// A strike's arc around a battlefield point: nothing in the first 20 % and last 10 % of the strike; in
// between the sweep (a full circle or half of one) opens along `direction` with twelve wedges, each a faint
// triangle and an outer line.
void drawArc(const SceneCanvas& canvas, Vec2 centre, Vec2 direction, float progress, float radius,
             engine::Color color, bool fullSweep);
// Whether the arc of a strike at this progress is drawn at all.
bool arcVisible(float progress);

// The pulsing aura of a necromantic cast, `size` screen pixels wide at a battlefield point.
void drawAuraGlow(const SceneCanvas& canvas, const engine::Texture* aura, Vec2 position, float size,
                  float intensity, float battleClock);

// The golden ring that widens round the hero after a level gain, for the ring timer `timer` (0.9 to 0).
void drawLevelRing(const SceneCanvas& canvas, Vec2 heroScreen, float timer);

// The lane and chevrons of a daemon's dash, with the closing ring during its wind-up, from where the enemy
// is drawn (`at`, battlefield pixels).
void drawDashWarning(const SceneCanvas& canvas, const Enemy& enemy, const EnemyType& type, Vec2 at);

}  // namespace brimvale
