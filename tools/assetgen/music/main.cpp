// assetgen-music OUTPUT_DIR [--soundfont FILE] [--only TEXT]: composes every music track, plays it through a
// General MIDI SoundFont and writes it as MP3 into OUTPUT_DIR/music.
#include "tools/assetgen/music/mp3_file.h"
#include "tools/assetgen/music/synth_render.h"
#include "tools/assetgen/music/tracks.h"

#include <fluidsynth.h>

#include <atomic>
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
            std::printf("assetgen-music: %s, %d bars, %.1f s\n", score.file.c_str(), score.bars,
                static_cast<double>(audio->left.size()) / kSampleRate);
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
