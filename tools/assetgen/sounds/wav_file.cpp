#include "tools/assetgen/sounds/wav_file.h"

#include "tools/assetgen/audio/loudness.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <fstream>

namespace assetgen::sounds {

namespace {

// Below the -1 dBTP every file must keep, so that rounding to 16 bits cannot cross it.
constexpr double kPeakCeilingDb = -1.5;
constexpr float kLimiterRelease = 0.04f;
constexpr float kHighPassHz = 40.0f;
constexpr float kFadeInSeconds = 0.003f;
constexpr float kFadeOutSeconds = 0.012f;

void putU32(std::ofstream& out, std::uint32_t value) {
    const char bytes[] = {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
        static_cast<char>(value >> 24)};
    out.write(bytes, 4);
}

void putU16(std::ofstream& out, std::uint16_t value) {
    const char bytes[] = {static_cast<char>(value), static_cast<char>(value >> 8)};
    out.write(bytes, 2);
}

} // namespace

bool finish(Signal& signal, const assetgen::audio::SoundCue& cue) {
    // DC and the rumble below what any speaker gives back go first: they would only spend headroom.
    Biquad dcBlock;
    Biquad dcBlock2;
    dcBlock.highPass(kHighPassHz, 0.707f);
    dcBlock2.highPass(kHighPassHz, 0.707f);
    // Nothing is wanted near the top of the band either: energy there makes peaks between the samples that a
    // player's converter would clip.
    Biquad top;
    top.lowPass(15000.0f, 0.707f);
    for (float& s : signal) {
        s = top.process(dcBlock2.process(dcBlock.process(s)));
    }
    // The reverb tails run longer than anything audible; cut them where they fall below -60 dB of the peak.
    float rawPeak = 0.0f;
    for (float s : signal) {
        rawPeak = std::max(rawPeak, std::fabs(s));
    }
    std::size_t end = signal.size();
    while (end > 0 && std::fabs(signal[end - 1]) < rawPeak * 0.001f) {
        --end;
    }
    signal.resize(std::min(signal.size(), end + samplesFor(0.02f)));
    const std::size_t fadeIn = std::min(signal.size(), samplesFor(kFadeInSeconds));
    const std::size_t fadeOut = std::min(signal.size(), samplesFor(kFadeOutSeconds));
    for (std::size_t i = 0; i < fadeIn; ++i) {
        signal[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    }
    for (std::size_t i = 0; i < fadeOut; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(fadeOut);
        signal[signal.size() - 1 - i] *= 0.5f - 0.5f * std::cos(kPi * t);
    }
    return level(signal, cue);
}

bool level(Signal& signal, const assetgen::audio::SoundCue& cue) {
    using namespace assetgen::audio;
    const Audio original{{signal}};
    // Loudness, measured as the player hears it, against the cue's target; where the gain would push the
    // oversampled peak past the ceiling, the limiter holds it there. The limiter makes loudness grow slower
    // than the gain, so the gain is corrected a few times.
    float gain = 1.0f;
    Audio levelled = original;
    double heard = -70.0;
    for (int attempt = 0; attempt < 12; ++attempt) {
        levelled = original;
        // What the limiter's gain changes leave of DC is taken out after it.
        const auto dcBlock = [](Audio& audio) {
            Biquad filter;
            filter.highPass(kHighPassHz * 0.5f, 0.707f);
            for (float& s : audio.channels.front()) {
                s = filter.process(s);
            }
        };
        if (!applyGainWithinPeak(levelled, gain, kPeakCeilingDb, kLimiterRelease, {}, dcBlock)) {
            return false;
        }
        heard = heardLoudness(levelled.channels.front(), cue);
        if (std::fabs(heard - cue.heard) < 0.05) {
            break;
        }
        gain *= static_cast<float>(std::pow(10.0, (cue.heard - heard) / 20.0));
    }
    signal = levelled.channels.front();
    if (std::fabs(heard - cue.heard) >= 0.25) {
        std::fprintf(stderr, "assetgen-sounds: %s reaches %.1f LUFS as heard, not %.1f\n", std::string(cue.file).c_str(),
            heard, cue.heard);
        return false;
    }
    return true;
}

bool writeWav(const std::filesystem::path& path, const Signal& signal) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    const auto dataBytes = static_cast<std::uint32_t>(signal.size() * 2);
    out.write("RIFF", 4);
    putU32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    putU32(out, 16);
    putU16(out, 1); // PCM
    putU16(out, 1); // mono
    putU32(out, kSampleRate);
    putU32(out, kSampleRate * 2);
    putU16(out, 2);
    putU16(out, 16);
    out.write("data", 4);
    putU32(out, dataBytes);
    for (float s : signal) {
        const long value = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        putU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
    }
    return static_cast<bool>(out);
}

} // namespace assetgen::sounds
