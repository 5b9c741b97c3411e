#pragma once

#include <cmath>

namespace brimvale {

// std::fmod(value, period) for a positive period, without the library call for the usual case of a value
// already in [0, period), which fmod gives back unchanged.
inline float wrapIntoPeriod(float value, float period) {
    if (value >= 0.0f && value < period) {
        return value;
    }
    return std::fmod(value, period);
}

}  // namespace brimvale
