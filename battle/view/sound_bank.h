#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "battle/sim/battle.h"
#include "battle/sim/vec2.h"
#include "battle/view/hud_state.h"
#include "battle/view/sound_groups.h"
#include "engine/sound_params.h"

namespace engine {
class Audio;
}

// The battle's sound effects: eleven groups of sounds, and the cues that turn a step's events into plays.
namespace brimvale {

enum class SoundState : std::int32_t { Silent = 0, Active = 1, Paused = 2 };

// No group sounds more than three times at once; a fourth play is refused.
inline constexpr std::uint64_t kCueMaxInstances = 3;
inline constexpr std::uint64_t kHitVariants = soundGroup(SoundGroup::Hit).variants;
inline constexpr std::uint64_t kDragonVariants = soundGroup(SoundGroup::Dragon).variants;

// One play: which group and variant, how loud, at what frequency ratio, through which low-pass (0: none).
struct SoundCue {
    SoundGroup group = SoundGroup::Hit;
    std::uint64_t variant = 0;
    float gain = 1.0f;
    float pitch = 1.0f;
    float lowpass = 0.0f;
    friend bool operator==(const SoundCue&, const SoundCue&) = default;
};

engine::SoundParams soundParams(const SoundCue& cue);

// The bank's source of variation: its generator and the variants played last, so that hits and dragon roars
// never repeat a variant back to back. "None" is the variant count.
struct CueVariation {
    std::mt19937 generator;
    std::uint64_t lastHit = kHitVariants;
    std::uint64_t lastDragon = kDragonVariants;

    void reset(std::uint32_t seed);
};

// A fresh variation value 0 <= u <= 1: the generator's next output as a float, times 2^-32.
float variationValue(std::mt19937& generator);
// Uniform in [0, count) from the generator, the same on every platform.
std::uint64_t uniformBelow(std::mt19937& generator, std::uint64_t count);
// A random variant of `count`, never `last` (unless `last` is none, i.e. >= count); becomes the new last.
std::uint64_t pickVariant(std::mt19937& generator, std::uint64_t count, std::uint64_t& last);

// The cue of one event of a step, drawing from `variation` only for the cue it chooses; none for events that
// make no sound (swings, fireballs, level gains within a rank, quiet waves).
std::optional<SoundCue> cueForEvent(const BattleEvent& event, const BattleBalance& balance, CueVariation& variation);
// The roar of a dragon coming into view.
SoundCue dragonCue(CueVariation& variation);
// Whether a dragon at this screen point is close enough to the view to speak (its sprite reaches well above).
bool dragonInEarshot(Vec2 screen);

// Where the bank's plays go: the engine's Audio in the game, a recorder in tests.
struct SoundOutput {
    std::function<bool(std::uint64_t sound, std::uint64_t variant, const engine::SoundParams& params)> play;
    std::function<void()> stopAll;
    std::function<void(bool paused)> setEffectsPaused;
};

class SoundBank {
public:
    // Loads the eleven groups from `soundsFolder` in order; any group failing stops the load and returns false
    // (Audio has logged the file). Afterwards the bank is silent and every sound stopped.
    bool load(engine::Audio& audio, const std::string& soundsFolder);
    // Starts decoding the files load will ask for on the audio's workers, in load's order.
    static void prefetch(engine::Audio& audio, const std::string& soundsFolder);
    // The bank over any output, with the sound index of each group: what load does after loading.
    void attach(SoundOutput output, const std::array<std::uint64_t, kSoundGroupCount>& groups);
    bool hasAudio() const { return attached_; }

    // A new battle: silent, every sound stopped, variation seeded with seed XOR 0x41554449, no dragon voiced.
    void reset(std::uint32_t seed);
    // 0 silent stops every sound; 2 paused pauses the effects; 1 active resumes them. The restart's own
    // events and the dragon check that follow an activation are the caller's.
    void setState(std::int32_t state);
    // Silent without stopping anything: no new cue starts, while what already plays (the killing blow, the
    // daemon's death, a last explosion) rings out to its end.
    void release();
    std::int32_t state() const { return state_; }

    // Plays the cues of the step's events in order while the bank is active (dropped otherwise), and arms the
    // wave banner for every wave start whatever the state. The events stay; the next step clears them.
    void processStepSounds(const Battle& battle, HudState& hud);
    // While running, every dragon near the view speaks once per battle, in enemy-list order.
    void announceDragons(const Battle& battle, Vec2 camera);

    const CueVariation& variation() const { return variation_; }
    std::size_t voicedDragonCount() const { return voicedDragons_.size(); }

private:
    bool active() const { return attached_ && state_ == static_cast<std::int32_t>(SoundState::Active); }
    void play(const SoundCue& cue);

    SoundOutput output_;
    bool attached_ = false;
    std::array<std::uint64_t, kSoundGroupCount> groups_{};
    std::unordered_set<std::int32_t> voicedDragons_;
    CueVariation variation_;
    std::int32_t state_ = static_cast<std::int32_t>(SoundState::Silent);
};

}  // namespace brimvale
