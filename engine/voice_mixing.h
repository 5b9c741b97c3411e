#pragma once

#include <array>
#include <cstddef>

namespace engine {

inline constexpr std::size_t kLowPassChannels = 8;

struct LowPassState {
    float cutoff = 2400.0f;
    std::array<float, kLowPassChannels> memory{};
};

// One-pole low-pass over interleaved float samples: a = 1 - exp(-2 pi cutoff / rate), y = m + (x - m) a.
// Channels beyond the eighth pass unchanged; nothing happens for a rate of 0 or less or no channels.
void applyLowPass(LowPassState& state, float* samples, std::size_t count, int channels, int sampleRate);

// Writes `frames` frames of interleaved float audio read from `source` at `ratio` source frames per output
// frame (linear interpolation), starting at `position` and advancing it; past the source's end, silence.
void resampleInto(float* out, std::size_t frames, int channels, const float* source, std::size_t sourceFrames,
                  double ratio, double& position);

} // namespace engine
