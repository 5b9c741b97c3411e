/*
 * Encodes rendered stereo float samples to MP3 with LAME, entirely in memory, and then writes the
 * bytes to the file in one go. Every encoder setting is made before lame_init_params. The samples
 * are fed in chunks and then flushed. Only after the flush can the info tag be read and copied
 * over the empty first frame. LameDeleter closes the encoder on every return path, including each
 * early failure.
 */
#include "tools/assetgen/music/mp3_file.h"

#include <lame/lame.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <vector>

namespace assetgen::music {

namespace {

constexpr int kBitrate = 160;
constexpr int kChunk = 8192;

struct LameDeleter {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

} // namespace

bool writeMp3(const std::filesystem::path& path, const StereoAudio& audio, std::string& error) {
    std::unique_ptr<lame_global_flags, LameDeleter> lame(lame_init());
    if (!lame) {
        error = "unable to start the MP3 encoder";
        return false;
    }
    lame_set_in_samplerate(lame.get(), kSampleRate);
    lame_set_out_samplerate(lame.get(), kSampleRate);
    lame_set_num_channels(lame.get(), 2);
    lame_set_mode(lame.get(), JOINT_STEREO);
    lame_set_brate(lame.get(), kBitrate);
    lame_set_quality(lame.get(), 5);
    lame_set_bWriteVbrTag(lame.get(), 1);
    if (lame_init_params(lame.get()) < 0) {
        error = "unable to configure the MP3 encoder";
        return false;
    }
    std::vector<unsigned char> encoded;
    // LAME's worst case for one call is 1.25 bytes per sample plus 7200. For 8192 samples that is
    // 10240 + 7200 = 17440 bytes, which also covers what the flush emits.
    std::vector<unsigned char> buffer(static_cast<std::size_t>(kChunk * 5 / 4 + 7200));
    // The length comes from the left channel alone, and the right is read at the same offsets, so
    // it must hold at least as many samples.
    const std::size_t frames = audio.left.size();
    for (std::size_t at = 0; at < frames; at += kChunk) {
        // The last chunk takes what is left. For example, 20000 frames are encoded as 8192, 8192
        // and 3616.
        const int count = static_cast<int>(std::min<std::size_t>(kChunk, frames - at));
        const int written = lame_encode_buffer_ieee_float(lame.get(), audio.left.data() + at, audio.right.data() + at,
            count, buffer.data(), static_cast<int>(buffer.size()));
        if (written < 0) {
            error = "the MP3 encoder failed";
            return false;
        }
        encoded.insert(encoded.end(), buffer.begin(), buffer.begin() + written);
    }
    const int flushed = lame_encode_flush(lame.get(), buffer.data(), static_cast<int>(buffer.size()));
    if (flushed < 0) {
        error = "the MP3 encoder failed to flush";
        return false;
    }
    encoded.insert(encoded.end(), buffer.begin(), buffer.begin() + flushed);
    // The encoder left an empty first frame for the info tag, which is only known now.
    unsigned char tag[2880];
    const std::size_t tagSize = lame_get_lametag_frame(lame.get(), tag, sizeof tag);
    // Copies the tag only when it fits both the stack buffer and the encoded output. Otherwise the
    // empty first frame stays as it is.
    if (tagSize > 0 && tagSize <= sizeof tag && tagSize <= encoded.size()) {
        std::copy(tag, tag + tagSize, encoded.begin());
    }
    std::error_code ignored;
    // A failure to create the folder is ignored here. It surfaces when the stream cannot open,
    // which the check after the write reports.
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(encoded.data()), static_cast<std::streamsize>(encoded.size()));
    if (!out) {
        error = "unable to write '" + path.string() + "'";
        return false;
    }
    return true;
}

} // namespace assetgen::music
