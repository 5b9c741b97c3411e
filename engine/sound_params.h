#pragma once

#include <cstdint>

namespace engine {

// How one sound effect is played.
struct SoundParams {
    float gain = 1.0f;            // clamped to [0, 1], multiplied by the effects gain
    float frequencyRatio = 1.0f;  // clamped to [0.01, 100]; 1 keeps pitch and speed
    float lowpassCutoff = 0.0f;   // Hz; 0 or less: no filter; otherwise clamped to [80, 20000]
    std::uint64_t maxInstances = 0;  // 0: unlimited; otherwise refused when this many of the sound sound
};

} // namespace engine
