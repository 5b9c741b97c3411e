// The rank-up chime and the casters' spells.
#include "tools/assetgen/sounds/effects.h"

namespace assetgen::sounds {

namespace {

// MIDI note 69 maps to 440 Hz, and each 12 notes doubles the frequency. For example, note 72 gives
// about 523.25 Hz.
float midiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// A vowel-like band of noise or buzz: the sum of two formant band-passes.
struct Formants {
    Biquad first;
    Biquad second;
    // Both bands share one Q. Effects call tune() every sample to move the vowel, and the second
    // band enters the sum at 0.6.
    void tune(float f1, float f2, float q) {
        first.bandPass(f1, q);
        second.bandPass(f2, q);
    }
    float process(float x) { return first.process(x) + 0.6f * second.process(x); }
};

} // namespace

// A bright rising arpeggio of bells resolving on a shimmering major chord.
Signal rankUpChime() {
    Noise noise(707);
    Signal out;
    // These MIDI notes form a rising C major arpeggio. They enter at 0, 0.085, 0.17 and 0.255 s.
    const float arpeggio[] = {72.0f, 76.0f, 79.0f, 84.0f};
    for (int i = 0; i < 4; ++i) {
        mixInto(out, fmBell(midiToHz(arpeggio[i]), 3.5f, 1.6f, 0.35f, 0.9f), samplesFor(0.085f * static_cast<float>(i)),
            0.55f);
    }
    // The chord lands at 0.34 s, just after the last arpeggio note. It spells C major again an
    // octave higher.
    const std::size_t chord = samplesFor(0.34f);
    for (float note : {84.0f, 88.0f, 91.0f, 96.0f}) {
        mixInto(out, fmBell(midiToHz(note), 2.0f, 0.8f, 0.45f, 1.2f), chord, 0.3f);
    }
    for (int i = 0; i < 9; ++i) {
        const float at = 0.3f + 0.08f * static_cast<float>(i) + noise.uniform(0.0f, 0.03f);
        // The step (i × 7) % 12 walks by fifths within the octave above note 96, giving offsets 0,
        // 7, 2, 9, 4, 11, 6, 1 and 8. The gain falls from 0.12 to 0.0432 across the nine sparkles.
        mixInto(out, fmBell(midiToHz(96.0f + static_cast<float>((i * 7) % 12)), 1.0f, 0.3f, 0.06f, 0.3f),
            samplesFor(at), 0.12f * (1.0f - 0.08f * static_cast<float>(i)));
    }
    return reverb(out, 0.035f, 0.72f, 0.35f, 0.5f);
}

// A dark coil of magic: a tritone chord of low buzzing voices swelling through an opening filter, with a
// whispering breath over it, then falling away.
Signal deathCoil() {
    Noise noise(808);
    const float seconds = 1.2f;
    Signal out(samplesFor(seconds), 0.0f);
    Oscillator voices[] = {Oscillator(0.0f), Oscillator(0.3f), Oscillator(0.6f), Oscillator(0.15f)};
    // Notes 45 and 51 lie a tritone apart. 57.05 sits just sharp of the octave above 45, and 44.93
    // just flat of 45, so the pairs beat against each other.
    const float notes[] = {45.0f, 51.0f, 57.05f, 44.93f};
    Biquad tone;
    Formants whisper;
    Oscillator tremolo;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // Every voice bends down, reaching 1.5 semitones flat at the end. The bend starts at 0.3
        // s.
        const float bend = -1.5f * smoothStep(0.3f, seconds, t);
        float buzz = 0.0f;
        for (int v = 0; v < 4; ++v) {
            buzz += voices[v].saw(midiToHz(notes[v] + bend));
        }
        // `open` rises over the first 0.45 s and closes from 0.55 s to the end. It sweeps the buzz
        // cutoff from 250 to 2450 Hz and the whisper's lower formant from 650 to 900 Hz.
        const float open = smoothStep(0.0f, 0.45f, t) * (1.0f - smoothStep(0.55f, seconds, t));
        tone.lowPass(250.0f + 2200.0f * open, 3.0f);
        whisper.tune(650.0f + 250.0f * open, 1150.0f, 6.0f);
        // The 7 Hz tremolo swings the breath between 0.2 and 1.0 of its level.
        const float breath = whisper.process(noise.white()) * (0.6f + 0.4f * tremolo.sine(7.0f));
        const float env = smoothStep(0.0f, 0.35f, t) * (1.0f - smoothStep(0.6f, seconds, t));
        out[i] = env * (0.3f * tone.process(buzz) + 1.2f * breath);
    }
    Signal fall(samplesFor(0.6f), 0.0f);
    Oscillator sub;
    for (std::size_t i = 0; i < fall.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // The sine sweeps from 90 Hz down to 60 Hz over the 0.6 s fall.
        fall[i] = sub.sine(90.0f - 50.0f * t) * attackDecay(t, 0.03f, 0.15f);
    }
    // The fall starts at 0.45 s and ends at 1.05 s, inside the 1.2 s buffer, so the buffer does
    // not grow.
    mixInto(out, fall, samplesFor(0.45f), 0.5f);
    return reverb(out, 0.04f, 0.75f, 0.4f, 0.6f);
}

// The dead rising: a low drone, a choir of hollow voices climbing, and the rattle of bones.
Signal raiseDead() {
    Noise noise(909);
    const float seconds = 1.7f;
    Signal out(samplesFor(seconds), 0.0f);
    Oscillator drone;
    Oscillator droneSaw;
    Biquad droneFilter;
    // The drone filter never moves, so it is set once, outside the loop.
    droneFilter.lowPass(220.0f, 0.9f);
    Oscillator choir[] = {Oscillator(0.0f), Oscillator(0.25f), Oscillator(0.5f)};
    // The choir sings a root, fifth and octave on A. `rise` lifts all three voices by five
    // semitones between 0.1 and 1.2 s.
    const float choirNotes[] = {45.0f, 52.0f, 57.0f};
    Formants vowel[3];
    Oscillator vibrato;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float rise = 5.0f * smoothStep(0.1f, 1.2f, t);
        // The vibrato swings ±0.12 semitones at 5.5 Hz. One shared wobble keeps the voices moving
        // together.
        const float wobble = 0.12f * vibrato.sine(5.5f);
        float voices = 0.0f;
        for (int v = 0; v < 3; ++v) {
            // All three vowels are tuned identically. Each voice still needs its own Formants,
            // because each filter keeps its own history.
            vowel[v].tune(320.0f + 300.0f * smoothStep(0.2f, 1.3f, t), 880.0f, 5.0f);
            voices += vowel[v].process(choir[v].saw(midiToHz(choirNotes[v] + rise + wobble)));
        }
        const float env = smoothStep(0.0f, 0.5f, t) * (1.0f - smoothStep(1.2f, seconds, t));
        // The drone has its own envelope, separate from `env`. It is already sounding before the
        // choir swells in, and it decays with a 0.9 s time constant.
        const float droneLevel = attackDecay(t, 0.15f, 0.9f);
        out[i] = env * 0.5f * voices + droneLevel * (0.5f * drone.sine(55.0f) + 0.4f * droneFilter.process(droneSaw.saw(55.0f)));
    }
    // The knock times, pitches and levels all come from the same seeded generator. Changing the
    // count or the order of these calls changes every later random value.
    for (int i = 0; i < 14; ++i) {
        const float at = noise.uniform(0.35f, 1.25f);
        mixInto(out, knock(noise, noise.uniform(1800.0f, 3200.0f), 12.0f, 0.004f), samplesFor(at),
            noise.uniform(0.15f, 0.35f));
    }
    return reverb(out, 0.045f, 0.74f, 0.35f, 0.6f);
}

// Glowing runes: glassy tones of an uneasy scale pulsing over a rising shimmer.
Signal runes() {
    Noise noise(1010);
    Signal out;
    // Six glassy tones, each entering 0.12 s after the last.
    const float scale[] = {74.0f, 80.0f, 77.0f, 85.0f, 82.0f, 86.0f};
    for (int i = 0; i < 6; ++i) {
        Signal tone = fmBell(midiToHz(scale[i]), 1.0f, 0.9f, 0.5f, 0.9f);
        // Each tone's 11 Hz tremolo starts at a different phase, so the pulses do not line up. The
        // gain swings between 0.5 and 1.0.
        Oscillator tremolo(0.1f * static_cast<float>(i));
        for (float& s : tone) {
            s *= 0.75f + 0.25f * tremolo.sine(11.0f);
        }
        mixInto(out, tone, samplesFor(0.12f * static_cast<float>(i)), 0.35f);
    }
    const float seconds = 1.2f;
    Signal glow(samplesFor(seconds), 0.0f);
    Biquad shimmer;
    Oscillator pad[] = {Oscillator(0.0f), Oscillator(0.4f)};
    for (std::size_t i = 0; i < glow.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // The narrow band of noise climbs from 2500 to 7000 Hz over the 1.2 s glow.
        shimmer.bandPass(2500.0f + 4500.0f * smoothStep(0.0f, seconds, t), 8.0f);
        const float env = smoothStep(0.0f, 0.6f, t) * (1.0f - smoothStep(0.8f, seconds, t));
        // The two pad triangles sit six semitones apart, and the upper one runs 0.2% sharp so it
        // beats slowly.
        glow[i] = env * (0.6f * shimmer.process(noise.white()) + 0.15f * (pad[0].triangle(midiToHz(62.0f)) +
                                                                         pad[1].triangle(midiToHz(68.0f) * 1.002f)));
    }
    // The glow starts together with the first rune tone.
    mixInto(out, glow, 0, 1.0f);
    return reverb(out, 0.038f, 0.74f, 0.4f, 0.5f);
}

} // namespace assetgen::sounds
