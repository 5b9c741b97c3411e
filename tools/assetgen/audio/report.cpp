/*
 * Measures each mix file for the report. mixFiles lists paths relative to the asset folder, built
 * from the cue and track tables. measureFile finds a file's cue or track, decodes it, takes its
 * figures, and sets the heard loudness beside its target. marginsOf compares the hits and the
 * rank-up chime with the battle music.
 */
#include "tools/assetgen/audio/report.h"

#include "tools/assetgen/audio/decode.h"

#include <algorithm>

namespace assetgen::audio {

std::vector<std::string> mixFiles() {
    std::vector<std::string> files;
    for (const SoundCue& cue : soundCues()) {
        files.push_back("sounds/" + std::string(cue.file));
    }
    for (const MusicTrack& track : musicTracks()) {
        files.push_back("music/" + std::string(track.file));
    }
    return files;
}

std::optional<FileFigures> measureFile(const std::filesystem::path& assetDir, const std::string& file,
    std::string& error) {
    const bool music = file.starts_with("music/");
    // Takes the name after the first slash. A path with no slash is taken whole, because npos + 1
    // wraps to 0.
    const std::string name = file.substr(file.find('/') + 1);
    const SoundCue* cue = music ? nullptr : cueFor(name);
    const MusicTrack* track = music ? trackFor(name) : nullptr;
    if (cue == nullptr && track == nullptr) {
        error = "not a file of the mix";
        return std::nullopt;
    }
    const std::optional<Audio> audio = readAudio(assetDir / file);
    if (!audio || audio->frames() == 0) {
        error = "unable to read the audio";
        return std::nullopt;
    }
    // Music is metered with a 0.1 s hop and effects with 0.01 s, so a three-minute track needs
    // 1800 blocks rather than 18000.
    const auto loudness = measureLoudness(*audio, {false, music ? 0.1 : 0.01});
    if (!loudness) {
        error = "unable to measure the loudness";
        return std::nullopt;
    }
    FileFigures figures;
    figures.file = file;
    figures.music = music;
    figures.loudness = *loudness;
    figures.dc = dcOffset(*audio);
    // Stereo is folded to its mid, the mean of the two channels. Any other count uses only the
    // first channel.
    std::vector<float> mid = audio->channels.front();
    if (audio->channels.size() == 2) {
        for (std::size_t i = 0; i < mid.size(); ++i) {
            mid[i] = 0.5f * (mid[i] + audio->channels[1][i]);
        }
    }
    figures.speakerBand = bandShare(mid, kSpeakerBandLow, kSpeakerBandHigh);
    figures.transient = mainTransientSeconds(mid);
    if (music) {
        figures.heard = heardMusic(loudness->integrated);
        figures.target = track->integrated;
    } else {
        figures.heard = heardLoudness(mid, *cue);
        figures.target = cue->heard;
    }
    return figures;
}

// The ±200 starting values give a margin far out of range when there is no hit or no battle track.
// The rank-up figure is the last one met. Example: a hit heard at -19.5 against a track at -18 -
// 7.96 = -25.96 gives +6.46 LU.
MixMargins marginsOf(const std::vector<FileFigures>& figures) {
    double loudestBattle = -200.0;
    double quietestHit = 200.0;
    double rankUp = -200.0;
    for (const FileFigures& f : figures) {
        const std::string name = f.file.substr(f.file.find('/') + 1);
        if (f.music) {
            const MusicTrack* track = trackFor(name);
            if (track != nullptr && track->kind == MusicKind::Battle) {
                loudestBattle = std::max(loudestBattle, f.heard);
            }
        } else if (const SoundCue* cue = cueFor(name)) {
            if (cue->group == "hit") {
                quietestHit = std::min(quietestHit, f.heard);
            } else if (cue->group == "rank up") {
                rankUp = f.heard;
            }
        }
    }
    return {quietestHit - loudestBattle, rankUp - loudestBattle};
}

} // namespace assetgen::audio
