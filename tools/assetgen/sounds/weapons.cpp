// Sword hits, the thrown axe, the bow and the catapult.
#include "tools/assetgen/sounds/effects.h"

#include <algorithm>

namespace assetgen::sounds {

namespace {

constexpr float kBite = 14.0f;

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

// The blow itself, broadband: a few milliseconds of noise over the whole range small speakers give, its low end
// trimmed so it cracks rather than thuds.
Signal impact(Noise& noise, float decay) {
    Signal out(samplesFor(decay * 6.0f), 0.0f);
    Biquad lowCut;
    lowCut.highPass(350.0f, 0.7f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        out[i] = lowCut.process(noise.white()) * attackDecay(t, 0.0004f, decay);
    }
    return out;
}

// The rough grind of steel on steel after the blow: noise in a narrow band, wavering, dying away.
Signal grind(Noise& noise, float centreHz, float decay, float seconds) {
    Signal out(samplesFor(seconds), 0.0f);
    Biquad band;
    Biquad band2;
    Oscillator waver;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float centre = centreHz * (1.0f + 0.06f * waver.sine(23.0f));
        band.bandPass(centre, 4.0f);
        band2.bandPass(centre, 4.0f);
        out[i] = band2.process(band.process(noise.white())) * attackDecay(t, 0.003f, decay);
    }
    return out;
}

// Steel biting hard: the whole blow driven into soft saturation, so that the ring and grind stay up close behind
// the crack instead of falling away under it. `drive` 1 leaves the shape, higher squares it.
Signal bite(Signal in, float drive) {
    float peak = 0.0f;
    for (float s : in) {
        peak = std::max(peak, std::fabs(s));
    }
    // The saturation's highest overtones only fizz; they are taken off again above 5 kHz.
    Biquad soften;
    soften.lowPass(5000.0f, 0.6f);
    if (peak > 0.0f) {
        for (float& s : in) {
            s = soften.process(saturate(s / peak, drive));
        }
    }
    return in;
}

} // namespace

// Blade on armour: a cracking blow, then a ringing clang and the grind of the edges.
Signal swordClang() {
    Noise noise(101);
    Signal out;
    mixInto(out, impact(noise, 0.007f), 0, 1.0f);
    mixInto(out, contact(noise, 4200.0f, 0.8f, 0.006f), 0, 0.6f);
    mixInto(out, strike(610.0f, {{1.0f, 0.35f, 0.22f}, {2.76f, 0.5f, 0.45f}, {3.61f, 0.4f, 0.4f}, {5.40f, 0.3f, 0.12f},
                                    {8.93f, 0.15f, 0.05f}, {13.34f, 0.08f, 0.03f}},
                     0.6f),
        samplesFor(0.001f), 0.4f);
    mixInto(out, grind(noise, 1900.0f, 0.3f, 0.6f), samplesFor(0.002f), 2.2f);
    mixInto(out, thump(240.0f, 150.0f, 0.03f, 0.15f), 0, 0.35f);
    return reverb(bite(out, kBite), 0.021f, 0.62f, 0.18f, 0.15f);
}

// A fast swish, the blade biting at once and a short, higher ring.
Signal swordSlash() {
    Noise noise(202);
    Signal out;
    mixInto(out, noiseSweep(noise, 5200.0f, 2400.0f, 1.4f, 0.008f, 0.01f, 0.025f), 0, 0.5f);
    const std::size_t hit = samplesFor(0.018f);
    mixInto(out, impact(noise, 0.006f), hit, 1.0f);
    mixInto(out, contact(noise, 3000.0f, 1.0f, 0.008f), hit, 0.6f);
    mixInto(out, strike(880.0f, {{1.0f, 0.4f, 0.25f}, {2.32f, 0.45f, 0.42f}, {3.05f, 0.35f, 0.38f}, {4.25f, 0.25f, 0.08f},
                                    {6.63f, 0.15f, 0.03f}},
                     0.5f),
        hit, 0.4f);
    mixInto(out, grind(noise, 2200.0f, 0.28f, 0.55f), hit, 2.4f);
    mixInto(out, thump(220.0f, 140.0f, 0.03f, 0.15f), hit, 0.3f);
    return reverb(bite(out, kBite), 0.019f, 0.6f, 0.16f, 0.12f);
}

// A heavy chop: a crunching blow into wood and mail, a dull ring and splinters.
Signal swordChop() {
    Noise noise(303);
    Signal out;
    mixInto(out, impact(noise, 0.01f), 0, 1.0f);
    mixInto(out, thump(260.0f, 160.0f, 0.05f, 0.25f), 0, 0.2f);
    mixInto(out, noiseSweep(noise, 1800.0f, 1100.0f, 1.6f, 0.002f, 0.16f, 0.5f), 0, 1.4f);
    mixInto(out, contact(noise, 2500.0f, 1.2f, 0.01f), 0, 0.5f);
    mixInto(out, strike(520.0f, {{1.0f, 0.3f, 0.15f}, {1.52f, 0.35f, 0.16f}, {2.94f, 0.4f, 0.35f}, {4.71f, 0.3f, 0.3f},
                                    {6.1f, 0.15f, 0.05f}},
                     0.5f),
        samplesFor(0.002f), 0.35f);
    mixInto(out, grind(noise, 1700.0f, 0.35f, 0.55f), samplesFor(0.002f), 3.0f);
    for (int i = 0; i < 8; ++i) {
        const float at = 0.01f + noise.uniform(0.0f, 0.2f);
        mixInto(out, knock(noise, noise.uniform(1400.0f, 3200.0f), 6.0f, 0.004f), samplesFor(at), 0.25f);
    }
    return reverb(bite(out, kBite), 0.023f, 0.6f, 0.2f, 0.12f);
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
    mixInto(out, noiseSweep(noise, 3600.0f, 1500.0f, 1.8f, 0.03f, 0.12f, 0.4f), samplesFor(0.01f), 1.2f);
    return reverb(out, 0.02f, 0.55f, 0.12f, 0.1f);
}

// The siege engine: the arm slams the crossbar at once, the frame creaks and rattles, the boulder rushes away.
Signal catapultLaunch() {
    Noise noise(606);
    Signal out;
    Signal blow(samplesFor(0.5f), 0.0f);
    Oscillator low;
    for (std::size_t i = 0; i < blow.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        blow[i] = low.sine(90.0f + 80.0f * expDecay(t, 0.015f)) * attackDecay(t, 0.002f, 0.1f);
    }
    const std::size_t slam = samplesFor(0.004f);
    mixInto(out, impact(noise, 0.012f), slam, 0.9f);
    mixInto(out, blow, slam, 0.6f);
    mixInto(out, strike(172.0f, {{1.0f, 0.3f, 0.09f}, {2.38f, 0.4f, 0.08f}, {4.1f, 0.35f, 0.06f}, {6.7f, 0.25f, 0.04f}},
                     0.4f),
        slam, 0.5f);
    mixInto(out, noiseSweep(noise, 900.0f, 500.0f, 1.3f, 0.002f, 0.06f, 0.3f), slam, 1.2f);
    // The frame shakes: a rattle of wooden knocks dying away.
    for (int click = 0; click < 6; ++click) {
        const float at = 0.05f + 0.035f * static_cast<float>(click);
        const float level = 0.5f - 0.07f * static_cast<float>(click);
        mixInto(out, knock(noise, 1250.0f + 90.0f * static_cast<float>(click % 3), 9.0f, 0.006f), slam + samplesFor(at),
            level);
        mixInto(out, knock(noise, 620.0f, 7.0f, 0.008f), slam + samplesFor(at + 0.004f), level * 0.6f);
    }
    mixInto(out, noiseSweep(noise, 1100.0f, 380.0f, 1.1f, 0.12f, 0.25f, 0.85f), slam + samplesFor(0.04f), 0.9f);
    return reverb(out, 0.03f, 0.66f, 0.22f, 0.3f);
}

} // namespace assetgen::sounds
