// The battle sound bank's files: each one present, decodable as 44.1 kHz 16-bit audio, audible but not
// clipped, starting and ending at silence, and the variants of a group different sounds.
#include "battle/view/sound_groups.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// The sound groups in bank order, each with its variants in order, as the game's sound bank loads them.
std::vector<std::vector<std::string>> bankGroups() {
    std::vector<std::vector<std::string>> groups;
    // Each index from zero up to kSoundGroupCount is cast straight to a SoundGroup, so the groups
    // come out in the enum's numeric order, which is the bank order the tests check.
    for (std::size_t group = 0; group < brimvale::kSoundGroupCount; ++group) {
        const auto files = brimvale::soundGroupFiles(static_cast<brimvale::SoundGroup>(group));
        groups.emplace_back(files.begin(), files.end());
    }
    return groups;
}

// Built once during static initialisation and shared by every test below; allFiles flattens it, so
// a group with no files adds nothing to the count.
const std::vector<std::vector<std::string>> kGroups = bankGroups();

struct Decoded {
    SDL_AudioSpec spec{};
    std::vector<std::int16_t> samples; // interleaved
};

std::filesystem::path soundPath(const std::string& file) {
    return std::filesystem::path(BRIMVALE_BINARY_DIR) / "assets" / "sounds" / file;
}

// Returns nullopt only when SDL_LoadWAV fails, leaving the reason in SDL_GetError; a file that
// loads in any format other than little-endian 16-bit still yields a Decoded, but with empty
// samples, which the format test reports and the later tests stop on.
std::optional<Decoded> decode(const std::string& file) {
    Decoded decoded;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(soundPath(file).c_str(), &decoded.spec, &buffer, &bytes) == nullptr) {
        return std::nullopt;
    }
    if (decoded.spec.format == AUDIO_S16LSB) {
        // Two bytes per sample, so an odd trailing byte is dropped; for example 88200 bytes of
        // data give 44100 interleaved samples.
        decoded.samples.resize(bytes / 2);
        SDL_memcpy(decoded.samples.data(), buffer, decoded.samples.size() * 2);
    }
    // The samples were copied out above, so the SDL buffer can be freed before returning.
    SDL_FreeWAV(buffer);
    return decoded;
}

std::vector<std::string> allFiles() {
    std::vector<std::string> files;
    for (const auto& group : kGroups) {
        files.insert(files.end(), group.begin(), group.end());
    }
    return files;
}

// The sample is widened to int before abs so that -32768 gives 32768 instead of overflowing a
// 16-bit value; an empty vector gives 0.
int peakOf(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t s : samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return peak;
}

TEST(SoundAssets, TheBankHasElevenGroupsOfSixteenFiles) {
    EXPECT_EQ(kGroups.size(), 11u);
    // Sixteen files over eleven groups: most groups hold a single sound and a few hold several
    // variants.
    EXPECT_EQ(allFiles().size(), 16u);
}

TEST(SoundAssets, EveryFileDecodesAs44kHz16BitPcm) {
    for (const std::string& file : allFiles()) {
        SCOPED_TRACE(file);
        const std::optional<Decoded> decoded = decode(file);
        ASSERT_TRUE(decoded.has_value()) << SDL_GetError();
        EXPECT_EQ(decoded->spec.freq, 44100);
        EXPECT_EQ(decoded->spec.format, AUDIO_S16LSB);
        EXPECT_GE(decoded->spec.channels, 1);
        EXPECT_LE(decoded->spec.channels, 2);
    }
}

TEST(SoundAssets, EveryFileIsShortAudibleAndUnclipped) {
    for (const std::string& file : allFiles()) {
        SCOPED_TRACE(file);
        const std::optional<Decoded> decoded = decode(file);
        ASSERT_TRUE(decoded.has_value());
        ASSERT_FALSE(decoded->samples.empty());
        // The samples are interleaved, so dividing by the channel count gives frames; for example
        // 88200 stereo samples are 44100 frames, one second.
        const double seconds = static_cast<double>(decoded->samples.size()) / decoded->spec.channels / 44100.0;
        EXPECT_GT(seconds, 0.1);
        EXPECT_LT(seconds, 6.0);
        // Levelled by loudness, not by peak: the peak stays below -1 dBFS and well above silence.
        const int peak = peakOf(decoded->samples);
        EXPECT_GT(peak, 8000);
        // 29205 is 32768 scaled by -1 dB (32768 × 0.8913 ≈ 29205), the ceiling the comment above
        // names.
        EXPECT_LE(peak, 29205);
        double sumSquares = 0.0;
        for (std::int16_t s : decoded->samples) {
            sumSquares += static_cast<double>(s) * s;
        }
        const double rms = std::sqrt(sumSquares / static_cast<double>(decoded->samples.size()));
        // 3% of full scale is about -30.5 dB, so the RMS must reach that level.
        EXPECT_GT(rms, 32768.0 * 0.03) << "quieter than -30 dBFS RMS";
    }
}

TEST(SoundAssets, EveryFileStartsAndEndsAtSilence) {
    for (const std::string& file : allFiles()) {
        SCOPED_TRACE(file);
        const std::optional<Decoded> decoded = decode(file);
        ASSERT_TRUE(decoded.has_value());
        ASSERT_GE(decoded->samples.size(), 4u);
        const auto& s = decoded->samples;
        EXPECT_LE(std::abs(static_cast<int>(s.front())), 64);
        EXPECT_LE(std::abs(static_cast<int>(s.back())), 64);
        // The first and last millisecond stay far below the peak: faded, not cut.
        const std::size_t edge = std::min<std::size_t>(44 * decoded->spec.channels, s.size() / 2);
        const std::vector<std::int16_t> head(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(edge));
        const std::vector<std::int16_t> tail(s.end() - static_cast<std::ptrdiff_t>(edge), s.end());
        EXPECT_LT(peakOf(head), peakOf(s) / 2);
        // The tail must fall to a twentieth of the peak while the head only has to stay under
        // half, so a sharp attack may begin inside the first millisecond but the end must have
        // decayed.
        EXPECT_LT(peakOf(tail), peakOf(s) / 20);
    }
}

// Every pair within a group is decoded afresh and compared whole; a group with one variant has no
// pairs and passes trivially.
TEST(SoundAssets, VariantsOfAGroupAreDifferentSounds) {
    for (const auto& group : kGroups) {
        for (std::size_t a = 0; a < group.size(); ++a) {
            for (std::size_t b = a + 1; b < group.size(); ++b) {
                SCOPED_TRACE(group[a] + " and " + group[b]);
                const std::optional<Decoded> first = decode(group[a]);
                const std::optional<Decoded> second = decode(group[b]);
                ASSERT_TRUE(first.has_value() && second.has_value());
                EXPECT_NE(first->samples, second->samples);
            }
        }
    }
}

} // namespace
