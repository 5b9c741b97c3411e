/*
 * Unit tests for the mixing helpers. applyLowPass is a one-pole low-pass filter whose state
 * carries a cutoff and a per-channel memory across calls. resampleInto reads interleaved source
 * frames at a ratio, keeping a caller-held position between calls. The tests pin the exact
 * recurrence values, settling, the eight-channel limit and no-op inputs. They also cover
 * attenuation and decay to exact zero on silence, along with interpolated resampling that
 * continues across calls.
 */
#include "engine/voice_mixing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::LowPassState;

TEST(LowPass, FollowsTheOnePoleRecurrence) {
    LowPassState state;
    state.cutoff = 1000.0f;
    std::vector<float> samples{1.0f, 1.0f, 1.0f};
    engine::applyLowPass(state, samples.data(), samples.size(), 1, 48000);
    // The coefficient a drives y += a(x - y). At 1 kHz and 48 kHz a is about 0.123. From zero
    // memory, a run of ones gives a first, then a + (1 - a)a.
    const float a = 1.0f - std::exp(-2.0f * static_cast<float>(M_PI) * 1000.0f / 48000.0f);
    EXPECT_FLOAT_EQ(samples[0], a);
    EXPECT_FLOAT_EQ(samples[1], a + (1.0f - a) * a);
    // The memory must hold the last output so that the next call continues the same curve.
    EXPECT_FLOAT_EQ(state.memory[0], samples[2]);
}

TEST(LowPass, SettlesOnAConstantSignal) {
    LowPassState state;
    std::vector<float> samples(48000 * 2, 0.5f);
    engine::applyLowPass(state, samples.data(), samples.size(), 2, 48000);
    EXPECT_NEAR(samples[samples.size() - 1], 0.5f, 1e-4f);
    // The default state is used here, and both interleaved channels must end within 1e-4 of the
    // input.
    EXPECT_NEAR(samples[samples.size() - 2], 0.5f, 1e-4f);
}

TEST(LowPass, FiltersEachChannelSeparatelyUpToEight) {
    LowPassState state;
    // At 80 Hz, a is about 0.0104, so one sample from rest stays far below 0.05 on every filtered
    // channel.
    state.cutoff = 80.0f;
    const int channels = 10;
    std::vector<float> samples(channels, 1.0f);
    engine::applyLowPass(state, samples.data(), samples.size(), channels, 48000);
    for (int c = 0; c < 8; ++c) {
        EXPECT_LT(samples[c], 0.05f) << c;
    }
    // With ten channels only the first eight are filtered. The ninth and tenth samples must come
    // out untouched.
    EXPECT_FLOAT_EQ(samples[8], 1.0f);
    EXPECT_FLOAT_EQ(samples[9], 1.0f);
}

TEST(LowPass, DoesNothingWithoutRateOrChannels) {
    LowPassState state;
    std::vector<float> samples{1.0f, -1.0f};
    // A zero rate, and then zero channels, must each leave the samples exactly as they were.
    engine::applyLowPass(state, samples.data(), samples.size(), 2, 0);
    engine::applyLowPass(state, samples.data(), samples.size(), 0, 48000);
    EXPECT_EQ(samples, (std::vector<float>{1.0f, -1.0f}));
}

TEST(LowPass, AttenuatesFarAboveTheCutoff) {
    const auto level = [](float cutoff) {
        LowPassState state;
        state.cutoff = cutoff;
        std::vector<float> samples(48000);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            samples[i] = std::sin(2.0f * static_cast<float>(M_PI) * 8000.0f * static_cast<float>(i) / 48000.0f);
        }
        engine::applyLowPass(state, samples.data(), samples.size(), 1, 48000);
        double sum = 0.0;
        // The first 4800 samples, a tenth of a second, are skipped so the filter's rise from rest
        // is not counted.
        for (std::size_t i = 4800; i < samples.size(); ++i) {
            sum += samples[i] * samples[i];
        }
        return std::sqrt(sum / static_cast<double>(samples.size() - 4800));
    };
    // A full-scale sine has an RMS of √0.5. The filtered 8 kHz level must be more than 20 dB below
    // it with a 500 Hz cutoff, but within 3 dB with a 20 kHz cutoff.
    const double open = std::sqrt(0.5);
    EXPECT_LT(20.0 * std::log10(level(500.0f) / open), -20.0);
    EXPECT_GT(20.0 * std::log10(level(20000.0f) / open), -3.0);
}

TEST(LowPass, SilenceBringsTheMemoryToExactlyZero) {
    // Below about 5 kHz the decay x * (1 - a) would round back to the same subnormal and stay there.
    for (const float cutoff : {80.0f, 500.0f, 2200.0f, 3400.0f, 4800.0f, 12000.0f}) {
        for (const float level : {1.0f, -0.7f}) {
            LowPassState state;
            state.cutoff = cutoff;
            std::vector<float> samples(4800, level);
            engine::applyLowPass(state, samples.data(), samples.size(), 2, 48000);
            // Two seconds of stereo silence follow the level. Both memory slots must reach exactly
            // zero, and no output sample may be subnormal.
            std::vector<float> silence(48000 * 2, 0.0f);
            engine::applyLowPass(state, silence.data(), silence.size(), 2, 48000);
            EXPECT_EQ(state.memory[0], 0.0f) << cutoff << " Hz from " << level;
            EXPECT_EQ(state.memory[1], 0.0f) << cutoff << " Hz from " << level;
            for (std::size_t i = 0; i < silence.size(); ++i) {
                ASSERT_NE(std::fpclassify(silence[i]), FP_SUBNORMAL) << cutoff << " Hz, sample " << i;
            }
        }
    }
}

TEST(Resample, ReadsTheSourceAtTheRatio) {
    // Two channels: left counts up, right counts down.
    const std::vector<float> source{0, 0, 1, -1, 2, -2, 3, -3, 4, -4, 5, -5};
    struct Case { double ratio; std::vector<float> left; };
    // At ratio 1, frames past the six source frames come out as zero. At ratio 2, every other
    // frame is read. At ratio 0.5, half positions are interpolated; for example, frame 3 sits at
    // position 1.5 and gives 1.5.
    const Case cases[] = {
        {1.0, {0, 1, 2, 3, 4, 5, 0, 0}},
        {2.0, {0, 2, 4, 0, 0, 0, 0, 0}},
        {0.5, {0, 0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f}},
    };
    for (const Case& c : cases) {
        // Filling with 9 shows that every output slot is written, including those past the end of
        // the source.
        std::vector<float> out(16, 9.0f);
        double position = 0.0;
        // The right channel is the negated left, so each output frame must keep its two channels
        // paired.
        engine::resampleInto(out.data(), 8, 2, source.data(), 6, c.ratio, position);
        for (std::size_t i = 0; i < 8; ++i) {
            EXPECT_FLOAT_EQ(out[i * 2], c.left[i]) << c.ratio << " frame " << i;
            EXPECT_FLOAT_EQ(out[i * 2 + 1], -c.left[i]) << c.ratio << " frame " << i;
        }
        // The position advances by output frames times the ratio, even past the source's end; for
        // example, 8 × 0.5 = 4.
        EXPECT_DOUBLE_EQ(position, 8 * c.ratio);
    }
}

TEST(Resample, ContinuesAcrossCalls) {
    const std::vector<float> source{0, 1, 2, 3, 4, 5, 6, 7};
    std::vector<float> out(3);
    double position = 0.0;
    // The first call reads positions 0, 1.5 and 3. The second continues at 4.5, 6 and 7.5, and 7.5
    // lies halfway between source 7 and silence, which gives 3.5.
    engine::resampleInto(out.data(), 3, 1, source.data(), 8, 1.5, position);
    engine::resampleInto(out.data(), 3, 1, source.data(), 8, 1.5, position);
    // The last frame fades towards silence past the final source frame.
    EXPECT_EQ(out, (std::vector<float>{4.5f, 6.0f, 3.5f}));
}

} // namespace
