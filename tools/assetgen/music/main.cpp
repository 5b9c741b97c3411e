// assetgen-music OUTPUT_DIR [--soundfont FILE] [--only TEXT]: composes every music track, plays it through a
// General MIDI SoundFont and writes it as MP3 into OUTPUT_DIR/music.
#include "tools/assetgen/music/mp3_file.h"
#include "tools/assetgen/music/synth_render.h"
#include "tools/assetgen/music/tracks.h"

#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#ifndef BRIMVALE_SOUNDFONT_PATH
#define BRIMVALE_SOUNDFONT_PATH "/usr/share/sounds/sf2/FluidR3_GM.sf2"
#endif

namespace {

// How smoothly a looping track comes round: the jump from its last sample to its first, against the largest
// jump between neighbouring samples anywhere inside it.
struct Seam {
    float step = 0.0f;
    float largestInside = 0.0f;
    float first = 0.0f;
};

Seam loopSeam(const assetgen::music::StereoAudio& audio) {
    Seam seam;
    const std::size_t n = audio.left.size();
    if (n < 2) {
        return seam;
    }
    for (const std::vector<float>* channel : {&audio.left, &audio.right}) {
        const std::vector<float>& s = *channel;
        seam.step = std::max(seam.step, std::fabs(s[0] - s[n - 1]));
        seam.first = std::max(seam.first, std::fabs(s[0]));
        for (std::size_t i = 1; i < n; ++i) {
            seam.largestInside = std::max(seam.largestInside, std::fabs(s[i] - s[i - 1]));
        }
    }
    return seam;
}

} // namespace

int main(int argc, char** argv) {
    using namespace assetgen::music;
    if (argc < 2) {
        std::fprintf(stderr, "usage: assetgen-music OUTPUT_DIR [--soundfont FILE] [--only TEXT]\n");
        return 1;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "music";
    std::string soundFont = BRIMVALE_SOUNDFONT_PATH;
    std::string only;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--soundfont") {
            soundFont = argv[i + 1];
        } else if (option == "--only") {
            only = argv[i + 1];
        }
    }
    // FluidSynth's own chatter (missing optional instruments, driver notes) is not ours to print.
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);

    const auto start = std::chrono::steady_clock::now();
    std::vector<Score> tracks;
    bool ok = true;
    for (Score& score : allTracks()) {
        for (const std::string& problem : score.problems) {
            std::fprintf(stderr, "assetgen-music: %s\n", problem.c_str());
            ok = false;
        }
        if (only.empty() || score.file.find(only) != std::string::npos) {
            tracks.push_back(std::move(score));
        }
    }
    if (!ok) {
        return 1;
    }
    // Each worker renders whole tracks with a synthesiser of its own, so the result does not depend on which
    // worker takes which track.
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex printing;
    auto worker = [&] {
        for (std::size_t i = next++; i < tracks.size(); i = next++) {
            const Score& score = tracks[i];
            std::string error;
            const std::optional<StereoAudio> audio = renderScore(score, soundFont, error);
            if (!audio || !writeMp3(folder / score.file, *audio, error)) {
                const std::lock_guard<std::mutex> lock(printing);
                std::fprintf(stderr, "assetgen-music: %s: %s\n", score.file.c_str(), error.c_str());
                failed = true;
                continue;
            }
            const std::lock_guard<std::mutex> lock(printing);
            std::printf("assetgen-music: %s, %d bars, %.1f s", score.file.c_str(), score.bars,
                static_cast<double>(audio->left.size()) / kSampleRate);
            if (score.loops) {
                const Seam seam = loopSeam(*audio);
                std::printf(", loop seam step %.4f (largest step inside %.4f), first sample %.4f", seam.step,
                    seam.largestInside, seam.first);
            }
            std::printf("\n");
        }
    };
    std::vector<std::thread> workers;
    const unsigned count = std::max(1u, std::min(2u, std::thread::hardware_concurrency()));
    for (unsigned i = 0; i < count; ++i) {
        workers.emplace_back(worker);
    }
    for (std::thread& t : workers) {
        t.join();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen-music: %zu tracks in %.1f s\n", tracks.size(), seconds);
    return failed ? 1 : 0;
}
