#pragma once

#include <cstdint>

#include "engine/touch_controls.h"

namespace brimvale::testing {

// A finger at (x, y) as the platform reports it: just landed there (began) or held there, started where it is.
inline engine::TouchPoint fingerAt(std::uint64_t id, float x, float y, bool began) {
    engine::TouchPoint touch;
    touch.id = id;
    touch.x = touch.startX = x;
    touch.y = touch.startY = y;
    touch.active = true;
    touch.began = began;
    return touch;
}

}  // namespace brimvale::testing
