// assetgen-audio-report ASSET_DIR: prints the mix figures of every sound and music file of the asset folder:
// loudness, true peak, DC offset, the share of energy small speakers carry, the main transient, and the
// loudness as a player hears it at the default gains against its target.
#include "tools/assetgen/audio/report.h"

#include <cmath>
#include <cstdio>

int main(int argc, char** argv) {
    using namespace assetgen::audio;
    if (argc < 2) {
        std::fprintf(stderr, "usage: assetgen-audio-report ASSET_DIR\n");
        return 1;
    }
    std::printf("%-34s %7s %7s %7s %8s %6s %7s %7s %7s\n", "file", "I", "Mmax", "TP", "DC", "band%", "onset",
        "heard", "target");
    std::vector<FileFigures> all;
    bool ok = true;
    for (const std::string& file : mixFiles()) {
        std::string error;
        const auto figures = measureFile(argv[1], file, error);
        if (!figures) {
            std::fprintf(stderr, "assetgen-audio-report: %s: %s\n", file.c_str(), error.c_str());
            ok = false;
            continue;
        }
        const FileFigures& f = *figures;
        std::printf("%-34s %7.1f %7.1f %7.2f %8.5f %6.1f %7.0f %7.1f %7.1f\n", f.file.c_str(), f.loudness.integrated,
            f.loudness.momentaryMax, f.loudness.truePeak, f.dc, 100.0 * f.speakerBand, 1000.0 * f.transient, f.heard,
            f.target);
        all.push_back(f);
    }
    const MixMargins margins = marginsOf(all);
    std::printf("I, Mmax: LUFS of the file; TP: dBTP; band%%: energy between 300 Hz and 5 kHz; onset: ms to the strongest onset;\n"
                "heard: as played at the default gains (effects: loudest 400 ms on both speakers; music: integrated)\n");
    std::printf("quietest sword hit over the loudest battle track: %+.1f LU (at least %+.1f)\n", margins.hitOverMusic,
        kHitOverMusic);
    std::printf("rank-up chime over the loudest battle track: %+.1f LU\n", margins.rankUpOverMusic);
    return ok ? 0 : 1;
}
