/*
 * Turns an enemy's kind and a corpse's age into how long the corpse stays, how opaque it is and
 * which death frame it shows.
 */
#include "battle/view/corpse_timing.h"

#include <algorithm>
#include <cmath>

namespace brimvale {

CorpseTiming corpseTiming(EnemyId id) {
    switch (id) {
    case EnemyId::GoblinSapper:
    case EnemyId::Dragon:
    case EnemyId::FireElemental: return CorpseTiming{0.525f, 0.525f, 0.18f};
    case EnemyId::Daemon: return CorpseTiming{1.0f, 1.0f, 0.18f};
    default: return CorpseTiming{};
    }
}

bool corpseDrawn(EnemyId id) { return id != EnemyId::Catapult; }

float corpseAlpha(const CorpseTiming& timing, float age) {
    return std::clamp((timing.lasting - age) / timing.fade, 0.0f, 1.0f);
}

// With 9 rows and a 0.525 s animation, age 0.3 gives floor(9 x 0.571) = row 5; any later age gives
// 9, held at row 8.
std::int32_t corpseRow(const CorpseTiming& timing, float age, std::int32_t rows) {
    const float progress = std::clamp(age / timing.animation, 0.0f, 1.0f);
    return std::min(static_cast<std::int32_t>(std::floor(static_cast<float>(rows) * progress)), rows - 1);
}

}  // namespace brimvale
