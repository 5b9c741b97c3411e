#pragma once

#include "tools/assetgen/music/score.h"

#include <optional>
#include <string>
#include <vector>

namespace assetgen::music {

inline constexpr int kSampleRate = 44100;

struct StereoAudio {
    std::vector<float> left;
    std::vector<float> right;
};

// Plays the score through a General MIDI SoundFont offline (no audio device) and returns the audio, levelled
// to a common loudness with its peak at most -1 dBFS. A looping score comes back exactly its length long with
// its tail folded onto the start; any other keeps its ring-out, faded at the very end. Nothing, with `error`
// set, when the SoundFont cannot be loaded.
std::optional<StereoAudio> renderScore(const Score& score, const std::string& soundFont, std::string& error);

} // namespace assetgen::music
