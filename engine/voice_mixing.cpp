#include "engine/voice_mixing.h"

#include <cmath>

namespace engine {

namespace {

// Far below anything audible (-400 dB) and far above the smallest normal float. Without this flush a
// voice's memory decaying over silence gets stuck: once a < 0.5 (cutoffs below about 5 kHz at 48 kHz) the
// step m * a rounds to zero at the smallest subnormal, m never reaches zero, and every later sample of the
// silent tail costs subnormal arithmetic.
inline constexpr float kFlushBelow = 1e-20f;

}  // namespace

void applyLowPass(LowPassState& state, float* samples, std::size_t count, int channels, int sampleRate) {
    if (sampleRate <= 0 || channels <= 0) {
        return;
    }
    const float a = 1.0f - std::exp(-2.0f * static_cast<float>(M_PI) * state.cutoff / static_cast<float>(sampleRate));
    const auto channelCount = static_cast<std::size_t>(channels);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t channel = i % channelCount;
        if (channel >= kLowPassChannels) {
            continue;
        }
        float& memory = state.memory[channel];
        float y = memory + (samples[i] - memory) * a;
        if (std::fabs(y) < kFlushBelow) {
            y = 0.0f;
        }
        memory = y;
        samples[i] = y;
    }
}

void resampleInto(float* out, std::size_t frames, int channels, const float* source, std::size_t sourceFrames,
                  double ratio, double& position) {
    const auto channelCount = static_cast<std::size_t>(channels > 0 ? channels : 0);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        float* target = out + frame * channelCount;
        const double whole = std::floor(position);
        const auto index = static_cast<std::size_t>(whole < 0.0 ? 0.0 : whole);
        if (source == nullptr || position < 0.0 || index >= sourceFrames) {
            for (std::size_t c = 0; c < channelCount; ++c) {
                target[c] = 0.0f;
            }
        } else {
            const auto fraction = static_cast<float>(position - whole);
            const float* first = source + index * channelCount;
            const float* second = index + 1 < sourceFrames ? first + channelCount : nullptr;
            for (std::size_t c = 0; c < channelCount; ++c) {
                const float next = second != nullptr ? second[c] : 0.0f;
                target[c] = first[c] + (next - first[c]) * fraction;
            }
        }
        position += ratio;
    }
}

} // namespace engine
