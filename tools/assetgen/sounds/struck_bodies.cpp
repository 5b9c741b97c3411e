/*
 * Synthesises four raw percussive sources. strike sums decaying partials. fmBell
 * frequency-modulates a carrier whose modulation depth follows its own envelope. noiseSweep and
 * knock shape white noise through a band-pass filter. Each function fills a fresh zeroed Signal
 * sample by sample. noiseSweep and knock draw from the caller's Noise, so the order of calls
 * changes every later result.
 */
#include "tools/assetgen/sounds/effects.h"

namespace assetgen::sounds {

Signal strike(float fundamental, const std::vector<Partial>& partials, float seconds) {
    Signal out(samplesFor(seconds), 0.0f);
    for (std::size_t p = 0; p < partials.size(); ++p) {
        const Partial& partial = partials[p];
        Oscillator a(0.13f * static_cast<float>(p));
        Oscillator b(0.71f * static_cast<float>(p));
        // Partial frequency is the fundamental times its ratio, e.g. 610 Hz × 2.76 = 1683.6 Hz.
        const float f = fundamental * partial.ratio;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = static_cast<float>(i) / kSampleRate;
            const float env = partial.gain * expDecay(t, partial.decay);
            // The second sine runs 0.37% sharp and beats against the first, e.g. 1683.6 Hz against
            // about 1689.8 Hz gives a beat of roughly 6 Hz.
            out[i] += env * (a.sine(f) + 0.6f * b.sine(f * 1.0037f));
        }
    }
    return out;
}

Signal fmBell(float frequency, float ratio, float index, float decay, float seconds) {
    Signal out(samplesFor(seconds), 0.0f);
    Oscillator carrier;
    Oscillator modulator;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float env = attackDecay(t, 0.002f, decay);
        // Modulation depth is scaled by the envelope, so the bell loses brightness as it fades.
        const float mod = modulator.sine(frequency * ratio) * index * env;
        out[i] = env * carrier.sine(frequency * (1.0f + mod * 0.25f));
    }
    return out;
}

Signal noiseSweep(Noise& noise, float fromHz, float toHz, float q, float attack, float decay, float seconds) {
    Signal out(samplesFor(seconds), 0.0f);
    Biquad filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float along = t / seconds;
        // The centre moves geometrically; halfway through a 5200→2400 Hz sweep it sits near
        // 5200·√(2400/5200) ≈ 3533 Hz. The coefficients are reset every sample.
        filter.bandPass(fromHz * std::pow(toHz / fromHz, along), q);
        out[i] = filter.process(noise.white()) * attackDecay(t, attack, decay);
    }
    return out;
}

Signal knock(Noise& noise, float centreHz, float q, float decay) {
    Signal out(samplesFor(decay * 6.0f), 0.0f);
    Biquad filter;
    filter.bandPass(centreHz, q);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // Only the first 40 samples excite the filter; the rest of the knock is the filter
        // ringing.
        const float excite = i < 40 ? noise.white() : 0.0f;
        out[i] = filter.process(excite) * 4.0f * expDecay(t, decay * 3.0f);
    }
    return out;
}

} // namespace assetgen::sounds
