// Dragon voices: a buzzing glottal source with a pitch contour, rasp and growl, through moving vowel formants.
#include "tools/assetgen/sounds/effects.h"

#include <array>

namespace assetgen::sounds {

namespace {

struct Voice {
    std::uint32_t seed;
    float seconds;
    // smoothStep eases between these points, not straight lines; see contour.
    std::array<float, 4> pitch;   // Hz at the start, at the peak, at the end, and the time of the peak (s)
    std::array<float, 2> formant1; // first formant from, to (Hz)
    std::array<float, 2> formant2;
    float growlRate;  // Hz of the amplitude rasp
    float growlDepth; // 0..1
    float breath;     // noise level against the buzz
    float drive;      // saturation
    // Both attack and release are in seconds, and are applied as smoothStep fades at the start and
    // end of the sound.
    float attack;
    float release;
};

// The pitch eases from the start to the peak over [0, peak time], then from the peak to the end
// over [peak time, seconds]. For the roar, the pitch reads 130 Hz at 0, 195 Hz at 0.55 s and 92 Hz
// at 1.9 s.
float contour(const Voice& v, float t) {
    const float peakAt = v.pitch[3];
    if (t < peakAt) {
        return v.pitch[0] + (v.pitch[1] - v.pitch[0]) * smoothStep(0.0f, peakAt, t);
    }
    return v.pitch[1] + (v.pitch[2] - v.pitch[1]) * smoothStep(peakAt, v.seconds, t);
}

Signal voice(const Voice& v) {
    Noise noise(v.seed);
    Signal out(samplesFor(v.seconds), 0.0f);
    Oscillator buzz;
    Oscillator pulse(0.3f);
    Oscillator sub;
    Oscillator growl;
    Biquad f1;
    Biquad f2;
    Biquad f3;
    Biquad jitter;
    // White noise low-passed at 30 Hz gives a slow random drift. Scaled by 0.8 around 1, it shakes
    // both the pitch and the growl rate.
    jitter.lowPass(30.0f, 0.7f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float along = t / v.seconds;
        const float wander = 1.0f + 0.8f * jitter.process(noise.white());
        const float f = contour(v, t) * wander;
        // The pulse runs 0.4% sharp of the saw, so the two beat slowly against each other. The
        // breath parameter sets how much raw noise is mixed into the source.
        const float source = 0.6f * buzz.saw(f) + 0.4f * pulse.square(f * 1.004f, 0.3f) + v.breath * noise.white();
        // The formant centres glide linearly over the whole sound using `along`. Their
        // coefficients are recomputed every sample, while the filter history carries on.
        f1.bandPass(v.formant1[0] + (v.formant1[1] - v.formant1[0]) * along, 3.5f);
        f2.bandPass(v.formant2[0] + (v.formant2[1] - v.formant2[0]) * along, 4.5f);
        f3.bandPass(2600.0f, 6.0f);
        const float shaped = 1.6f * f1.process(source) + 1.0f * f2.process(source) + 0.35f * f3.process(source);
        // The growl sine is mapped to the range 0 to 1, so the gain swings between 1 and 1 -
        // growlDepth. With the growl's depth of 0.75, it swings between 0.25 and 1.
        const float rasp = 1.0f - v.growlDepth * (0.5f + 0.5f * growl.sine(v.growlRate * wander));
        const float env = smoothStep(0.0f, v.attack, t) * (1.0f - smoothStep(v.seconds - v.release, v.seconds, t));
        // The sub sine sits an octave below the buzz. It bypasses saturation but still carries the
        // rasp.
        out[i] = env * (saturate(shaped * rasp * 1.5f, v.drive) + 0.35f * sub.sine(f * 0.5f) * rasp);
    }
    return out;
}

} // namespace

Signal dragonRoar() {
    const Voice v{1301, 1.9f, {130.0f, 195.0f, 92.0f, 0.55f}, {520.0f, 680.0f}, {1050.0f, 900.0f}, 31.0f, 0.45f,
        0.25f, 2.5f, 0.18f, 0.7f};
    return reverb(voice(v), 0.05f, 0.78f, 0.35f, 0.7f);
}

Signal dragonGrowl() {
    const Voice v{1302, 2.1f, {62.0f, 84.0f, 52.0f, 0.8f}, {380.0f, 330.0f}, {760.0f, 640.0f}, 22.0f, 0.75f,
        0.35f, 3.5f, 0.3f, 0.8f};
    return reverb(voice(v), 0.055f, 0.78f, 0.3f, 0.7f);
}

Signal dragonScreech() {
    const Voice v{1303, 1.35f, {300.0f, 560.0f, 250.0f, 0.35f}, {850.0f, 700.0f}, {2200.0f, 1700.0f}, 45.0f, 0.3f,
        0.45f, 2.0f, 0.06f, 0.6f};
    return reverb(voice(v), 0.045f, 0.76f, 0.35f, 0.6f);
}

Signal dragonSnarl() {
    const Voice first{1304, 0.7f, {115.0f, 170.0f, 130.0f, 0.2f}, {600.0f, 520.0f}, {1200.0f, 1000.0f}, 38.0f, 0.6f,
        0.4f, 4.0f, 0.04f, 0.25f};
    const Voice second{1305, 1.0f, {150.0f, 175.0f, 85.0f, 0.15f}, {640.0f, 420.0f}, {1150.0f, 800.0f}, 33.0f, 0.6f,
        0.35f, 4.0f, 0.05f, 0.55f};
    Signal out = voice(first);
    // The second voice enters at 0.62 s, overlapping the first voice's last 0.08 s, and grows the
    // result to 1.62 s.
    mixInto(out, voice(second), samplesFor(0.62f), 1.0f);
    return reverb(out, 0.05f, 0.77f, 0.3f, 0.6f);
}

} // namespace assetgen::sounds
