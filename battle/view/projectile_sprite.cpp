/*
 * Maps a missile's kind, age, radius and velocity to the sprite frame, the drawn square's side,
 * its rotation in degrees and, for the fireball, a direction column with mirroring.
 */
#include "battle/view/projectile_sprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brimvale {

std::int32_t projectileFrameCount(ProjectileKind kind) {
    switch (kind) {
    case ProjectileKind::Axe: return 3;
    case ProjectileKind::Boulder: return 4;
    case ProjectileKind::DeathMagic: return 5;
    case ProjectileKind::Fireball: return 5;
    case ProjectileKind::Spear: return 1;
    // Kinds not listed have 0 frames, which makes projectileFrame return 0.
    default: return 0;
    }
}

std::int32_t projectileFrame(ProjectileKind kind, float age) {
    const std::int32_t count = projectileFrameCount(kind);
    if (count <= 0 || !std::isfinite(age) || age < 0.0f) {
        return 0;
    }
    // Frames advance 15 times per second; an axe aged 0.5 s gives floor(7.5) = 7, and 7 mod 3 = 1.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(std::floor(15.0f * age)) % count);
}

float projectileSize(ProjectileKind kind, float radius, float scale) {
    switch (kind) {
    // Spears are drawn at least 64 pixels, other radius-based kinds at least 32.
    case ProjectileKind::Spear: return 2.0f * std::max(3.0f * radius, 32.0f);
    case ProjectileKind::Axe: return 2.0f * 28.8f * scale;
    default: return 2.0f * std::max(3.0f * radius, 16.0f);
    }
}

float projectileRotation(float velocityX, float velocityY) {
    return std::atan2(velocityY, velocityX) * 180.0f / std::numbers::pi_v<float>;
}

DirectionColumn fireballColumn(float rotationDegrees) {
    // Adding 90 puts straight up (−90°) at octant 0. East (0°) gives octant 2, column 2; west
    // (180°) gives 6, folded to column 2 and mirrored.
    const long octant = std::lround((rotationDegrees + 90.0f) / 45.0f);
    const auto j = static_cast<std::int32_t>(((octant % 8) + 8) % 8);
    return DirectionColumn{j < 5 ? j : 8 - j, j > 4};
}

}  // namespace brimvale
