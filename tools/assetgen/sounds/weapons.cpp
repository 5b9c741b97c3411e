// Sword hits, the thrown axe, the bow and the catapult.
#include "tools/assetgen/sounds/effects.h"

namespace assetgen::sounds {

namespace {

// The low body blow under every hit.
Signal thump(float fromHz, float toHz, float decay, float seconds) {
    Signal out(samplesFor(seconds), 0.0f);
    Oscillator osc;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float f = toHz + (fromHz - toHz) * expDecay(t, 0.02f);
        out[i] = osc.sine(f) * attackDecay(t, 0.001f, decay);
    }
    return out;
}

// A bright burst of noise for the instant of contact.
Signal contact(Noise& noise, float centreHz, float q, float decay) {
    return noiseSweep(noise, centreHz, centreHz * 0.7f, q, 0.0005f, decay, decay * 6.0f);
}

} // namespace

// Blade on armour: a ringing clang with a sharp edge.
Signal swordClang() {
    Noise noise(101);
    Signal out;
    mixInto(out, contact(noise, 4200.0f, 0.8f, 0.006f), 0, 0.9f);
    mixInto(out, strike(610.0f, {{1.0f, 0.5f, 0.16f}, {2.76f, 0.45f, 0.11f}, {5.40f, 0.3f, 0.07f},
                                    {8.93f, 0.18f, 0.045f}, {13.34f, 0.1f, 0.03f}},
                     0.45f),
        samplesFor(0.002f), 0.35f);
    mixInto(out, thump(180.0f, 95.0f, 0.04f, 0.2f), 0, 0.6f);
    return reverb(out, 0.021f, 0.62f, 0.18f, 0.15f);
}

// A fast swish ending in a short, higher ring.
Signal swordSlash() {
    Noise noise(202);
    Signal out;
    mixInto(out, noiseSweep(noise, 5200.0f, 1400.0f, 1.4f, 0.035f, 0.025f, 0.09f), 0, 0.5f);
    const std::size_t hit = samplesFor(0.07f);
    mixInto(out, contact(noise, 3000.0f, 1.0f, 0.008f), hit, 0.8f);
    mixInto(out, strike(880.0f, {{1.0f, 0.45f, 0.09f}, {2.32f, 0.35f, 0.07f}, {4.25f, 0.25f, 0.05f},
                                    {6.63f, 0.15f, 0.03f}},
                     0.3f),
        hit, 0.3f);
    mixInto(out, thump(150.0f, 80.0f, 0.05f, 0.2f), hit, 0.55f);
    return reverb(out, 0.019f, 0.6f, 0.16f, 0.12f);
}

// A heavy chop: more body, a crunch and a dull ring.
Signal swordChop() {
    Noise noise(303);
    Signal out;
    mixInto(out, thump(130.0f, 62.0f, 0.07f, 0.3f), 0, 0.9f);
    mixInto(out, noiseSweep(noise, 1400.0f, 700.0f, 1.6f, 0.002f, 0.035f, 0.2f), 0, 0.8f);
    mixInto(out, contact(noise, 2500.0f, 1.2f, 0.01f), 0, 0.5f);
    mixInto(out, strike(430.0f, {{1.0f, 0.4f, 0.1f}, {1.52f, 0.3f, 0.08f}, {2.94f, 0.22f, 0.06f},
                                    {4.71f, 0.12f, 0.04f}},
                     0.35f),
        samplesFor(0.003f), 0.25f);
    return reverb(out, 0.023f, 0.6f, 0.2f, 0.12f);
}

// A spinning axe cutting the air: a whoosh chopped by the spin, falling in pitch as it passes.
Signal axeThrow() {
    Noise noise(404);
    const float seconds = 0.75f;
    Signal out(samplesFor(seconds), 0.0f);
    Biquad body;
    Biquad edge;
    Oscillator spin;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float along = t / seconds;
        body.bandPass(1500.0f * std::pow(0.55f, along), 2.2f);
        edge.bandPass(3800.0f * std::pow(0.6f, along), 4.0f);
        const float s = 0.5f + 0.5f * spin.sine(13.0f - 3.0f * along);
        const float gate = s * s * s;
        const float env = smoothStep(0.0f, 0.25f, t) * (1.0f - smoothStep(0.4f, seconds, t));
        const float n = noise.white();
        out[i] = env * gate * (body.process(n) + 0.5f * edge.process(n));
    }
    Signal release = noiseSweep(noise, 900.0f, 2600.0f, 1.0f, 0.01f, 0.03f, 0.1f);
    mixInto(out, release, 0, 0.3f);
    return out;
}

// A taut string let go: the twang of the stave and the hiss of the arrow leaving.
Signal bowShot() {
    Noise noise(505);
    const float seconds = 0.55f;
    // Plucked string by Karplus-Strong at a low pitch, damped quickly.
    const std::size_t period = static_cast<std::size_t>(kSampleRate / 118.0f);
    std::vector<float> line(period);
    for (float& s : line) {
        s = noise.white();
    }
    Signal twang(samplesFor(seconds), 0.0f);
    std::size_t index = 0;
    float previous = 0.0f;
    for (std::size_t i = 0; i < twang.size(); ++i) {
        const float current = line[index];
        const float next = 0.5f * (current + previous) * 0.991f;
        previous = current;
        line[index] = next;
        index = (index + 1) % period;
        twang[i] = current * expDecay(static_cast<float>(i) / kSampleRate, 0.11f);
    }
    Signal out;
    mixInto(out, twang, 0, 0.8f);
    mixInto(out, knock(noise, 1900.0f, 6.0f, 0.004f), 0, 0.5f);
    mixInto(out, noiseSweep(noise, 5000.0f, 2200.0f, 1.8f, 0.03f, 0.07f, 0.32f), samplesFor(0.01f), 0.9f);
    return reverb(out, 0.02f, 0.55f, 0.12f, 0.1f);
}

// The siege engine: the winch ratchets, the arm slams the crossbar, the boulder rushes away.
Signal catapultLaunch() {
    Noise noise(606);
    Signal out;
    for (int click = 0; click < 7; ++click) {
        const float at = 0.03f * static_cast<float>(click);
        const float level = 0.25f + 0.07f * static_cast<float>(click);
        mixInto(out, knock(noise, 1250.0f + 90.0f * static_cast<float>(click % 3), 9.0f, 0.006f), samplesFor(at),
            level);
        mixInto(out, knock(noise, 520.0f, 7.0f, 0.008f), samplesFor(at + 0.004f), level * 0.6f);
    }
    const std::size_t slam = samplesFor(0.26f);
    Signal blow(samplesFor(0.5f), 0.0f);
    Oscillator low;
    for (std::size_t i = 0; i < blow.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        blow[i] = low.sine(58.0f + 50.0f * expDecay(t, 0.015f)) * attackDecay(t, 0.002f, 0.12f);
    }
    mixInto(out, blow, slam, 1.0f);
    mixInto(out, strike(172.0f, {{1.0f, 0.5f, 0.09f}, {2.38f, 0.35f, 0.06f}, {4.1f, 0.2f, 0.04f}}, 0.4f), slam, 0.35f);
    mixInto(out, noiseSweep(noise, 380.0f, 250.0f, 1.5f, 0.002f, 0.06f, 0.3f), slam, 0.9f);
    mixInto(out, noiseSweep(noise, 650.0f, 240.0f, 1.1f, 0.12f, 0.25f, 0.85f), slam + samplesFor(0.04f), 0.8f);
    return reverb(out, 0.03f, 0.66f, 0.22f, 0.3f);
}

} // namespace assetgen::sounds
