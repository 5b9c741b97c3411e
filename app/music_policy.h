#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Audio;
}

namespace brimvale {

class SettingsStore;

// What music the game plays; the audio engine holds the files of one kind at a time.
enum class MusicKind : std::int32_t { None = 0, Menu = 1, Battle = 2, Victory = 3, Defeat = 4 };

// The fade of the battle music once a battle is decided.
enum class MusicFade : std::int32_t { None = 0, FadingOut = 1, Faded = 2 };

inline constexpr float kMusicFadeSeconds = 10.0f;

// The files of a kind relative to the asset folder, in playlist order; none for MusicKind::None.
std::vector<std::string> musicTracks(MusicKind kind);

// The choice of music, its gain and the fade, over the audio engine's playlist player: a briefing track in
// the menus, the shuffled battle tracks while a battle is on, a victory or defeat track on the result
// screens, and a fade to silence over ten seconds of real time once a battle is decided.
class MusicPolicy {
public:
    // Relative asset name to the path the audio engine opens.
    using AssetPath = std::function<std::string(std::string_view)>;

    MusicPolicy(engine::Audio& audio, const SettingsStore& settings, AssetPath assetPath);

    // Switches to a kind (loading its files when the kind changes) and ends any fade. A kind already playing
    // simply continues (un-paused) unless `restart` asks for a fresh shuffle from the start. False when the
    // files cannot be loaded (the engine has logged which) or the playlist cannot start.
    bool playMusic(MusicKind kind, bool restart);
    void startMusicFade();
    // Once per frame with the frame's real time, not the capped battle step.
    void updateMusic(float rawDelta);
    // Music volume times master volume, times what is left of a fade.
    float musicGain() const;
    // The battle music goes on under the pause menus.
    void resumeMusic();

    MusicKind currentKind() const { return kind; }
    MusicFade fadePhase() const { return fade; }
    float fadeElapsed() const { return elapsed; }

private:
    engine::Audio& audio;
    const SettingsStore& settings;
    AssetPath assetPath;
    MusicKind kind = MusicKind::None;
    MusicFade fade = MusicFade::None;
    float elapsed = 0.0f;
};

}  // namespace brimvale
