#pragma once

// The building blocks of the sound effects: a mono buffer at 44.1 kHz and the few generators and filters the
// effects are made of. Everything is deterministic; noise comes from a seeded generator, never a clock.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen::sounds {

inline constexpr int kSampleRate = 44100;
inline constexpr float kPi = 3.14159265358979f;

using Signal = std::vector<float>;

inline std::size_t samplesFor(float seconds) { return static_cast<std::size_t>(seconds * kSampleRate + 0.5f); }

// xorshift32: small, fast and identical on every platform.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
    float white(); // uniform in [-1, 1)
    float uniform(float low, float high);
    float brown(); // integrated white noise, leaky so it stays bounded

private:
    std::uint32_t state_;
    float brownState_ = 0.0f;
};

// RBJ biquad; the coefficients may be changed per sample for sweeps.
class Biquad {
public:
    void lowPass(float cutoff, float q);
    void highPass(float cutoff, float q);
    void bandPass(float centre, float q);
    float process(float x);

private:
    void set(float b0, float b1, float b2, float a0, float a1, float a2);
    float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
    float x1_ = 0.0f, x2_ = 0.0f, y1_ = 0.0f, y2_ = 0.0f;
};

// A phase accumulator for the classic waveforms; frequency may change per sample.
class Oscillator {
public:
    explicit Oscillator(float phase = 0.0f) : phase_(phase) {}
    float sine(float frequency);
    float saw(float frequency);
    float square(float frequency, float width = 0.5f);
    float triangle(float frequency);

private:
    float advance(float frequency);
    float phase_;
};

// Envelope shapes over normalised time.
float attackDecay(float t, float attack, float decay); // linear rise, exponential fall (decay = time constant)
float expDecay(float t, float timeConstant);
float smoothStep(float edge0, float edge1, float x);

// Mixes `source` into `target` from `offset` with a gain, growing the target when needed; the end of the
// source is faded over 5 ms.
void mixInto(Signal& target, const Signal& source, std::size_t offset, float gain);

// A small Schroeder reverb (four combs, two all-passes) for a sense of space around an effect.
Signal reverb(const Signal& dry, float roomSeconds, float decay, float wet, float tailSeconds);

// Soft saturation for growl and grit.
inline float saturate(float x, float drive) { return std::tanh(x * drive) / std::tanh(drive); }

} // namespace assetgen::sounds
