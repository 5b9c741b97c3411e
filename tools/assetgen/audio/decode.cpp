/*
 * Reads 16-bit PCM WAV files and MP3 files into float channels for the asset generator, rejecting
 * anything not at kSampleRate. readAudio chooses the reader by extension, and both readers load
 * the whole file through bytesOf and return nullopt on failure rather than partial audio. readWav
 * walks the RIFF chunks by hand; readMp3 feeds the bytes to the LAME hip decoder, silences its
 * messages and trims encoder and decoder delay and padding. Samples are scaled by 1/32768 into
 * floats from -1 up to just under 1.
 */
#include "tools/assetgen/audio/decode.h"

#include <lame/lame.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace assetgen::audio {

namespace {

// Returns nullopt only when the file cannot be opened; an empty file gives an empty vector.
std::optional<std::vector<unsigned char>> bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads four bytes as a little-endian value, the byte order RIFF uses for its sizes and rates.
std::uint32_t u32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
        static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t u16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// Lets unique_ptr close the decoder with hip_decode_exit on every return path of readMp3.
struct HipDeleter {
    void operator()(hip_global_flags* hip) const { hip_decode_exit(hip); }
};

void silentReport(const char*, va_list) {}

} // namespace

std::optional<Audio> readWav(const std::filesystem::path& path) {
    const auto bytes = bytesOf(path);
    if (!bytes || bytes->size() < 12 || std::memcmp(bytes->data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes->data() + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    int channels = 0;
    std::size_t at = 12;
    // Each chunk is an 8-byte header (a four-letter id and a little-endian body size) followed by
    // the body. A chunk whose body runs past the end of the file rejects the whole file.
    while (at + 8 <= bytes->size()) {
        const unsigned char* chunk = bytes->data() + at;
        const std::size_t size = u32(chunk + 4);
        const std::size_t body = at + 8;
        if (body + size > bytes->size()) {
            return std::nullopt;
        }
        // fmt must be PCM (format 1), at kSampleRate, 16 bits per sample, with at least one
        // channel. channels stays 0 until fmt is seen, so a data chunk before fmt is skipped
        // rather than read.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            channels = u16(chunk + 10);
            if (u16(chunk + 8) != 1 || u32(chunk + 12) != kSampleRate || u16(chunk + 22) != 16 || channels < 1) {
                return std::nullopt;
            }
        } else if (std::memcmp(chunk, "data", 4) == 0 && channels > 0) {
            // Trailing bytes that do not make a whole frame are dropped; for example, 1002 bytes
            // of stereo data give 250 frames.
            const std::size_t frames = size / (2 * static_cast<std::size_t>(channels));
            Audio audio;
            audio.channels.assign(static_cast<std::size_t>(channels), std::vector<float>(frames));
            for (std::size_t i = 0; i < frames; ++i) {
                for (std::size_t c = 0; c < audio.channels.size(); ++c) {
                    // Samples are interleaved by frame, so sample c of frame i sits (i × channels
                    // + c) × 2 bytes into the body.
                    const auto sample = static_cast<std::int16_t>(u16(bytes->data() + body + (i * audio.channels.size() + c) * 2));
                    audio.channels[c][i] = static_cast<float>(sample) / 32768.0f;
                }
            }
            return audio;
        }
        // A body of odd size is followed by one pad byte, so the next chunk starts at an even
        // offset.
        at = body + size + (size & 1);
    }
    // Reached when no data chunk follows a valid fmt chunk.
    return std::nullopt;
}

std::optional<Audio> readMp3(const std::filesystem::path& path) {
    auto bytes = bytesOf(path);
    if (!bytes || bytes->empty()) {
        return std::nullopt;
    }
    std::unique_ptr<hip_global_flags, HipDeleter> hip(hip_decode_init());
    if (!hip) {
        return std::nullopt;
    }
    // Error, debug and info messages all go to silentReport, so the decoder prints nothing.
    hip_set_errorf(hip.get(), silentReport);
    hip_set_debugf(hip.get(), silentReport);
    hip_set_msgf(hip.get(), silentReport);
    // Room for one decode call's output per channel: twice the 1152 samples of an MPEG-1 Layer III
    // frame.
    std::array<short, 1152 * 2> left{};
    std::array<short, 1152 * 2> right{};
    Audio audio;
    // The output always has two channels; a mono stream is copied into both.
    audio.channels.resize(2);
    mp3data_struct header{};
    int delay = -1;
    int padding = -1;
    int channels = 0;
    constexpr std::size_t kFeed = 4096;
    // The file is fed 4096 bytes at a time. After each piece, the inner loop keeps calling the
    // decoder with no new input until it returns 0, so frames already buffered are taken out
    // before more bytes go in.
    for (std::size_t at = 0; at <= bytes->size(); at += kFeed) {
        const std::size_t count = at < bytes->size() ? std::min(kFeed, bytes->size() - at) : 0;
        unsigned char* feed = count > 0 ? bytes->data() + at : nullptr;
        for (std::size_t len = count;; len = 0, feed = nullptr) {
            const int decoded = hip_decode1_headersB(hip.get(), feed, len, left.data(), right.data(), &header, &delay,
                &padding);
            // A negative result is a decode error and rejects the file.
            if (decoded < 0) {
                return std::nullopt;
            }
            // channels is set only once a header is parsed; until then, the right channel receives
            // the left samples.
            if (header.header_parsed) {
                channels = header.stereo;
            }
            for (int i = 0; i < decoded; ++i) {
                audio.channels[0].push_back(static_cast<float>(left[static_cast<std::size_t>(i)]) / 32768.0f);
                audio.channels[1].push_back(
                    static_cast<float>((channels == 2 ? right : left)[static_cast<std::size_t>(i)]) / 32768.0f);
            }
            if (decoded == 0) {
                break;
            }
        }
        if (count == 0) {
            break;
        }
    }
    // The sample rate is checked only when a header was parsed.
    if (header.header_parsed && header.samplerate != kSampleRate) {
        return std::nullopt;
    }
    // The decoder adds 529 samples of its own to the encoder's delay and takes them from its padding.
    const std::size_t front = delay >= 0 ? static_cast<std::size_t>(delay) + 529 : 0;
    // Trace with delay 576 and padding 1000: 1105 samples come off the front and 471 off the back.
    // A padding of 529 or less trims nothing from the back.
    const std::size_t back = padding > 529 ? static_cast<std::size_t>(padding) - 529 : 0;
    for (std::vector<float>& channel : audio.channels) {
        // Audio no longer than the two trimmed gaps is rejected, which also keeps both erase
        // ranges inside the channel.
        if (channel.size() <= front + back) {
            return std::nullopt;
        }
        channel.erase(channel.end() - static_cast<std::ptrdiff_t>(back), channel.end());
        channel.erase(channel.begin(), channel.begin() + static_cast<std::ptrdiff_t>(front));
    }
    return audio;
}

// The extension match is exact and case-sensitive: only ".wav" and ".mp3" are read, so ".WAV"
// gives nullopt.
std::optional<Audio> readAudio(const std::filesystem::path& path) {
    const std::string extension = path.extension().string();
    if (extension == ".wav") {
        return readWav(path);
    }
    if (extension == ".mp3") {
        return readMp3(path);
    }
    return std::nullopt;
}

} // namespace assetgen::audio
