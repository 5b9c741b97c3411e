/*
 * Merges keyboard keys, every connected gamepad's stick and the touch stick into one step's
 * movement and dash. The keys set the starting vector, and each stick after them replaces it only
 * when strictly longer. Any source can request the dash.
 */
#include "engine/battle_controls.h"

#include <cmath>

namespace engine {

namespace {

// Each side counts once even with both of its keys held, so A plus Left gives -1, and A plus D
// gives 0.
float axis(const Input& input, TrackedKey negative1, TrackedKey negative2, TrackedKey positive1, TrackedKey positive2) {
    const bool positive = input.keyHeld(positive1) || input.keyHeld(positive2);
    const bool negative = input.keyHeld(negative1) || input.keyHeld(negative2);
    return static_cast<float>((positive ? 1 : 0) - (negative ? 1 : 0));
}

void takeIfLonger(BattleInput& result, float x, float y) {
    // A tie keeps the earlier source. For example, keyboard (1,1) has length 1.41 and outlasts a
    // pad at (0.9,0.9), whose length is 1.27.
    if (std::hypot(x, y) > std::hypot(result.moveX, result.moveY)) {
        result.moveX = x;
        result.moveY = y;
    }
}

}  // namespace

BattleInput readBattleInput(const Input& input, const TouchCommand& touch) {
    BattleInput result;
    result.moveX = axis(input, TrackedKey::A, TrackedKey::Left, TrackedKey::D, TrackedKey::Right);
    result.moveY = axis(input, TrackedKey::W, TrackedKey::Up, TrackedKey::S, TrackedKey::Down);
    result.dash = input.keyPressed(TrackedKey::Space) || touch.dash;

    for (const GamepadInfo& pad : input.gamepads()) {
        if (!pad.connected) {
            continue;
        }
        result.dash = result.dash || input.southPressed(pad.slot);
        takeIfLonger(result, input.moveX(pad.slot), input.moveY(pad.slot));
    }
    takeIfLonger(result, touch.moveX, touch.moveY);
    return result;
}

}  // namespace engine
