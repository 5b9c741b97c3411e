#pragma once

// The figures a listener's ear and a small speaker care about, measured on planar float audio: EBU R128
// loudness and true peak by libebur128, the DC offset, how much of the energy falls in a band, and where the
// main transient of an impact comes.
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace assetgen::audio {

inline constexpr int kSampleRate = 44100;

// One buffer per channel, all of the same length, at kSampleRate.
struct Audio {
    std::vector<std::vector<float>> channels;
    std::size_t frames() const { return channels.empty() ? 0 : channels.front().size(); }
};

struct Loudness {
    double integrated = -70.0;   // LUFS, gated as EBU R128 says
    double momentaryMax = -70.0; // LUFS, the loudest 400 ms window, moved in steps of `hopSeconds`
    double truePeak = -70.0;     // dBTP, from the four-times oversampled signal
    double samplePeak = -70.0;   // dBFS
};

struct MeterOptions {
    bool dualMono = false;     // a mono buffer played on both speakers counts twice
    double hopSeconds = 0.01;  // step of the momentary window
    bool truePeak = true;      // the oversampled peak costs the most; without it truePeak stays -70
};

// The loudness of `audio`, which is followed by 400 ms of silence so that a sound shorter than the momentary
// window falls into one whole. Nothing when the meter cannot be set up (no channels, too many).
std::optional<Loudness> measureLoudness(const Audio& audio, MeterOptions options = {});

// 20 log10 of a linear amplitude, -200 for silence.
double decibels(double linear);

// The largest mean over the channels.
double dcOffset(const Audio& audio);

// The share (0..1) of the signal's energy between `lowHz` and `highHz`, from its spectrum.
double bandShare(const std::vector<float>& mono, double lowHz, double highHz);

// Seconds from the start to the strongest onset: the 5 ms whose energy grows most over the 5 ms before. Where
// an impact lands.
double mainTransientSeconds(const std::vector<float>& mono);

// A brick-wall limiter with 1.5 ms of look-ahead: the gain falls smoothly ahead of every sample that would pass
// `ceiling` (linear) and recovers over `releaseSeconds`. Every channel gets the same gain.
void limit(Audio& audio, float ceiling, float releaseSeconds);

// Scales by `gain` and limits so that the true peak stays at or below `ceilingDb` dBTP: the limiter's ceiling
// is lowered until the oversampled peak holds, measured after `after` (a last filter) has run. Returns the
// measured loudness after.
std::optional<Loudness> applyGainWithinPeak(Audio& audio, float gain, double ceilingDb, float releaseSeconds,
    MeterOptions options = {}, const std::function<void(Audio&)>& after = {});

} // namespace assetgen::audio
