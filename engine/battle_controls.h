#pragma once

#include "engine/input.h"
#include "engine/touch_controls.h"

namespace engine {

// The battle's whole input for one step, whichever device produced it.
struct BattleInput {
    float moveX = 0.0f;
    float moveY = 0.0f;
    bool dash = false;
};

// Keyboard first, then every connected gamepad in list order, then the touch stick: each later vector
// replaces the current one only when strictly longer. Any of them may request the dash.
BattleInput readBattleInput(const Input& input, const TouchCommand& touch);

}  // namespace engine
