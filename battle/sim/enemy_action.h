#pragma once

#include "battle/sim/battle.h"

namespace brimvale {

// Ends whatever the enemy was doing (walking, swinging, shooting, sidestepping, dashing, being knocked back,
// charging) without touching what it is: health, hits, elite state, ability cooldowns.
void forgetCurrentAction(Enemy& enemy);

}  // namespace brimvale
