#pragma once

// Reading the asset folder's audio back: 16-bit PCM WAV files and MP3 files (LAME's decoder), as planar float.
#include "tools/assetgen/audio/loudness.h"

#include <filesystem>
#include <optional>

namespace assetgen::audio {

// Nothing when the file cannot be read or is not 44.1 kHz 16-bit PCM.
std::optional<Audio> readWav(const std::filesystem::path& path);

// The decoded MP3 without the encoder's delay and padding; nothing when it cannot be read or decoded.
std::optional<Audio> readMp3(const std::filesystem::path& path);

// By the file's extension.
std::optional<Audio> readAudio(const std::filesystem::path& path);

} // namespace assetgen::audio
