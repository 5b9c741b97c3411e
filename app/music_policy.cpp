/*
 * Picks the music kind, loads its tracks into the audio engine's playlist, and drives the fade
 * after a battle from real frame time. playMusic switches kinds and clears any fade, and
 * startMusicFade begins one. updateMusic must run every frame to advance the fade, push the
 * current gain and let the playlist move on.
 */
#include "app/music_policy.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/settings_store.h"
#include "engine/audio.h"

namespace brimvale {

std::vector<std::string> musicTracks(MusicKind kind) {
    switch (kind) {
    case MusicKind::Menu: return {"music/01 - Briefing.mp3"};
    case MusicKind::Battle:
        // There is no track 06.
        return {"music/02 - Battle 01.mp3", "music/03 - Battle 02.mp3", "music/04 - Battle 03.mp3",
                "music/05 - Battle 04.mp3", "music/07 - Battle [Last Stand].mp3"};
    case MusicKind::Victory: return {"music/08 - Victory.mp3"};
    case MusicKind::Defeat: return {"music/09 - Defeat.mp3"};
    case MusicKind::None: break;
    }
    return {};
}

MusicPolicy::MusicPolicy(engine::Audio& audioEngine, const SettingsStore& store, AssetPath resolve)
    : audio(audioEngine), settings(store), assetPath(std::move(resolve)) {}

float MusicPolicy::musicGain() const {
    const SettingsSnapshot snapshot = settings.snapshot();
    // The two volumes are scaled so that 100 and 100 give a gain of 1; music at 80 with master at
    // 50 gives 0.4.
    const float base = static_cast<float>(snapshot.musicVolume * snapshot.masterVolume) / 10000.0f;
    switch (fade) {
    // The fade is linear: four seconds into the ten-second fade leaves 60% of the base gain.
    case MusicFade::FadingOut: return base * (1.0f - elapsed / kMusicFadeSeconds);
    case MusicFade::Faded: return 0.0f;
    case MusicFade::None: break;
    }
    return base;
}

bool MusicPolicy::playMusic(MusicKind wanted, bool restart) {
    if (wanted != kind || restart) {
        audio.stopMusic();
    }
    fade = MusicFade::None;
    audio.setMusicGain(musicGain());
    if (wanted != kind) {
        std::vector<std::string> paths;
        for (const std::string& track : musicTracks(wanted)) {
            paths.push_back(assetPath(track));
        }
        if (!audio.setMusicPlaylist(paths, false)) {
            return false;
        }
        // The kind is stored only after the playlist loads, so a failed load keeps the old kind,
        // and a later call with the same kind tries loading again.
        kind = wanted;
        return audio.restartMusic();
    }
    if (!restart) {
        audio.setMusicPaused(false);
        return true;
    }
    return audio.restartMusic();
}

void MusicPolicy::startMusicFade() {
    fade = MusicFade::FadingOut;
    elapsed = 0.0f;
}

void MusicPolicy::updateMusic(float rawDelta) {
    // A delta that is not finite, or is zero or negative, leaves the fade where it is; elapsed is
    // clamped at the fade length.
    if (std::isfinite(rawDelta) && rawDelta > 0.0f && fade == MusicFade::FadingOut) {
        elapsed = std::min(elapsed + rawDelta, kMusicFadeSeconds);
        if (elapsed >= kMusicFadeSeconds) {
            fade = MusicFade::Faded;
        }
    }
    audio.setMusicGain(musicGain());
    if (fade == MusicFade::Faded) {
        audio.stopMusic();
    }
    // A battle track that ends during the fade is not followed by another.
    if (fade == MusicFade::FadingOut && !audio.musicIsPlaying()) {
        audio.stopMusic();
    }
    audio.updatePlaylist();
}

void MusicPolicy::resumeMusic() {
    audio.setMusicPaused(false);
}

}  // namespace brimvale
