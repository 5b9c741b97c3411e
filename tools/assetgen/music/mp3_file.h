#pragma once

#include "tools/assetgen/music/synth_render.h"

#include <filesystem>
#include <string>

namespace assetgen::music {

// Encodes stereo 44.1 kHz audio as a 160 kbit/s MP3 with a LAME info tag (exact length and encoder delay, so
// players can loop it without a gap), creating the folder. False, with `error` set, on failure.
bool writeMp3(const std::filesystem::path& path, const StereoAudio& audio, std::string& error);

} // namespace assetgen::music
