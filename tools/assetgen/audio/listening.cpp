#include "tools/assetgen/audio/listening.h"

#include <array>
#include <cmath>

#include "battle/view/sound_groups.h"

namespace assetgen::audio {

namespace {

// What the mix asks of each sound group beyond the game's own gain and low-pass for it.
struct GroupTarget {
    brimvale::SoundGroup group;
    std::string_view name;
    bool impact;
    double heard;
};

// The battle music is heard at -18 - 8 = -26 LUFS. Sword hits, heard most, stand 6.5 LU above it; the rank-up
// chime a little above the hits; thunder (a wave begins) and the dragons' announcements on top; the many
// projectiles and spells below the hits so they do not bury them.
constexpr std::array<GroupTarget, brimvale::kSoundGroupCount> kGroupTargets{{
    {brimvale::SoundGroup::Hit, "hit", true, -19.5},
    {brimvale::SoundGroup::RankUp, "rank up", false, -18.5},
    {brimvale::SoundGroup::Thunder, "thunder", false, -17.5},
    {brimvale::SoundGroup::Dragon, "dragon", false, -18.0},
    {brimvale::SoundGroup::Axe, "axe", false, -22.0},
    {brimvale::SoundGroup::Catapult, "catapult", true, -21.0},
    {brimvale::SoundGroup::DeathCoil, "death coil", false, -23.0},
    {brimvale::SoundGroup::Explosion, "explosion", true, -19.0},
    {brimvale::SoundGroup::Bow, "bow", true, -23.0},
    {brimvale::SoundGroup::RaiseDead, "raise dead", false, -21.0},
    {brimvale::SoundGroup::Runes, "runes", false, -21.5},
}};

} // namespace

// Every file of the game's sound groups, in bank order, with its group's gain and low-pass as the game plays it.
const std::vector<SoundCue>& soundCues() {
    static const std::vector<SoundCue> cues = [] {
        std::vector<SoundCue> list;
        for (const GroupTarget& target : kGroupTargets) {
            const brimvale::SoundGroupTable& table = brimvale::soundGroup(target.group);
            for (const std::string_view file : brimvale::soundGroupFiles(target.group)) {
                list.push_back({file, target.name, table.gain, table.lowpass, target.impact, target.heard});
            }
        }
        return list;
    }();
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
