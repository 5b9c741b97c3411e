/*
 * Measures and shapes planar float audio at 44.1 kHz. measureLoudness feeds the buffer block by
 * block to a libebur128 meter, keeping the loudest momentary reading, reading integrated loudness
 * at the end of the real audio and reading the peaks after the padding. dcOffset, bandShare and
 * mainTransientSeconds read samples directly. limit builds one gain curve that all channels share.
 * applyGainWithinPeak reruns gain, limiter and the optional after step from a copy of the input,
 * and checks the true peak each time through measureLoudness.
 */
#include "tools/assetgen/audio/loudness.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>

namespace assetgen::audio {

namespace {

// ebur128_destroy takes the address of the pointer, so the deleter passes the address of its own
// copy.
struct MeterDeleter {
    void operator()(ebur128_state* state) const { ebur128_destroy(&state); }
};

// 66 samples at 44.1 kHz is about 1.5 ms, and limit reaches this far on each side of a loud
// sample. Half of it (33) sets the averaging width.
constexpr std::size_t kLookAhead = 66; // 1.5 ms

// In-place radix-2 FFT; the size is a power of two.
void fft(std::vector<std::complex<double>>& data) {
    const std::size_t n = data.size();
    // Puts the data in bit-reversed index order: j follows the reverse of i by carrying from the
    // top bit, and each pair is swapped once, when i < j.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(data[i], data[j]);
        }
    }
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const double angle = -2.0 * M_PI / static_cast<double>(length);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += length) {
            std::complex<double> w(1.0, 0.0);
            for (std::size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> even = data[i + k];
                const std::complex<double> odd = data[i + k + length / 2] * w;
                data[i + k] = even + odd;
                data[i + k + length / 2] = even - odd;
                w *= step;
            }
        }
    }
}

// Only the peak is wanted here, so a one-second hop keeps the momentary queries few.
double truePeakOf(const Audio& audio) {
    const auto loudness = measureLoudness(audio, {false, 1.0, true});
    return loudness ? loudness->truePeak : 0.0;
}

} // namespace

// For example, 0.5 gives -6.02 dB and 1.0 gives 0. Zero or a negative amplitude gives the -200
// floor.
double decibels(double linear) { return linear > 0.0 ? 20.0 * std::log10(linear) : -200.0; }

std::optional<Loudness> measureLoudness(const Audio& audio, MeterOptions options) {
    const std::size_t channels = audio.channels.size();
    if (channels == 0 || channels > 8) {
        return std::nullopt;
    }
    std::unique_ptr<ebur128_state, MeterDeleter> meter(ebur128_init(static_cast<unsigned>(channels), kSampleRate,
        EBUR128_MODE_I | EBUR128_MODE_M | EBUR128_MODE_SAMPLE_PEAK | (options.truePeak ? EBUR128_MODE_TRUE_PEAK : 0)));
    if (!meter) {
        return std::nullopt;
    }
    // A mono buffer counts as both speakers, about 3 dB louder, only when dualMono is asked for.
    // Two channels are mapped left and right, and other counts keep the assignment ebur128_init
    // made.
    if (channels == 1 && options.dualMono) {
        ebur128_set_channel(meter.get(), 0, EBUR128_DUAL_MONO);
    } else if (channels == 2) {
        ebur128_set_channel(meter.get(), 0, EBUR128_LEFT);
        ebur128_set_channel(meter.get(), 1, EBUR128_RIGHT);
    }
    const std::size_t frames = audio.frames();
    // 0.4 s of silence is 17640 frames, so the last momentary window can slide wholly past the
    // end.
    const std::size_t padded = frames + static_cast<std::size_t>(0.4 * kSampleRate);
    // The default 0.01 s hop is 441 frames. A 1 s effect is then read in 100 blocks plus 40 blocks
    // of padding, with a momentary reading after each block.
    const std::size_t hop = std::max<std::size_t>(1, static_cast<std::size_t>(options.hopSeconds * kSampleRate));
    std::vector<float> block(hop * channels);
    Loudness result;
    bool any = false;
    // The integrated loudness is taken before the silence: it would count as quiet blocks.
    for (std::size_t at = 0; at < padded;) {
        // Blocks end exactly at frames before they move into the padding, so at equals frames
        // after exactly one block. With no frames it never does, and integrated stays -70.
        const std::size_t stop = at < frames ? frames : padded;
        const std::size_t count = std::min(hop, stop - at);
        for (std::size_t i = 0; i < count; ++i) {
            for (std::size_t c = 0; c < channels; ++c) {
                block[i * channels + c] = at + i < frames ? audio.channels[c][at + i] : 0.0f;
            }
        }
        ebur128_add_frames_float(meter.get(), block.data(), count);
        at += count;
        double momentary = 0.0;
        // The first finite reading is taken whatever its value, and later ones only when louder.
        if (ebur128_loudness_momentary(meter.get(), &momentary) == EBUR128_SUCCESS && std::isfinite(momentary) &&
            (!any || momentary > result.momentaryMax)) {
            result.momentaryMax = momentary;
            any = true;
        }
        double integrated = 0.0;
        if (at == frames && ebur128_loudness_global(meter.get(), &integrated) == EBUR128_SUCCESS &&
            std::isfinite(integrated)) {
            result.integrated = integrated;
        }
    }
    double truePeak = 0.0;
    double samplePeak = 0.0;
    // Each peak is the largest linear value over the channels, converted once. When every peak is
    // 0 the result is the -200 floor.
    for (std::size_t c = 0; c < channels; ++c) {
        double value = 0.0;
        if (options.truePeak && ebur128_true_peak(meter.get(), static_cast<unsigned>(c), &value) == EBUR128_SUCCESS) {
            truePeak = std::max(truePeak, value);
        }
        if (ebur128_sample_peak(meter.get(), static_cast<unsigned>(c), &value) == EBUR128_SUCCESS) {
            samplePeak = std::max(samplePeak, value);
        }
    }
    result.truePeak = options.truePeak ? decibels(truePeak) : -70.0;
    result.samplePeak = decibels(samplePeak);
    return result;
}

double dcOffset(const Audio& audio) {
    double largest = 0.0;
    for (const std::vector<float>& channel : audio.channels) {
        double sum = 0.0;
        for (float s : channel) {
            sum += s;
        }
        if (!channel.empty()) {
            largest = std::max(largest, std::fabs(sum / static_cast<double>(channel.size())));
        }
    }
    return largest;
}

double bandShare(const std::vector<float>& mono, double lowHz, double highHz) {
    // Zero-pads to the next power of two: 1000 samples become 1024, which gives bins of 44100 /
    // 1024 = 43.07 Hz.
    std::size_t n = 1;
    while (n < mono.size()) {
        n <<= 1;
    }
    std::vector<std::complex<double>> data(n);
    for (std::size_t i = 0; i < mono.size(); ++i) {
        data[i] = mono[i];
    }
    fft(data);
    double total = 0.0;
    double inBand = 0.0;
    // Sums bins 1 to n/2 - 1, which leaves out DC, Nyquist and the mirrored half. With 43.07 Hz
    // bins, the 300 to 5000 Hz band is bins 7 to 116. Fewer than three samples give no bins and a
    // share of 0.
    for (std::size_t k = 1; k < n / 2; ++k) {
        const double hz = static_cast<double>(k) * kSampleRate / static_cast<double>(n);
        const double energy = std::norm(data[k]);
        total += energy;
        if (hz >= lowHz && hz <= highHz) {
            inBand += energy;
        }
    }
    return total > 0.0 ? inBand / total : 0.0;
}

double mainTransientSeconds(const std::vector<float>& mono) {
    // The strongest onset: the 5 ms window whose energy grows most over the window before it.
    const std::size_t window = kSampleRate / 200;
    const std::size_t hop = kSampleRate / 1000;
    if (mono.size() < window) {
        return 0.0;
    }
    std::vector<double> energies;
    for (std::size_t at = 0; at + window <= mono.size(); at += hop) {
        double energy = 0.0;
        for (std::size_t i = at; i < at + window; ++i) {
            energy += static_cast<double>(mono[i]) * mono[i];
        }
        energies.push_back(energy);
    }
    const std::size_t behind = window / hop;
    double best = -1.0;
    std::size_t bestAt = 0;
    for (std::size_t k = 0; k < energies.size(); ++k) {
        // Windows in the first five hops compare against silence, so a sound that is loud from its
        // first sample scores its full energy there. Strict > keeps the earliest of equal rises.
        const double rise = energies[k] - (k >= behind ? energies[k - behind] : 0.0);
        if (rise > best) {
            best = rise;
            bestAt = k * hop;
        }
    }
    return static_cast<double>(bestAt) / kSampleRate;
}

void limit(Audio& audio, float ceiling, float releaseSeconds) {
    const std::size_t frames = audio.frames();
    if (frames == 0 || ceiling <= 0.0f) {
        return;
    }
    // The gain that brings the loudest channel to the ceiling: a sample at 1.2 with a ceiling of
    // 0.9 wants 0.75.
    std::vector<float> wanted(frames, 1.0f);
    for (const std::vector<float>& channel : audio.channels) {
        for (std::size_t i = 0; i < frames; ++i) {
            const float level = std::fabs(channel[i]);
            if (level > ceiling) {
                wanted[i] = std::min(wanted[i], ceiling / level);
            }
        }
    }
    // The least gain wanted within the look-ahead either side, then averaged over the look-ahead: the average
    // at a peak covers only samples whose minimum already includes the peak's own gain, so it never overshoots.
    std::vector<float> floorGain(frames, 1.0f);
    for (std::size_t i = 0; i < frames; ++i) {
        if (wanted[i] < 1.0f) {
            const std::size_t from = i >= kLookAhead ? i - kLookAhead : 0;
            const std::size_t to = std::min(frames - 1, i + kLookAhead);
            for (std::size_t j = from; j <= to; ++j) {
                floorGain[j] = std::min(floorGain[j], wanted[i]);
            }
        }
    }
    const std::size_t half = kLookAhead / 2;
    std::vector<float> smooth(frames, 1.0f);
    double sum = 0.0;
    std::size_t count = 0;
    // Centred moving average over 2 * 33 + 1 = 67 samples. It runs 33 past the end so the last
    // samples are written, and near either edge it averages only the samples that exist.
    for (std::size_t i = 0; i < frames + half; ++i) {
        if (i < frames) {
            sum += floorGain[i];
            ++count;
        }
        if (i >= 2 * half + 1) {
            sum -= floorGain[i - 2 * half - 1];
            --count;
        }
        if (i >= half && count > 0) {
            smooth[i - half] = static_cast<float>(sum / static_cast<double>(count));
        }
    }
    // For a 0.05 s release this is 1 - exp(-1/2205), about 0.00045 per sample. The gain drops at
    // once to the smoothed curve but climbs back toward 1 only at this rate.
    const float release = 1.0f - std::exp(-1.0f / (releaseSeconds * kSampleRate));
    float gain = 1.0f;
    for (std::size_t i = 0; i < frames; ++i) {
        gain = std::min(smooth[i], gain + (1.0f - gain) * release);
        for (std::vector<float>& channel : audio.channels) {
            channel[i] *= gain;
        }
    }
}

std::optional<Loudness> applyGainWithinPeak(Audio& audio, float gain, double ceilingDb, float releaseSeconds,
    MeterOptions options, const std::function<void(Audio&)>& after) {
    // Each attempt restarts from the unscaled copy, so the limiter never works on its own earlier
    // output.
    const Audio original = audio;
    float ceiling = static_cast<float>(std::pow(10.0, ceilingDb / 20.0));
    for (int attempt = 0; attempt < 8; ++attempt) {
        audio = original;
        for (std::vector<float>& channel : audio.channels) {
            for (float& s : channel) {
                s *= gain;
            }
        }
        limit(audio, ceiling, releaseSeconds);
        if (after) {
            after(audio);
        }
        // The peak is checked after `after`, because that filter can push it back above what the
        // limiter held.
        const double peak = truePeakOf(audio);
        if (peak <= ceilingDb) {
            break;
        }
        // Lowers the ceiling by the overshoot plus 0.05 dB. A -0.7 dBTP peak against -1.0 scales
        // it by 10^(-0.35/20), about 0.960. After eight attempts, the last attempt's audio stays
        // whatever its peak.
        ceiling *= static_cast<float>(std::pow(10.0, (ceilingDb - peak - 0.05) / 20.0));
    }
    return measureLoudness(audio, options);
}

} // namespace assetgen::audio
