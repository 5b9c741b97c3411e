/*
 * Implements the primitives declared in signal.h: xorshift noise, RBJ biquad coefficient formulas,
 * a phase-accumulating oscillator, envelope shapes, mixing with a faded tail, and a small
 * Schroeder reverb. Each Noise, Biquad and Oscillator keeps its own running state, so each stream
 * needs its own instance. Calls on an instance must come once per sample, in sample order. The
 * coefficient setters leave the filter history alone, so a sweep can retune a filter every sample
 * without clicks.
 */
#include "tools/assetgen/sounds/signal.h"

#include <algorithm>

namespace assetgen::sounds {

float Noise::white() {
    // The shifts 13, 17 and 5 form the xorshift32 step. A non-zero state never becomes zero, which
    // is why the constructor replaces a zero seed.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly. Scaling them by 2 / 2^24 and subtracting 1 gives the
    // range [-1, 1).
    return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

// white() is mapped to [0, 1) first, so the result lies in [low, high).
float Noise::uniform(float low, float high) { return low + (high - low) * (white() * 0.5f + 0.5f); }

float Noise::brown() {
    // The 0.995 leak bounds the walk. Since |white| ≤ 1, the state can never exceed 0.06 / 0.005 =
    // 12 in magnitude.
    brownState_ = brownState_ * 0.995f + white() * 0.06f;
    return brownState_;
}

void Biquad::set(float b0, float b1, float b2, float a0, float a1, float a2) {
    // Dividing by a0 lets process() use a0 = 1. Only the coefficients change; the history stays as
    // it was.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

void Biquad::lowPass(float cutoff, float q) {
    // The cutoff is clamped to between 10 Hz and 19845 Hz (0.45 × 44100), below the Nyquist
    // frequency. `w` is in radians per sample.
    const float w = 2.0f * kPi * std::clamp(cutoff, 10.0f, kSampleRate * 0.45f) / kSampleRate;
    const float alpha = std::sin(w) / (2.0f * q);
    const float c = std::cos(w);
    set((1.0f - c) * 0.5f, 1.0f - c, (1.0f - c) * 0.5f, 1.0f + alpha, -2.0f * c, 1.0f - alpha);
}

void Biquad::highPass(float cutoff, float q) {
    const float w = 2.0f * kPi * std::clamp(cutoff, 10.0f, kSampleRate * 0.45f) / kSampleRate;
    const float alpha = std::sin(w) / (2.0f * q);
    const float c = std::cos(w);
    set((1.0f + c) * 0.5f, -(1.0f + c), (1.0f + c) * 0.5f, 1.0f + alpha, -2.0f * c, 1.0f - alpha);
}

void Biquad::bandPass(float centre, float q) {
    // Constant 0 dB peak gain.
    const float w = 2.0f * kPi * std::clamp(centre, 10.0f, kSampleRate * 0.45f) / kSampleRate;
    const float alpha = std::sin(w) / (2.0f * q);
    const float c = std::cos(w);
    set(alpha, 0.0f, -alpha, 1.0f + alpha, -2.0f * c, 1.0f - alpha);
}

float Biquad::process(float x) {
    // This is direct form I: two past inputs and two past outputs per filter.
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

float Oscillator::advance(float frequency) {
    // The phase is returned before stepping, so the first sample starts at the constructor's
    // phase. At 441 Hz the step is 0.01, which gives 100 samples per cycle. floor() wraps the
    // phase into [0, 1).
    const float current = phase_;
    phase_ += frequency / kSampleRate;
    phase_ -= std::floor(phase_);
    return current;
}

float Oscillator::sine(float frequency) { return std::sin(2.0f * kPi * advance(frequency)); }

float Oscillator::saw(float frequency) { return 2.0f * advance(frequency) - 1.0f; }

// `width` is the fraction of each cycle spent high.
float Oscillator::square(float frequency, float width) { return advance(frequency) < width ? 1.0f : -1.0f; }

float Oscillator::triangle(float frequency) {
    const float p = advance(frequency);
    // The triangle rises from -1 at phase 0 to 1 at phase 0.5, then falls back toward -1.
    return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
}

float attackDecay(float t, float attack, float decay) {
    if (t < 0.0f) {
        return 0.0f;
    }
    // At t = attack both branches give 1, so the envelope is continuous. An attack of zero skips
    // this branch for t ≥ 0, so nothing divides by zero.
    if (t < attack) {
        return t / attack;
    }
    return std::exp(-(t - attack) / decay);
}

float expDecay(float t, float timeConstant) { return t < 0.0f ? 0.0f : std::exp(-t / timeConstant); }

float smoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    // This is the cubic Hermite ease, which is flat at both ends. For example, smoothStep(0, 1,
    // 0.5) = 0.5.
    return t * t * (3.0f - 2.0f * t);
}

void mixInto(Signal& target, const Signal& source, std::size_t offset, float gain) {
    if (target.size() < offset + source.size()) {
        target.resize(offset + source.size(), 0.0f);
    }
    // Layers are cut to a fixed length; their last 5 ms fall to silence so the cut never clicks.
    const std::size_t fade = std::min(source.size(), samplesFor(0.005f));
    for (std::size_t i = 0; i < source.size(); ++i) {
        const std::size_t left = source.size() - i;
        // The fade length is 221 samples at 5 ms. The last `fade` samples scale from fade / (fade
        // + 1) down to 1 / (fade + 1), so even the last sample never lands at full level.
        const float edge = left <= fade ? static_cast<float>(left) / static_cast<float>(fade + 1) : 1.0f;
        target[offset + i] += source[i] * gain * edge;
    }
}

namespace {

// A feedback comb filter. Each pass through the loop goes through a one-pole low-pass (0.7 new,
// 0.3 old), so high frequencies die faster than low ones.
class Comb {
public:
    Comb(std::size_t length, float feedback) : buffer_(length, 0.0f), feedback_(feedback) {}
    float process(float x) {
        const float y = buffer_[index_];
        damped_ = y * 0.7f + damped_ * 0.3f;
        buffer_[index_] = x + damped_ * feedback_;
        index_ = (index_ + 1) % buffer_.size();
        return y;
    }

private:
    std::vector<float> buffer_;
    float feedback_;
    float damped_ = 0.0f;
    std::size_t index_ = 0;
};

class AllPass {
public:
    explicit AllPass(std::size_t length) : buffer_(length, 0.0f) {}
    float process(float x) {
        const float delayed = buffer_[index_];
        // This is an all-pass with gain 0.5. It smears the echoes in time without changing the
        // overall spectrum.
        const float y = delayed - 0.5f * x;
        buffer_[index_] = x + 0.5f * delayed;
        index_ = (index_ + 1) % buffer_.size();
        return y;
    }

private:
    std::vector<float> buffer_;
    std::size_t index_ = 0;
};

} // namespace

Signal reverb(const Signal& dry, float roomSeconds, float decay, float wet, float tailSeconds) {
    const float base = roomSeconds * kSampleRate;
    // The comb lengths are 1, 1.137, 1.291 and 1.423 times the room delay. For a room of 0.05 s,
    // that gives 2205, 2507, 2846 and 3137 samples.
    Comb combs[] = {{static_cast<std::size_t>(base), decay}, {static_cast<std::size_t>(base * 1.137f), decay},
        {static_cast<std::size_t>(base * 1.291f), decay}, {static_cast<std::size_t>(base * 1.423f), decay}};
    // The +1 keeps each all-pass delay at least one sample long even for a tiny room.
    AllPass allPasses[] = {AllPass(static_cast<std::size_t>(base * 0.173f) + 1),
        AllPass(static_cast<std::size_t>(base * 0.061f) + 1)};
    // The output runs `tailSeconds` past the dry signal, so the echoes can ring out after the
    // input stops.
    Signal out(dry.size() + samplesFor(tailSeconds), 0.0f);
    // A dry signal cut off mid-sound would click; let its last 10 ms fall to silence.
    const std::size_t fade = std::min(dry.size(), samplesFor(0.01f));
    for (std::size_t i = 0; i < out.size(); ++i) {
        float x = i < dry.size() ? dry[i] : 0.0f;
        if (i < dry.size() && dry.size() - i <= fade) {
            x *= static_cast<float>(dry.size() - i) / static_cast<float>(fade + 1);
        }
        float sum = 0.0f;
        for (Comb& comb : combs) {
            sum += comb.process(x);
        }
        // Averaging the four combs keeps the sum near the level of a single comb.
        sum *= 0.25f;
        for (AllPass& allPass : allPasses) {
            sum = allPass.process(sum);
        }
        // The dry signal passes at unity, and `wet` scales only the reverberated part.
        out[i] = x + sum * wet;
    }
    return out;
}

} // namespace assetgen::sounds
