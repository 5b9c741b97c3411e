#pragma once

#include <cstdint>

#include "battle/rules/enemy_types.h"

// How a missile is drawn: which frame of its sheet, how large, and for the fireball which direction column.
namespace brimvale {

// Frames in the missile's sheet: axe 3, boulder 4, death magic 5, fireball 5 (one per direction column),
// spear 1; 0 for none.
std::int32_t projectileFrameCount(ProjectileKind kind);
// The frame shown at `age` seconds: floor(15 age) mod the frame count.
std::int32_t projectileFrame(ProjectileKind kind, float age);
// Side of the drawn square in screen pixels.
float projectileSize(ProjectileKind kind, float radius, float scale);
// The rotation of a missile flying with velocity (vx, vy): atan2 in degrees, clockwise from east.
float projectileRotation(float velocityX, float velocityY);

// The fireball is not rotated: it picks one of five direction columns, mirrored for the west-facing ones.
struct DirectionColumn {
    std::int32_t column = 0;
    bool mirrored = false;
};
DirectionColumn fireballColumn(float rotationDegrees);

}  // namespace brimvale
