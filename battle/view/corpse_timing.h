#pragma once

#include <cstdint>

#include "battle/rules/enemy_types.h"

// How long the fallen stay on the battlefield, how fast their death plays and how they fade.
namespace brimvale {

struct CorpseTiming {
    float lasting = 10.0f;    // seconds the corpse is shown
    float animation = 0.525f; // seconds of the death animation
    float fade = 2.0f;        // seconds of fading at the end
};

// Sappers, dragons and fire elementals burst (0.525 s each), the daemon falls in 1 s, everything else lies
// 10 s, fading over the last 2. Catapults leave nothing to draw.
CorpseTiming corpseTiming(EnemyId id);
bool corpseDrawn(EnemyId id);
// clamp((lasting - age) / fade, 0, 1).
float corpseAlpha(const CorpseTiming& timing, float age);
// The death frame of a sheet of `rows` rows: it plays once and then holds its last frame.
std::int32_t corpseRow(const CorpseTiming& timing, float age, std::int32_t rows);

}  // namespace brimvale
