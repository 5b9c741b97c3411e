// The low-pass filter of a voice, one mixer callback's worth of stereo samples (1024 frames at 48 kHz): a
// sounding voice against the silent tail of a filtered one, whose cost must stay the same.
#include "engine/voice_mixing.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr int kChannels = 2;
constexpr std::size_t kFrames = 1024;

void BM_LowPassSounding(benchmark::State& state) {
    engine::LowPassState filter;
    filter.cutoff = static_cast<float>(state.range(0));
    std::vector<float> tone(kFrames * kChannels);
    for (std::size_t i = 0; i < tone.size(); ++i) {
        tone[i] = 0.5f * std::sin(2.0f * static_cast<float>(M_PI) * 440.0f * static_cast<float>(i / kChannels) /
                                  static_cast<float>(kRate));
    }
    std::vector<float> block(tone.size());
    for (auto _ : state) {
        block = tone;
        engine::applyLowPass(filter, block.data(), block.size(), kChannels, kRate);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kFrames));
}

// After a sound ends its voice keeps filtering silence until the chunk is done; the memory decays from the
// last sample towards zero.
void BM_LowPassSilentTail(benchmark::State& state) {
    engine::LowPassState filter;
    filter.cutoff = static_cast<float>(state.range(0));
    filter.memory.fill(0.5f);
    std::vector<float> block(kFrames * kChannels);
    for (auto _ : state) {
        std::fill(block.begin(), block.end(), 0.0f);
        engine::applyLowPass(filter, block.data(), block.size(), kChannels, kRate);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kFrames));
}

}  // namespace

BENCHMARK(BM_LowPassSounding)->Arg(2200)->Arg(3400)->Arg(12000);
BENCHMARK(BM_LowPassSilentTail)->Arg(2200)->Arg(3400)->Arg(12000);
