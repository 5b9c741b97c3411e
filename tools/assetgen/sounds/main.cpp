// assetgen-sounds OUTPUT_DIR: synthesises every battle sound effect into OUTPUT_DIR/sounds.
#include "battle/view/sound_groups.h"
#include "tools/assetgen/sounds/effects.h"
#include "tools/assetgen/sounds/wav_file.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using namespace assetgen::sounds;

using brimvale::SoundGroup;

// How each of a sound group's variants is made, in the order of the game's files for the group.
struct GroupSynthesis {
    SoundGroup group;
    // Slots left unlisted in the brace initialiser are value-initialised to null pointers. The
    // loop treats a null slot as a file with no synthesiser.
    std::array<Signal (*)(), 4> variants;
};

// The order of the functions in each row must follow the order in which soundGroupFiles lists the
// group's files, since they are matched by index.
const GroupSynthesis kSyntheses[] = {
    {SoundGroup::Hit, {swordClang, swordSlash, swordChop}},
    {SoundGroup::RankUp, {rankUpChime}},
    {SoundGroup::Thunder, {thunder}},
    {SoundGroup::Dragon, {dragonRoar, dragonGrowl, dragonScreech, dragonSnarl}},
    {SoundGroup::Axe, {axeThrow}},
    {SoundGroup::Catapult, {catapultLaunch}},
    {SoundGroup::DeathCoil, {deathCoil}},
    {SoundGroup::Explosion, {explosion}},
    {SoundGroup::Bow, {bowShot}},
    {SoundGroup::RaiseDead, {raiseDead}},
    {SoundGroup::Runes, {runes}},
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: assetgen-sounds OUTPUT_DIR\n");
        return 1;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "sounds";
    bool ok = true;
    std::size_t written = 0;
    for (const GroupSynthesis& synthesis : kSyntheses) {
        // The game's file list, not this table, decides how many variants each group gets.
        const auto files = brimvale::soundGroupFiles(synthesis.group);
        for (std::size_t variant = 0; variant < files.size(); ++variant) {
            const std::string file(files[variant]);
            const assetgen::audio::SoundCue* cue = assetgen::audio::cueFor(file);
            // This slot is null when a group has more files than synthesisers listed. That file is
            // reported and skipped.
            Signal (*const make)() = synthesis.variants[variant];
            if (make == nullptr) {
                std::fprintf(stderr, "assetgen-sounds: nothing makes '%s'\n", file.c_str());
                ok = false;
                continue;
            }
            Signal signal = make();
            // The short-circuit means finish is never reached with a null cue. A failure here is
            // reported, but the unlevelled signal is still written.
            if (cue == nullptr || !finish(signal, *cue)) {
                std::fprintf(stderr, "assetgen-sounds: unable to level '%s' to its loudness\n", file.c_str());
                ok = false;
            }
            if (!writeWav(folder / file, signal)) {
                std::fprintf(stderr, "assetgen-sounds: unable to write '%s'\n", (folder / file).c_str());
                ok = false;
            }
            // The count includes every variant that was made, whether or not it was written
            // successfully.
            ++written;
        }
    }
    std::printf("assetgen-sounds: %zu sounds\n", written);
    // Every group is attempted before the exit status is decided. Any single failure gives status
    // 1.
    return ok ? 0 : 1;
}
