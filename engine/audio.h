#pragma once

#include "engine/sound_params.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class WorkerPool;

inline constexpr std::size_t kVoiceCount = 32;

// What one voice is doing, for diagnostics and tests.
struct VoiceInfo {
    bool used = false;          // has played at least once
    bool playing = false;       // sounding or paused
    bool paused = false;
    std::uint64_t soundIndex = 0;
    std::uint64_t startSequence = 0;
    float gain = 1.0f;          // the clamped per-play gain
    float frequencyRatio = 1.0f;
    float lowpassCutoff = 0.0f; // 0 when the voice plays unfiltered
    int mixerVolume = 0;        // 0..128 as handed to the mixer
};

// The mixer on the default playback device: a shuffled music playlist (streamed) and a bank of pre-decoded
// sound effects played on 32 voices with gain, pitch and an optional low-pass filter.
// SDL's audio subsystem must be initialised before initialize(); the object must be destroyed before
// SDL_Quit.
class Audio {
public:
    // Seeds the playlist shuffle from std::random_device.
    Audio();
    // A fixed shuffle seed, for tests.
    explicit Audio(std::uint32_t playlistSeed);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the mixer; false (after logging why) means the game cannot run. With workers, sound effects asked
    // for ahead (prefetchSounds) are decoded on them.
    bool initialize(WorkerPool* workers = nullptr);

    bool setMusicPlaylist(const std::vector<std::string>& paths, bool startNow);
    bool playNextMusic();
    bool restartMusic();
    void stopMusic();
    void setMusicPaused(bool paused);
    bool musicPaused() const;
    bool musicIsPlaying() const;
    std::optional<std::uint64_t> currentMusic() const;
    // Once per frame: starts the next track when the current one has ended.
    void updatePlaylist();
    void setMusicGain(float gain);

    // Starts decoding these sound files on the workers for loadSound to pick up.
    void prefetchSounds(const std::vector<std::string>& paths);
    // Forgets the prefetched sounds nobody has taken (a load that stopped early); no decoding outlives it.
    void dropPrefetchedSounds();
    // The paths are the variants of one sound; returns the sound's index in the bank.
    std::optional<std::uint64_t> loadSound(const std::vector<std::string>& paths);
    bool playSound(std::uint64_t sound, std::uint64_t variant, const SoundParams& params);
    void setEffectsGain(float gain);
    void setEffectsPaused(bool paused);
    bool effectsPaused() const;
    void stopAllSounds();
    std::uint64_t activeSoundCount() const;

    float effectsGain() const;
    float musicGain() const;
    std::size_t soundCount() const;
    std::size_t musicCount() const;
    // How many tracks the music player has started since construction, for diagnostics and tests: a track
    // that continues is not counted again, a restart is.
    std::uint64_t musicStarts() const;
    VoiceInfo voiceInfo(std::size_t voice) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
