#include "tools/assetgen/audio/listening.h"

#include <cmath>

namespace assetgen::audio {

// The battle music is heard at -18 - 8 = -26 LUFS. Sword hits, heard most, stand 6.5 LU above it; the rank-up
// chime a little above the hits; thunder (a wave begins) and the dragons' announcements on top; the many
// projectiles and spells below the hits so they do not bury them.
const std::vector<SoundCue>& soundCues() {
    static const std::vector<SoundCue> cues = {
        {"Sword/Sword1.wav", "hit", 0.22f, 3400.0f, true, -19.5},
        {"Sword/Sword2.wav", "hit", 0.22f, 3400.0f, true, -19.5},
        {"Sword/Sword3.wav", "hit", 0.22f, 3400.0f, true, -19.5},
        {"LevelUp.wav", "rank up", 0.28f, 2200.0f, false, -18.5},
        {"Thunder.wav", "thunder", 0.65f, 0.0f, false, -17.5},
        {"Dragon/Roar1.wav", "dragon", 0.6f, 0.0f, false, -18.0},
        {"Dragon/Roar2.wav", "dragon", 0.6f, 0.0f, false, -18.0},
        {"Dragon/Roar3.wav", "dragon", 0.6f, 0.0f, false, -18.0},
        {"Dragon/Roar4.wav", "dragon", 0.6f, 0.0f, false, -18.0},
        {"Projectiles/Axe.wav", "axe", 0.46f, 0.0f, false, -22.0},
        {"Projectiles/Catapult.wav", "catapult", 0.5f, 0.0f, true, -21.0},
        {"Projectiles/DeathCoil.wav", "death coil", 0.25f, 2800.0f, false, -23.0},
        {"Explode.wav", "explosion", 0.45f, 0.0f, true, -19.0},
        {"BowShot.wav", "bow", 0.32f, 3600.0f, true, -23.0},
        {"RaiseDead.wav", "raise dead", 0.38f, 3400.0f, false, -21.0},
        {"Runes.wav", "runes", 0.34f, 3200.0f, false, -21.5},
    };
    return cues;
}

const std::vector<MusicTrack>& musicTracks() {
    static const std::vector<MusicTrack> tracks = {
        {"01 - Briefing.mp3", MusicKind::Menu, -20.0},
        {"02 - Battle 01.mp3", MusicKind::Battle, -18.0},
        {"03 - Battle 02.mp3", MusicKind::Battle, -18.0},
        {"04 - Battle 03.mp3", MusicKind::Battle, -18.0},
        {"05 - Battle 04.mp3", MusicKind::Battle, -18.0},
        {"07 - Battle [Last Stand].mp3", MusicKind::Battle, -18.0},
        {"08 - Victory.mp3", MusicKind::Victory, -19.0},
        {"09 - Defeat.mp3", MusicKind::Defeat, -20.0},
    };
    return tracks;
}

const SoundCue* cueFor(std::string_view file) {
    for (const SoundCue& cue : soundCues()) {
        if (cue.file == file) {
            return &cue;
        }
    }
    return nullptr;
}

const MusicTrack* trackFor(std::string_view file) {
    for (const MusicTrack& track : musicTracks()) {
        if (track.file == file) {
            return &track;
        }
    }
    return nullptr;
}

std::vector<float> asHeard(const std::vector<float>& mono, const SoundCue& cue) {
    std::vector<float> out(mono.size());
    const float gain = kDefaultEffectsGain * cue.gain;
    // The engine's filter: y = m + (x - m) a, a = 1 - exp(-2 pi cutoff / rate).
    const float a = cue.lowPass > 0.0f
        ? 1.0f - std::exp(-2.0f * static_cast<float>(M_PI) * cue.lowPass / static_cast<float>(kSampleRate))
        : 1.0f;
    float memory = 0.0f;
    for (std::size_t i = 0; i < mono.size(); ++i) {
        memory += (mono[i] - memory) * a;
        out[i] = memory * gain;
    }
    return out;
}

double heardLoudness(const std::vector<float>& mono, const SoundCue& cue) {
    const auto loudness = measureLoudness(Audio{{asHeard(mono, cue)}}, {true, 0.01});
    return loudness ? loudness->momentaryMax : -70.0;
}

double heardMusic(double integrated) { return integrated + decibels(kDefaultMusicGain); }

} // namespace assetgen::audio
