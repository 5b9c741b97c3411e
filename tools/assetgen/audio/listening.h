#pragma once

// What a player hears: every sound file with the gain and low-pass its battle cue plays it with, the music
// tracks with their kinds, the default settings' gains, and the loudness each file is made for. The sound
// generator levels each effect to its target as heard, the music generator each track to its own, and the
// audio report and tests hold them there.
#include "tools/assetgen/audio/loudness.h"

#include <string_view>
#include <vector>

namespace assetgen::audio {

// The default settings: effects 80 %, music 40 %, master 100 %; the engine multiplies them in linearly.
inline constexpr float kDefaultEffectsGain = 0.8f;
inline constexpr float kDefaultMusicGain = 0.4f;

// True peak allowed in any file, dBTP.
inline constexpr double kTruePeakCeiling = -1.0;
// Largest DC offset allowed in any file.
inline constexpr double kDcLimit = 0.001;
// How far an effect's or a track's loudness may stray from its target, LU.
inline constexpr double kLoudnessTolerance = 1.0;
// The band that carries on small speakers, and the least share of an effect's energy it must hold.
inline constexpr double kSpeakerBandLow = 300.0;
inline constexpr double kSpeakerBandHigh = 5000.0;
inline constexpr double kSpeakerBandShare = 0.25;
// An impact's main transient comes within this many seconds of the start.
inline constexpr double kImpactWithin = 0.030;
// A sword hit stands at least this far above the battle music, as heard.
inline constexpr double kHitOverMusic = 6.0;

struct SoundCue {
    std::string_view file;  // under the sounds folder
    std::string_view group; // the sound group of the battle's cue table
    float gain;             // the cue's own gain
    float lowPass;          // the cue's low-pass cutoff in Hz, 0 for none
    bool impact;            // a blow that must land at once
    double heard;           // target: the loudest 400 ms as heard at the default gains, LUFS
};

enum class MusicKind { Menu, Battle, Victory, Defeat };

struct MusicTrack {
    std::string_view file; // under the music folder
    MusicKind kind;
    double integrated;     // target integrated loudness of the file, LUFS
};

const std::vector<SoundCue>& soundCues();
const std::vector<MusicTrack>& musicTracks();
const SoundCue* cueFor(std::string_view file);
const MusicTrack* trackFor(std::string_view file);

// The effect as the speakers give it: the engine's one-pole low-pass at the cue's cutoff, the cue's gain and
// the effects gain.
std::vector<float> asHeard(const std::vector<float>& mono, const SoundCue& cue);

// The loudest 400 ms of the mono effect as heard, played on both speakers.
double heardLoudness(const std::vector<float>& mono, const SoundCue& cue);

// A track's integrated loudness as heard at the default music gain.
double heardMusic(double integrated);

} // namespace assetgen::audio
