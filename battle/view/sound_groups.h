#pragma once

// The battle's sound groups as data: the files of each group and how loud and how filtered its cues play.
// Plain constants, so the asset generators and the asset tests read the same table as the game.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace brimvale {

// The groups in load order; the value is the group's position in the bank.
enum class SoundGroup : std::int32_t {
    Hit = 0,
    RankUp = 1,
    Thunder = 2,
    Dragon = 3,
    Axe = 4,
    Catapult = 5,
    DeathCoil = 6,
    Explosion = 7,
    Bow = 8,
    RaiseDead = 9,
    Runes = 10,
};
inline constexpr std::size_t kSoundGroupCount = 11;

struct SoundGroupTable {
    std::array<std::string_view, 4> files;  // under the sounds folder, the variants in order
    std::size_t variants;
    float gain;     // of every cue of the group
    float lowpass;  // the cues' low-pass cutoff in Hz, 0 for none
};

inline constexpr std::array<SoundGroupTable, kSoundGroupCount> kSoundGroups{{
    {{"Sword/Sword1.wav", "Sword/Sword2.wav", "Sword/Sword3.wav"}, 3, 0.22f, 3400.0f},
    {{"LevelUp.wav"}, 1, 0.28f, 2200.0f},
    {{"Thunder.wav"}, 1, 0.65f, 0.0f},
    {{"Dragon/Roar1.wav", "Dragon/Roar2.wav", "Dragon/Roar3.wav", "Dragon/Roar4.wav"}, 4, 0.6f, 0.0f},
    {{"Projectiles/Axe.wav"}, 1, 0.46f, 0.0f},
    {{"Projectiles/Catapult.wav"}, 1, 0.5f, 0.0f},
    {{"Projectiles/DeathCoil.wav"}, 1, 0.25f, 2800.0f},
    {{"Explode.wav"}, 1, 0.45f, 0.0f},
    {{"BowShot.wav"}, 1, 0.32f, 3600.0f},
    {{"RaiseDead.wav"}, 1, 0.38f, 3400.0f},
    {{"Runes.wav"}, 1, 0.34f, 3200.0f},
}};

constexpr const SoundGroupTable& soundGroup(SoundGroup group) {
    return kSoundGroups[static_cast<std::size_t>(group)];
}

// The files of a group under the sounds folder, its variants in order.
constexpr std::span<const std::string_view> soundGroupFiles(SoundGroup group) {
    const SoundGroupTable& table = soundGroup(group);
    return std::span<const std::string_view>(table.files.data(), table.variants);
}

}  // namespace brimvale
