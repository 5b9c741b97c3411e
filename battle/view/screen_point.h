#pragma once

#include <cmath>

#include "battle/sim/vec2.h"

namespace brimvale {

// Where a battlefield point lands on the 960 x 540 logical screen: the battlefield is drawn at a zoom of 2,
// rounded to whole pixels (halves away from zero), then shifted by the camera.
inline Vec2 screenPoint(Vec2 camera, Vec2 battlefieldPoint) {
    return Vec2{std::round(2.0f * battlefieldPoint.x) - camera.x, std::round(2.0f * battlefieldPoint.y) - camera.y};
}

}  // namespace brimvale
