// Thunder and explosions: shaped noise at every scale from crack to rumble.
#include "tools/assetgen/sounds/effects.h"

namespace assetgen::sounds {

namespace {

// Rolls of low noise: each roll swells and dies away; together they make the rumble.
struct Roll {
    float at;
    float attack;
    float decay;
    float gain;
};

float rollEnvelope(const std::vector<Roll>& rolls, float t) {
    float level = 0.0f;
    for (const Roll& roll : rolls) {
        level += roll.gain * attackDecay(t - roll.at, roll.attack, roll.decay);
    }
    return level;
}

} // namespace

// Rolling thunder: a sharp crack overhead, then the roll wandering off into the distance.
Signal thunder() {
    Noise noise(1111);
    const float seconds = 4.6f;
    Signal out(samplesFor(seconds), 0.0f);
    const std::vector<Roll> rolls = {{0.05f, 0.12f, 0.5f, 1.0f}, {0.55f, 0.25f, 0.7f, 0.8f},
        {1.25f, 0.3f, 0.8f, 0.65f}, {2.0f, 0.35f, 0.9f, 0.45f}, {2.8f, 0.4f, 0.8f, 0.3f}};
    Biquad rumble;
    Biquad rumble2;
    Biquad crackFilter;
    crackFilter.highPass(700.0f, 0.7f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float cutoff = 120.0f + 900.0f * expDecay(t, 0.5f);
        rumble.lowPass(cutoff, 0.8f);
        rumble2.lowPass(cutoff, 0.8f);
        const float low = rumble2.process(rumble.process(noise.white()));
        // Flicker of the rumble: slow random gain so it rolls rather than hisses.
        const float crack = crackFilter.process(noise.white()) * attackDecay(t, 0.002f, 0.07f);
        out[i] = 2.2f * low * rollEnvelope(rolls, t) + 0.5f * crack;
    }
    for (int i = 0; i < 22; ++i) {
        const float at = noise.uniform(0.0f, 0.45f);
        mixInto(out, noiseSweep(noise, 3500.0f, 1200.0f, 0.9f, 0.001f, 0.012f, 0.06f), samplesFor(at),
            0.35f * (1.0f - at));
    }
    return reverb(out, 0.06f, 0.8f, 0.5f, 1.0f);
}

// A burst of fire: a crack, a deep boom with a falling pitch, a roar of air and falling debris.
Signal explosion() {
    Noise noise(1212);
    const float seconds = 2.0f;
    Signal out(samplesFor(seconds), 0.0f);
    Oscillator boom;
    Biquad body;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float boomPitch = 32.0f + 90.0f * expDecay(t, 0.09f);
        const float boomLevel = attackDecay(t, 0.004f, 0.35f);
        body.lowPass(650.0f + 4200.0f * expDecay(t, 0.25f), 0.7f);
        const float roar = body.process(noise.white()) * attackDecay(t, 0.003f, 0.45f);
        const float crack = noise.white() * attackDecay(t, 0.0005f, 0.02f);
        out[i] = saturate(0.55f * boom.sine(boomPitch) * boomLevel + 1.5f * roar, 1.6f) + 0.9f * crack;
    }
    for (int i = 0; i < 45; ++i) {
        const float at = 0.1f + noise.uniform(0.0f, 1.0f) * noise.uniform(0.0f, 1.3f);
        mixInto(out, knock(noise, noise.uniform(900.0f, 4200.0f), 5.0f, 0.003f), samplesFor(at),
            noise.uniform(0.05f, 0.18f) * expDecay(at, 0.8f));
    }
    return reverb(out, 0.05f, 0.78f, 0.35f, 0.8f);
}

} // namespace assetgen::sounds
