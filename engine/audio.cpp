/*
 * Plays music through SDL_mixer's music stream and sound effects through a fixed set of voices,
 * one per mixer channel. initialize must succeed first: it opens a 48 kHz stereo float device,
 * copies the actual spec into each voice and allocates the channels. Sounds are decoded into
 * chunks, possibly on worker threads through the prefetch cache, and loadSound returns their
 * index. playSound picks a free or the oldest voice, registers its effect callback and plays a
 * silent chunk that the callback overwrites with resampled, filtered audio. updatePlaylist starts
 * the next shuffled track once the current one ends.
 */
#include "engine/audio.h"

#include "engine/file_prefetch.h"
#include "engine/music_playlist.h"
#include "engine/voice_mixing.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace engine {
namespace {

constexpr int kSampleRate = 48000;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr float kInitialMusicGain = 0.35f;
constexpr float kMinFrequencyRatio = 0.01f;
constexpr float kMaxFrequencyRatio = 100.0f;
constexpr float kMinCutoff = 80.0f;
constexpr float kMaxCutoff = 20000.0f;
constexpr std::size_t kMaxSilenceFrames = 2 * kSampleRate;

int mixerVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// SDL_mixer counts paused channels as playing.
bool channelBusy(int channel) { return Mix_Playing(channel) != 0; }
// Reports paused only when the channel also counts as playing, so a halted channel never reports
// paused.
bool channelPaused(int channel) { return Mix_Playing(channel) != 0 && Mix_Paused(channel) != 0; }

// One voice is one mixer channel. The channel plays a silent chunk as long as the pitched sound; the voice's
// effect callback writes the resampled, filtered sound over it on the mixer thread.
struct Voice {
    // Shared with the mixer thread. The main thread writes these only while the channel is halted and its
    // effect unregistered, and registers the effect again only after they are written.
    const float* source = nullptr;
    // ratio is source frames per output frame, which is why pitchedFrames in playSound divides by
    // it; position is the fractional read point in source.
    std::size_t sourceFrames = 0;
    double ratio = 1.0;
    double position = 0.0;
    int channels = kChannels;
    int sampleRate = kSampleRate;
    bool filtered = false;
    // Allocated on the first filtered play and kept for later plays; shutdown frees it.
    std::unique_ptr<LowPassState> lowPass;
    // The zeroed store behind silentChunk; it only grows, so the chunk's pointer stays inside it.
    std::vector<float> silence;
    Mix_Chunk silentChunk{};

    // Main thread only.
    bool used = false;
    // Set on each successful start; when every voice is busy, the voice with the smallest value is
    // taken.
    std::uint64_t startSequence = 0;
    std::uint64_t soundIndex = 0;
    float gain = 1.0f;
};

// Runs on the mixer thread for each block of the channel: the stream holds the silent chunk's
// samples, which are replaced by the resampled source and then low-passed in place if filtered.
// length is in bytes; 8192 bytes of stereo float are 2048 samples, or 1024 frames.
void SDLCALL mixVoice(int /*channel*/, void* stream, int length, void* userData) {
    auto& voice = *static_cast<Voice*>(userData);
    if (length <= 0 || voice.channels <= 0) {
        return;
    }
    auto* samples = static_cast<float*>(stream);
    const std::size_t count = static_cast<std::size_t>(length) / sizeof(float);
    const std::size_t frames = count / static_cast<std::size_t>(voice.channels);
    resampleInto(samples, frames, voice.channels, voice.source, voice.sourceFrames, voice.ratio, voice.position);
    if (voice.filtered && voice.lowPass) {
        applyLowPass(*voice.lowPass, samples, frames * static_cast<std::size_t>(voice.channels), voice.channels,
                     voice.sampleRate);
    }
}

// The variants of one loaded sound; this entry owns their chunks, and shutdown frees them.
struct SoundEntry {
    std::vector<Mix_Chunk*> variants;
};

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};

// A sound effect decoded and converted to the mixer's format, or SDL's reason why not. The mixer only reads its
// settings while converting, so this runs on any thread once the device is open.
struct DecodedSound {
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
    std::string error;
};

// SDL picks its sample converters and builds its resampling filter on the first conversion; making one here, on
// the main thread, keeps the workers that decode sounds from racing to do it.
void prepareSoundDecoding(int frequency, Uint16 format, int channels) {
    SDL_AudioCVT cvt;
    // Converts 16-bit mono at 44.1 kHz into the device's format; a return of 0 (no conversion
    // needed) or an error skips the warm-up.
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, 44100, format, static_cast<Uint8>(channels), frequency) <= 0) {
        return;
    }
    constexpr int kFrames = 64;
    // 64 frames of 16-bit mono take 128 bytes; the buffer is len times len_mult, the room
    // SDL_ConvertAudio needs to convert in place.
    cvt.len = kFrames * 2;
    std::vector<Uint8> buffer(static_cast<std::size_t>(cvt.len) * static_cast<std::size_t>(cvt.len_mult));
    cvt.buf = buffer.data();
    SDL_ConvertAudio(&cvt);
}

// The error text travels with the result, so whichever thread takes the result can log why the
// decode failed.
DecodedSound decodeSound(const std::string& path) {
    DecodedSound sound;
    sound.chunk.reset(Mix_LoadWAV(path.c_str()));
    if (sound.chunk == nullptr) {
        sound.error = SDL_GetError();
    }
    return sound;
}

} // namespace

// Holds all state behind Audio; deviceOpen guards the mixer calls, so methods called before
// initialize or after shutdown return early or fail.
struct Audio::Impl {
    explicit Impl(std::uint32_t seed) : random(seed) {}

    bool mixerInitialized = false;
    bool deviceOpen = false;
    int sampleRate = kSampleRate;
    int channels = kChannels;

    std::vector<Mix_Music*> playlist;
    std::vector<SoundEntry> sounds;
    FilePrefetch<DecodedSound> prefetchedSounds;
    // Voice i plays on mixer channel i; the array lives inside the heap-held Impl, so the &voice
    // handed to the effect callback stays put.
    std::array<Voice, kVoiceCount> voices;
    std::uint64_t voiceSequence = 0;
    bool effectsPaused = false;
    MusicPlaylistOrder order;
    std::mt19937 random;
    std::uint64_t currentMusicIndex = 0;
    std::uint64_t musicStarts = 0;
    float effectsGain = 0.8f;
    float musicGain = kInitialMusicGain;
    // musicPlaying means a track of the current playlist has been started, so currentMusicIndex is
    // valid; musicStopped means no further track should follow.
    bool musicPlaying = false;
    bool musicStopped = true;
    bool musicPaused = false;

    // True only while a track is loaded in the mixer, playing and not paused.
    bool musicTrackPlaying() const { return deviceOpen && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0; }

    void haltMusic() {
        if (deviceOpen) {
            Mix_HaltMusic();
        }
    }

    // Passes the current track to the new order only once a track of this playlist has been
    // played.
    void reshuffle() {
        order.reshuffle(playlist.size(),
                        musicPlaying ? std::optional<std::uint64_t>(currentMusicIndex) : std::nullopt, random);
    }

    void freePlaylist() {
        for (Mix_Music* music : playlist) {
            Mix_FreeMusic(music);
        }
        playlist.clear();
    }

    // Cancels prefetches first, then halts every channel and removes their effects before freeing
    // the chunks they read, then closes the device and the library. The flags make a second call
    // skip the parts already closed.
    void shutdown() {
        prefetchedSounds.cancelAll();
        if (deviceOpen) {
            Mix_HaltMusic();
            Mix_HaltChannel(-1);
            for (int channel = 0; channel < static_cast<int>(kVoiceCount); ++channel) {
                Mix_UnregisterAllEffects(channel);
            }
        }
        freePlaylist();
        for (SoundEntry& entry : sounds) {
            for (Mix_Chunk* chunk : entry.variants) {
                Mix_FreeChunk(chunk);
            }
        }
        sounds.clear();
        if (deviceOpen) {
            Mix_CloseAudio();
            deviceOpen = false;
        }
        if (mixerInitialized) {
            Mix_Quit();
            mixerInitialized = false;
        }
        for (Voice& voice : voices) {
            voice.lowPass.reset();
            voice.used = false;
        }
    }
};

// Seeds the playlist shuffle randomly; the other constructor takes a seed, which gives a
// repeatable order.
Audio::Audio() : impl_(std::make_unique<Impl>(std::random_device{}())) {}

Audio::Audio(std::uint32_t playlistSeed) : impl_(std::make_unique<Impl>(playlistSeed)) {}

Audio::~Audio() { impl_->shutdown(); }

bool Audio::initialize(WorkerPool* workers) {
    Impl& audio = *impl_;
    // Mix_Init returns the flags it managed to load, and MP3 support is required.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        SDL_Log("SDL_mixer initialization failed: %s", SDL_GetError());
        return false;
    }
    audio.mixerInitialized = true;
    // No allowed changes: SDL converts to this format, so every voice mixes 48 kHz stereo float.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_F32SYS, kChannels, kBufferFrames, nullptr, 0) != 0) {
        SDL_Log("Audio mixer creation failed: %s", SDL_GetError());
        Mix_Quit();
        audio.mixerInitialized = false;
        return false;
    }
    audio.deviceOpen = true;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Mix_QuerySpec returns 0 on failure; any sample format other than float would break the
    // reading of chunk bytes as floats in playSound and mixVoice.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_F32SYS || channels <= 0) {
        SDL_SetError("Unexpected mixer format");
        SDL_Log("Audio mixer creation failed: %s", SDL_GetError());
        audio.shutdown();
        return false;
    }
    audio.sampleRate = frequency;
    audio.channels = channels;
    if (workers != nullptr) {
        // The warm-up is only needed when worker threads will decode sounds at the same time.
        prepareSoundDecoding(frequency, format, channels);
        audio.prefetchedSounds.setWorkers(workers);
    }
    // Mix_AllocateChannels returns the count it ended with; any other count than kVoiceCount
    // breaks the mapping of voice i to channel i.
    if (Mix_AllocateChannels(static_cast<int>(kVoiceCount)) != static_cast<int>(kVoiceCount)) {
        SDL_Log("Audio track creation failed: %s", SDL_GetError());
        audio.shutdown();
        return false;
    }
    for (Voice& voice : audio.voices) {
        voice.channels = channels;
        voice.sampleRate = frequency;
    }
    audio.musicGain = kInitialMusicGain;
    Mix_VolumeMusic(mixerVolume(audio.musicGain));
    return true;
}

// Loads every path before touching the current playlist, so a failure frees what was already
// loaded and leaves the old playlist as it was. An empty list is refused.
bool Audio::setMusicPlaylist(const std::vector<std::string>& paths, bool startNow) {
    Impl& audio = *impl_;
    if (paths.empty()) {
        return false;
    }
    std::vector<Mix_Music*> loaded;
    loaded.reserve(paths.size());
    for (const std::string& path : paths) {
        Mix_Music* music = audio.deviceOpen ? Mix_LoadMUS(path.c_str()) : nullptr;
        if (music == nullptr) {
            if (!audio.deviceOpen) {
                SDL_SetError("Audio is not initialized");
            }
            SDL_Log("Unable to load music '%s': %s", path.c_str(), SDL_GetError());
            for (Mix_Music* earlier : loaded) {
                Mix_FreeMusic(earlier);
            }
            return false;
        }
        loaded.push_back(music);
    }
    // Leaves the music stopped unless startNow is set; updatePlaylist starts nothing while
    // musicStopped holds.
    audio.musicStopped = true;
    audio.musicPaused = false;
    audio.haltMusic();
    audio.freePlaylist();
    audio.playlist = std::move(loaded);
    // Cleared so that reshuffle does not pass on an index from the old playlist.
    audio.musicPlaying = false;
    audio.reshuffle();
    if (!startNow) {
        return true;
    }
    return restartMusic();
}

// Takes the next index from the shuffled order and reshuffles once the order is used up. Loop
// count 0 plays the track once, so updatePlaylist can see it end. On failure the music is marked
// stopped, which stops updatePlaylist from retrying.
bool Audio::playNextMusic() {
    Impl& audio = *impl_;
    if (audio.playlist.empty()) {
        audio.musicStopped = true;
        return false;
    }
    if (audio.order.atEnd()) {
        audio.reshuffle();
    }
    const std::uint64_t index = audio.order.take();
    if (Mix_PlayMusic(audio.playlist[index], 0) != 0) {
        SDL_Log("Unable to play music: %s", SDL_GetError());
        audio.musicStopped = true;
        return false;
    }
    audio.currentMusicIndex = index;
    audio.musicPlaying = true;
    ++audio.musicStarts;
    return true;
}

bool Audio::restartMusic() {
    Impl& audio = *impl_;
    // Halts with musicStopped set, reshuffles around the current track, then clears the flag so
    // playNextMusic starts a fresh track.
    audio.musicStopped = true;
    audio.musicPaused = false;
    audio.haltMusic();
    audio.reshuffle();
    audio.musicStopped = false;
    return playNextMusic();
}

void Audio::stopMusic() {
    impl_->musicStopped = true;
    impl_->musicPaused = false;
    impl_->haltMusic();
}

void Audio::setMusicPaused(bool paused) {
    Impl& audio = *impl_;
    // Ignored while stopped, when already in the requested state, or without a device, so
    // musicPaused changes only when the mixer was actually told.
    if (audio.musicStopped || audio.musicPaused == paused || !audio.deviceOpen) {
        return;
    }
    if (paused) {
        Mix_PauseMusic();
    } else {
        Mix_ResumeMusic();
    }
    audio.musicPaused = paused;
}

bool Audio::musicPaused() const { return impl_->musicPaused; }

bool Audio::musicIsPlaying() const {
    return !impl_->musicStopped && !impl_->musicPaused && impl_->musicTrackPlaying();
}

std::optional<std::uint64_t> Audio::currentMusic() const {
    if (!impl_->musicPlaying) {
        return std::nullopt;
    }
    return impl_->currentMusicIndex;
}

// Polled by the caller: when music should be running but the mixer has no audible track, the
// finished track is followed by the next one.
void Audio::updatePlaylist() {
    Impl& audio = *impl_;
    if (!audio.musicStopped && !audio.musicPaused && !audio.playlist.empty() && !audio.musicTrackPlaying()) {
        playNextMusic();
    }
}

void Audio::setMusicGain(float gain) {
    // NaN is dropped rather than clamped, because std::clamp passes NaN through unchanged.
    if (std::isnan(gain)) {
        return;
    }
    impl_->musicGain = std::clamp(gain, 0.0f, 1.0f);
    if (impl_->deviceOpen) {
        Mix_VolumeMusic(mixerVolume(impl_->musicGain));
    }
}

// Starts background decodes that a later loadSound of the same path can take. Before the device is
// open it does nothing, since decoding converts to the device's format.
void Audio::prefetchSounds(const std::vector<std::string>& paths) {
    Impl& audio = *impl_;
    if (!audio.deviceOpen) {
        return;
    }
    for (const std::string& path : paths) {
        audio.prefetchedSounds.prefetch(path, decodeSound);
    }
}

void Audio::dropPrefetchedSounds() {
    impl_->prefetchedSounds.cancelAll();
}

// Each path becomes one variant, and either all of them decode or none is kept. Returns the new
// sound's index: 0 for the first sound loaded, 1 for the next.
std::optional<std::uint64_t> Audio::loadSound(const std::vector<std::string>& paths) {
    Impl& audio = *impl_;
    if (paths.empty()) {
        return std::nullopt;
    }
    SoundEntry entry;
    entry.variants.reserve(paths.size());
    for (const std::string& path : paths) {
        DecodedSound sound;
        if (audio.deviceOpen) {
            sound = audio.prefetchedSounds.take(path, decodeSound);
        } else {
            sound.error = "Audio is not initialized";
        }
        if (sound.chunk == nullptr) {
            SDL_Log("Unable to load sound effect '%s': %s", path.c_str(), sound.error.c_str());
            for (Mix_Chunk* earlier : entry.variants) {
                Mix_FreeChunk(earlier);
            }
            return std::nullopt;
        }
        // Ownership moves from the unique_ptr into the entry; shutdown frees the chunk.
        entry.variants.push_back(sound.chunk.release());
    }
    audio.sounds.push_back(std::move(entry));
    return audio.sounds.size() - 1;
}

bool Audio::playSound(std::uint64_t sound, std::uint64_t variant, const SoundParams& params) {
    Impl& audio = *impl_;
    // Refuses while effects are paused, without a device, for an unknown sound or variant, and for
    // any non-finite parameter.
    if (audio.effectsPaused || !audio.deviceOpen || sound >= audio.sounds.size() ||
        variant >= audio.sounds[sound].variants.size() || !std::isfinite(params.gain) ||
        !std::isfinite(params.frequencyRatio) || !std::isfinite(params.lowpassCutoff)) {
        return false;
    }

    // With a cap, counts the voices still busy with this sound; with maxInstances 2, two busy
    // voices cause a third play to be refused.
    if (params.maxInstances > 0) {
        std::uint64_t instances = 0;
        for (std::size_t i = 0; i < kVoiceCount; ++i) {
            const Voice& voice = audio.voices[i];
            if (voice.used && voice.soundIndex == sound && channelBusy(static_cast<int>(i))) {
                ++instances;
            }
        }
        if (instances >= params.maxInstances) {
            return false;
        }
    }

    // Takes the first voice that was never used or whose channel has finished.
    std::size_t chosen = kVoiceCount;
    for (std::size_t i = 0; i < kVoiceCount; ++i) {
        if (!audio.voices[i].used || !channelBusy(static_cast<int>(i))) {
            chosen = i;
            break;
        }
    }
    // When every voice is busy, a capped sound gives up, and any other sound takes the voice
    // started longest ago (smallest startSequence).
    if (chosen == kVoiceCount) {
        if (params.maxInstances > 0) {
            return false;
        }
        chosen = 0;
        for (std::size_t i = 1; i < kVoiceCount; ++i) {
            if (audio.voices[i].startSequence < audio.voices[chosen].startSequence) {
                chosen = i;
            }
        }
    }

    Voice& voice = audio.voices[chosen];
    const int channel = static_cast<int>(chosen);
    voice.used = true;
    // Both calls take the mixer lock: once they return, the mixer thread no longer runs this voice's callback.
    Mix_HaltChannel(channel);
    Mix_UnregisterAllEffects(channel);

    const Mix_Chunk* variantChunk = audio.sounds[sound].variants[variant];
    // The clamp to 0.01..100 bounds the silent chunk's length: at 0.01 a sound lasts 100 times
    // longer.
    const float ratio = std::clamp(params.frequencyRatio, kMinFrequencyRatio, kMaxFrequencyRatio);
    const std::size_t frameBytes = sizeof(float) * static_cast<std::size_t>(voice.channels);
    voice.source = reinterpret_cast<const float*>(variantChunk->abuf);
    // alen is in bytes, and a stereo float frame takes 8 of them.
    voice.sourceFrames = variantChunk->alen / frameBytes;
    voice.ratio = ratio;
    voice.position = 0.0;
    voice.filtered = params.lowpassCutoff > 0.0f;
    if (voice.filtered) {
        if (!voice.lowPass) {
            voice.lowPass = std::make_unique<LowPassState>();
        }
        voice.lowPass->cutoff = std::clamp(params.lowpassCutoff, kMinCutoff, kMaxCutoff);
        // Zeroed so the filter does not start from the previous sound's last samples.
        voice.lowPass->memory.fill(0.0f);
    }
    // The number of output frames the pitched sound lasts, at least 1; for example, 48000 source
    // frames at ratio 0.5 give 96000.
    const auto pitchedFrames = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::ceil(static_cast<double>(voice.sourceFrames) / ratio)));
    // A long pitched play (a slowed-down sound) repeats a shorter silent block instead of allocating all of
    // its length: the repeats times the block cover the pitched length to within one frame per repeat.
    const std::size_t repeats = (pitchedFrames + kMaxSilenceFrames - 1) / kMaxSilenceFrames;
    // With pitchedFrames 250000 and kMaxSilenceFrames 96000 there are 3 repeats of 83334 frames,
    // 250002 in all; a sound no longer than 96000 frames gets 1 repeat of exactly its length.
    const std::size_t blockFrames = (pitchedFrames + repeats - 1) / repeats;
    const std::size_t samples = blockFrames * static_cast<std::size_t>(voice.channels);
    // assign refills the whole buffer with zeros whenever it has to grow.
    if (voice.silence.size() < samples) {
        voice.silence.assign(samples, 0.0f);
    }
    // allocated 0 tells the mixer that the chunk does not own its buffer.
    voice.silentChunk.allocated = 0;
    voice.silentChunk.abuf = reinterpret_cast<Uint8*>(voice.silence.data());
    voice.silentChunk.alen = static_cast<Uint32>(samples * sizeof(float));
    voice.silentChunk.volume = MIX_MAX_VOLUME;

    // Registered only after every shared field is written, so the mixer thread sees the new sound
    // from its first block.
    if (Mix_RegisterEffect(channel, mixVoice, nullptr, &voice) == 0) {
        return false;
    }
    voice.gain = std::clamp(params.gain, 0.0f, 1.0f);
    Mix_Volume(channel, mixerVolume(audio.effectsGain * voice.gain));
    // The loop count is repeats minus one, so the block plays repeats times; if playing fails, the
    // effect is removed again.
    if (Mix_PlayChannel(channel, &voice.silentChunk, static_cast<int>(repeats) - 1) != channel) {
        Mix_UnregisterAllEffects(channel);
        return false;
    }
    // Rises with each successful start, which gives the oldest-voice order used above.
    voice.startSequence = ++audio.voiceSequence;
    voice.soundIndex = sound;
    return true;
}

// Stores the master gain and applies it again to every used channel as master times voice gain;
// 0.8 and 0.5 give 0.4, which is volume 51.
void Audio::setEffectsGain(float gain) {
    Impl& audio = *impl_;
    if (std::isnan(gain)) {
        return;
    }
    audio.effectsGain = std::clamp(gain, 0.0f, 1.0f);
    if (!audio.deviceOpen) {
        return;
    }
    for (std::size_t i = 0; i < kVoiceCount; ++i) {
        if (audio.voices[i].used) {
            Mix_Volume(static_cast<int>(i), mixerVolume(audio.effectsGain * audio.voices[i].gain));
        }
    }
}

// Pauses or resumes only voices that have played; the flag also makes playSound refuse new sounds
// while paused.
void Audio::setEffectsPaused(bool paused) {
    Impl& audio = *impl_;
    if (audio.effectsPaused == paused) {
        return;
    }
    if (audio.deviceOpen) {
        for (std::size_t i = 0; i < kVoiceCount; ++i) {
            if (!audio.voices[i].used) {
                continue;
            }
            if (paused) {
                Mix_Pause(static_cast<int>(i));
            } else {
                Mix_Resume(static_cast<int>(i));
            }
        }
    }
    audio.effectsPaused = paused;
}

bool Audio::effectsPaused() const { return impl_->effectsPaused; }

// Halts the used channels, which makes their voices free for playSound, and clears the pause flag
// so new sounds can play.
void Audio::stopAllSounds() {
    Impl& audio = *impl_;
    if (audio.deviceOpen) {
        for (std::size_t i = 0; i < kVoiceCount; ++i) {
            if (audio.voices[i].used) {
                Mix_HaltChannel(static_cast<int>(i));
            }
        }
    }
    audio.effectsPaused = false;
}

// Paused voices count too, because SDL_mixer reports them as playing.
std::uint64_t Audio::activeSoundCount() const {
    if (!impl_->deviceOpen) {
        return 0;
    }
    std::uint64_t count = 0;
    for (std::size_t i = 0; i < kVoiceCount; ++i) {
        if (impl_->voices[i].used && channelBusy(static_cast<int>(i))) {
            ++count;
        }
    }
    return count;
}

float Audio::effectsGain() const { return impl_->effectsGain; }

float Audio::musicGain() const { return impl_->musicGain; }

std::size_t Audio::soundCount() const { return impl_->sounds.size(); }

std::size_t Audio::musicCount() const { return impl_->playlist.size(); }

std::uint64_t Audio::musicStarts() const { return impl_->musicStarts; }

// An out-of-range index returns a default VoiceInfo; without a device the mixer queries are
// skipped, and Mix_Volume with -1 only reads the volume.
VoiceInfo Audio::voiceInfo(std::size_t index) const {
    VoiceInfo info;
    if (index >= kVoiceCount) {
        return info;
    }
    const Voice& voice = impl_->voices[index];
    const int channel = static_cast<int>(index);
    info.used = voice.used;
    info.playing = voice.used && impl_->deviceOpen && channelBusy(channel);
    info.paused = info.playing && channelPaused(channel);
    info.soundIndex = voice.soundIndex;
    info.startSequence = voice.startSequence;
    info.gain = voice.gain;
    info.frequencyRatio = static_cast<float>(voice.ratio);
    info.lowpassCutoff = voice.filtered && voice.lowPass ? voice.lowPass->cutoff : 0.0f;
    info.mixerVolume = impl_->deviceOpen ? Mix_Volume(channel, -1) : 0;
    return info;
}

} // namespace engine
