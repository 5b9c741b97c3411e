#pragma once

// The audio report: every sound and music file of an asset folder measured as the mix needs it.
#include "tools/assetgen/audio/listening.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace assetgen::audio {

struct FileFigures {
    std::string file;            // "sounds/..." or "music/..."
    bool music = false;
    Loudness loudness;           // of the file itself
    double dc = 0.0;
    double speakerBand = 0.0;    // share of the energy between 300 Hz and 5 kHz (mono or mid signal)
    double transient = 0.0;      // seconds to the strongest onset
    double heard = -70.0;        // effects: loudest 400 ms as heard; music: integrated as heard
    double target = 0.0;         // effects: heard target; music: integrated target of the file
};

// Nothing, with `error` set, when the file cannot be read or is not one of the mix.
std::optional<FileFigures> measureFile(const std::filesystem::path& assetDir, const std::string& file,
    std::string& error);

// Every file of the mix, sounds first, in the cue table's order, then the music.
std::vector<std::string> mixFiles();

// How far the quietest sword hit stands above the loudest battle track, and the rank-up chime above the
// loudest battle track, as heard (LU).
struct MixMargins {
    double hitOverMusic = 0.0;
    double rankUpOverMusic = 0.0;
};
MixMargins marginsOf(const std::vector<FileFigures>& figures);

} // namespace assetgen::audio
