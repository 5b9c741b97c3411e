#include "tools/assetgen/sounds/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace assetgen::sounds {

namespace {

constexpr float kPeak = 0.8913f; // -1 dBFS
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

void finish(Signal& signal) {
    Biquad dcBlock;
    dcBlock.highPass(25.0f, 0.707f);
    for (float& s : signal) {
        s = dcBlock.process(s);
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
    float peak = 0.0f;
    for (float s : signal) {
        peak = std::max(peak, std::fabs(s));
    }
    if (peak > 0.0f) {
        for (float& s : signal) {
            s *= kPeak / peak;
        }
    }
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
