#pragma once

#include "tools/assetgen/sounds/signal.h"

#include <filesystem>

namespace assetgen::sounds {

// The finishing every effect gets: DC removed, faded in and out over a few milliseconds so it starts and ends
// without a click, and scaled to a peak of -1 dBFS.
void finish(Signal& signal);

// Writes a finished signal as a mono 44.1 kHz 16-bit PCM WAV file, creating its folder. False on failure.
bool writeWav(const std::filesystem::path& path, const Signal& signal);

} // namespace assetgen::sounds
