// assetgen-sounds OUTPUT_DIR: synthesises every battle sound effect into OUTPUT_DIR/sounds.
#include "tools/assetgen/sounds/effects.h"
#include "tools/assetgen/sounds/wav_file.h"

#include <cstdio>
#include <filesystem>

namespace {

using namespace assetgen::sounds;

struct Effect {
    const char* path;
    Signal (*make)();
};

// The files of the sound bank, group by group, with the variants of a group in their order.
const Effect kEffects[] = {
    {"Sword/Sword1.wav", swordClang},
    {"Sword/Sword2.wav", swordSlash},
    {"Sword/Sword3.wav", swordChop},
    {"LevelUp.wav", rankUpChime},
    {"Thunder.wav", thunder},
    {"Dragon/Roar1.wav", dragonRoar},
    {"Dragon/Roar2.wav", dragonGrowl},
    {"Dragon/Roar3.wav", dragonScreech},
    {"Dragon/Roar4.wav", dragonSnarl},
    {"Projectiles/Axe.wav", axeThrow},
    {"Projectiles/Catapult.wav", catapultLaunch},
    {"Projectiles/DeathCoil.wav", deathCoil},
    {"Explode.wav", explosion},
    {"BowShot.wav", bowShot},
    {"RaiseDead.wav", raiseDead},
    {"Runes.wav", runes},
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: assetgen-sounds OUTPUT_DIR\n");
        return 1;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "sounds";
    bool ok = true;
    for (const Effect& effect : kEffects) {
        const assetgen::audio::SoundCue* cue = assetgen::audio::cueFor(effect.path);
        Signal signal = effect.make();
        if (cue == nullptr || !finish(signal, *cue)) {
            std::fprintf(stderr, "assetgen-sounds: unable to level '%s' to its loudness\n", effect.path);
            ok = false;
        }
        if (!writeWav(folder / effect.path, signal)) {
            std::fprintf(stderr, "assetgen-sounds: unable to write '%s'\n", (folder / effect.path).c_str());
            ok = false;
        }
    }
    std::printf("assetgen-sounds: %zu sounds\n", std::size(kEffects));
    return ok ? 0 : 1;
}
