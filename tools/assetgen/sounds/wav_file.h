#pragma once

#include "tools/assetgen/audio/listening.h"
#include "tools/assetgen/sounds/signal.h"

#include <filesystem>

namespace assetgen::sounds {

// The finishing every effect gets: DC and sub-bass removed, faded in and out over a few milliseconds so it
// starts and ends without a click, and levelled. False when the level could not be reached.
bool finish(Signal& signal, const assetgen::audio::SoundCue& cue);

// Levels the effect to its cue's loudness as heard in the battle, with its true peak below -1 dBTP. False when
// the target cannot be reached.
bool level(Signal& signal, const assetgen::audio::SoundCue& cue);

// Writes a finished signal as a mono 44.1 kHz 16-bit PCM WAV file, creating its folder. False on failure.
bool writeWav(const std::filesystem::path& path, const Signal& signal);

} // namespace assetgen::sounds
