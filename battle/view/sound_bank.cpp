/*
 * Turns a battle step's events and the dragons in view into sound plays. cueForEvent and dragonCue
 * build cues, taking pitches and variants from CueVariation's seeded generator, and SoundBank
 * sends them to a SoundOutput whose callbacks load builds over engine::Audio or a test passes to
 * attach. Only the Active state plays. Every draw comes from one generator in call order, so the
 * same seed and the same sequence of cues repeat the same pitches and variants.
 */
#include "battle/view/sound_bank.h"

#include <filesystem>
#include <limits>
#include <utility>

#include "battle/view/screen_point.h"
#include "engine/audio.h"

namespace brimvale {

namespace {

inline constexpr std::uint32_t kVariationSeedMask = 0x41554449;

float uniformPitch(std::mt19937& generator, float low, float high) {
    // With a variation value of 0.5, the range 0.96 to 1.04 gives a pitch of 1.0.
    return low + (high - low) * variationValue(generator);
}

// A cue at the group's gain and low-pass, at its own pitch or one drawn between `low` and `high`.
SoundCue fixedCue(SoundGroup group) {
    return SoundCue{group, 0, soundGroup(group).gain, 1.0f, soundGroup(group).lowpass};
}

SoundCue variedCue(SoundGroup group, float low, float high, CueVariation& variation) {
    SoundCue cue = fixedCue(group);
    cue.pitch = uniformPitch(variation.generator, low, high);
    return cue;
}

// Only the spear draws from the generator, so an axe, boulder or death-magic launch leaves every
// later draw unchanged.
std::optional<SoundCue> projectileCue(std::int32_t kind, CueVariation& variation) {
    switch (static_cast<ProjectileKind>(kind)) {
    case ProjectileKind::Axe:
        return fixedCue(SoundGroup::Axe);
    case ProjectileKind::Boulder:
        return fixedCue(SoundGroup::Catapult);
    case ProjectileKind::DeathMagic:
        return fixedCue(SoundGroup::DeathCoil);
    case ProjectileKind::Spear:
        return variedCue(SoundGroup::Bow, 0.96f, 1.04f, variation);
    default:  // fireballs fly silently
        return std::nullopt;
    }
}

}  // namespace

engine::SoundParams soundParams(const SoundCue& cue) {
    return engine::SoundParams{cue.gain, cue.pitch, cue.lowpass, kCueMaxInstances};
}

void CueVariation::reset(std::uint32_t seed) {
    // Setting both lasts to their counts marks none as played, so the first hit or roar after a
    // reset may be any variant.
    generator.seed(seed ^ kVariationSeedMask);
    lastHit = kHitVariants;
    lastDragon = kDragonVariants;
}

float variationValue(std::mt19937& generator) {
    // The conversion rounds to nearest, so the largest outputs give exactly 1.
    return static_cast<float>(static_cast<std::uint32_t>(generator())) * 0x1p-32f;
}

std::uint64_t uniformBelow(std::mt19937& generator, std::uint64_t count) {
    // Counts of 0 and 1 return 0 without drawing, so the generator does not advance.
    if (count <= 1) {
        return 0;
    }
    // Rejection keeps every value equally likely; the standard distributions differ between libraries.
    constexpr std::uint64_t range = std::uint64_t{1} << 32;
    // limit is the largest multiple of count not above 2^32, and draws at or past it are redrawn.
    // For count 3, 2^32 mod 3 is 1, so limit is 4294967295 and only the draw 4294967295 is
    // rejected.
    const std::uint64_t limit = range - range % count;
    for (;;) {
        const std::uint64_t draw = static_cast<std::uint32_t>(generator());
        if (draw < limit) {
            return draw % count;
        }
    }
}

std::uint64_t pickVariant(std::mt19937& generator, std::uint64_t count, std::uint64_t& last) {
    std::uint64_t variant = 0;
    if (last < count) {
        // Drawing among count - 1 values and stepping over last excludes last in a single draw.
        // With count 3 and last 1, a draw of 0 gives variant 0 and a draw of 1 gives 2.
        variant = uniformBelow(generator, count - 1);
        if (variant >= last) {
            ++variant;
        }
    } else {
        variant = uniformBelow(generator, count);
    }
    last = variant;
    return variant;
}

std::optional<SoundCue> cueForEvent(const BattleEvent& event, const BattleBalance& balance, CueVariation& variation) {
    switch (event.type) {
    case BattleEventType::Hit: {
        // The pitch is drawn before the variant.
        SoundCue cue = variedCue(SoundGroup::Hit, 0.95f, 1.05f, variation);
        cue.variant = pickVariant(variation.generator, kHitVariants, variation.lastHit);
        return cue;
    }
    case BattleEventType::LevelUp:
        // A cue plays only when level b falls in another rank than level b - 1, so levels below 2
        // never sound.
        if (event.b >= 2 && rankIndex(event.b) != rankIndex(event.b - 1)) {
            return variedCue(SoundGroup::RankUp, 0.97f, 1.03f, variation);
        }
        return std::nullopt;
    case BattleEventType::ProjectileLaunched:
        return projectileCue(event.a, variation);
    case BattleEventType::WaveStarted:
        if (event.b >= 0 && static_cast<std::size_t>(event.b) < kWaveCount &&
            balance.waves[static_cast<std::size_t>(event.b)].start_sound == WaveStartSound::Thunder) {
            return fixedCue(SoundGroup::Thunder);
        }
        return std::nullopt;
    case BattleEventType::ExplosionStarted:
        return fixedCue(SoundGroup::Explosion);
    case BattleEventType::Raised:
        return variedCue(SoundGroup::RaiseDead, 0.97f, 1.03f, variation);
    case BattleEventType::Summoned:
        return variedCue(SoundGroup::Runes, 0.97f, 1.03f, variation);
    case BattleEventType::Swing:
        return std::nullopt;
    }
    return std::nullopt;
}

SoundCue dragonCue(CueVariation& variation) {
    SoundCue cue = fixedCue(SoundGroup::Dragon);
    cue.variant = pickVariant(variation.generator, kDragonVariants, variation.lastDragon);
    return cue;
}

bool dragonInEarshot(Vec2 screen) {
    // The box reaches 80 pixels to either side of the point, 20 below it and 140 above it, on the
    // 960 x 540 view. A dragon at screen y 600 still counts, because 600 - 140 = 460 < 540.
    return screen.x + 80.0f >= 0.0f && screen.x - 80.0f < 960.0f && screen.y + 20.0f >= 0.0f &&
           screen.y - 140.0f < 540.0f;
}

namespace {

// The files of each group, in group order.
std::vector<std::vector<std::string>> soundBankFiles(const std::string& soundsFolder) {
    std::vector<std::vector<std::string>> files(kSoundGroupCount);
    // u8path reads the folder and file names as UTF-8, and the joined path's UTF-8 bytes are
    // copied into a std::string.
    const std::filesystem::path folder = std::filesystem::u8path(soundsFolder);
    for (std::size_t group = 0; group < kSoundGroupCount; ++group) {
        for (const std::string_view file : soundGroupFiles(static_cast<SoundGroup>(group))) {
            const std::u8string path = (folder / std::filesystem::u8path(file)).u8string();
            files[group].emplace_back(path.begin(), path.end());
        }
    }
    return files;
}

}  // namespace

void SoundBank::prefetch(engine::Audio& audio, const std::string& soundsFolder) {
    for (const std::vector<std::string>& paths : soundBankFiles(soundsFolder)) {
        audio.prefetchSounds(paths);
    }
}

bool SoundBank::load(engine::Audio& audio, const std::string& soundsFolder) {
    // The indices are kept here and attached only after every group has loaded. A failed load
    // therefore leaves the bank's earlier groups and output as they were.
    std::array<std::uint64_t, kSoundGroupCount> groups{};
    const std::vector<std::vector<std::string>> files = soundBankFiles(soundsFolder);
    for (std::size_t group = 0; group < kSoundGroupCount; ++group) {
        const std::optional<std::uint64_t> index = audio.loadSound(files[group]);
        if (!index) {
            return false;
        }
        groups[group] = *index;
    }
    engine::Audio* target = &audio;
    attach(SoundOutput{
               [target](std::uint64_t sound, std::uint64_t variant, const engine::SoundParams& params) {
                   return target->playSound(sound, variant, params);
               },
               [target] { target->stopAllSounds(); },
               [target](bool paused) { target->setEffectsPaused(paused); },
           },
           groups);
    return true;
}

void SoundBank::attach(SoundOutput output, const std::array<std::uint64_t, kSoundGroupCount>& groups) {
    output_ = std::move(output);
    groups_ = groups;
    attached_ = true;
    state_ = static_cast<std::int32_t>(SoundState::Silent);
    output_.stopAll();
}

void SoundBank::reset(std::uint32_t seed) {
    state_ = static_cast<std::int32_t>(SoundState::Silent);
    // Before attach, the output's functions are empty, so the stop is skipped. The generator and
    // the dragon set are reset either way.
    if (attached_) {
        output_.stopAll();
    }
    variation_.reset(seed);
    voicedDragons_.clear();
}

void SoundBank::setState(std::int32_t state) {
    state_ = state;
    if (!attached_) {
        return;
    }
    if (state == static_cast<std::int32_t>(SoundState::Silent)) {
        output_.stopAll();
    } else {
        // Every state other than silent or paused resumes the effects, including values outside
        // the enum.
        output_.setEffectsPaused(state == static_cast<std::int32_t>(SoundState::Paused));
    }
}

// Only the flag changes. active() now fails, so processStepSounds and announceDragons start
// nothing, while the output keeps playing.
void SoundBank::release() {
    state_ = static_cast<std::int32_t>(SoundState::Silent);
}

void SoundBank::play(const SoundCue& cue) {
    // A refused play (voice limit, no free voice) is simply not heard.
    output_.play(groups_[static_cast<std::size_t>(cue.group)], cue.variant, soundParams(cue));
}

void SoundBank::processStepSounds(const Battle& battle, HudState& hud) {
    const bool audible = active();
    for (const BattleEvent& event : battle.events) {
        if (audible) {
            if (const std::optional<SoundCue> cue = cueForEvent(event, battle.balance, variation_)) {
                play(*cue);
            }
        }
        if (event.type == BattleEventType::WaveStarted) {
            hud.waveBannerWave = event.b;
            hud.waveBannerTimer = kWaveBannerSeconds;
        }
    }
}

void SoundBank::announceDragons(const Battle& battle, Vec2 camera) {
    if (battle.outcome != Outcome::Running) {
        return;
    }
    for (const Enemy& enemy : battle.enemies) {
        if (enemy.kind != EnemyId::Dragon || !dragonInEarshot(screenPoint(camera, enemy.position))) {
            continue;
        }
        // A dragon is added to the set only when its roar plays. A dragon that came into view
        // while the bank was silent or paused therefore still roars the first time it is in view
        // while the bank is active.
        if (!active() || voicedDragons_.contains(enemy.id)) {
            continue;
        }
        voicedDragons_.insert(enemy.id);
        play(dragonCue(variation_));
    }
}

}  // namespace brimvale
