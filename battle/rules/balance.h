#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/rules/enemy_types.h"

// The battle balance: every number that shapes a battle, read from four tab-separated tables (hero.tsv,
// enemies.tsv, waves.tsv, spawns.tsv). The game carries a built-in copy; a folder of four files replaces it
// as a whole.
namespace brimvale {

inline constexpr std::size_t kRankCount = 8;

// The values of hero.tsv: hero, pickup, critter, elite and boss tuning. Integers are the keys read as
// integers; everything else is a float.
struct HeroTuning {
    float health = 0.0f;
    float damage = 0.0f;
    std::array<float, kRankCount> speed_rank{};
    float radius = 0.0f;
    std::array<float, kRankCount> attack_range_rank{};
    float attack_duration = 0.0f;
    float attack_hit_time = 0.0f;
    float attack_cooldown = 0.0f;
    std::array<float, kRankCount> attack_cooldown_rank{};
    float health_per_level = 0.0f;
    float damage_per_level = 0.0f;
    std::int32_t experience_base = 0;
    std::int32_t experience_step = 0;
    float invulnerability = 0.0f;
    float gem_magnet_range = 0.0f;
    float gem_pickup_range = 0.0f;
    float gem_speed = 0.0f;
    float meat_heal_fraction = 0.0f;
    float meat_pickup_range = 0.0f;
    float elixir_heal_fraction = 0.0f;
    float wave_health_growth = 0.0f;
    float wave_damage_growth = 0.0f;
    std::int32_t dash_level = 0;
    float dash_cooldown = 0.0f;
    float dash_distance = 0.0f;
    float dash_duration = 0.0f;
    std::int32_t knockback_level = 0;
    std::int32_t knockback_every_attacks = 0;
    float knockback_distance = 0.0f;
    float knockback_duration = 0.0f;
    std::int32_t haste_level = 0;
    std::int32_t haste_kills = 0;
    float haste_duration = 0.0f;
    float haste_multiplier = 0.0f;
    std::int32_t boss_reference_level = 0;
    std::int32_t boss_extra_hits_per_missing_level = 0;
    float boss_attack_speed_multiplier = 0.0f;
    float boss_melee_recovery_duration = 0.0f;
    float boss_damage_health_fraction = 0.0f;
    std::int32_t deflect_level = 0;
    std::int32_t enlarged_level = 0;
    float enlarged_scale = 0.0f;
    std::int32_t elite_start_wave = 0;
    std::int32_t elite_maximum_alive = 0;
    float elite_interval = 0.0f;
    float elite_scale = 0.0f;
    float elite_health_multiplier = 0.0f;
    std::int32_t elite_hits_to_kill_waves_1_5 = 0;
    std::int32_t elite_hits_to_kill_waves_6_10 = 0;
    std::int32_t elite_hits_to_kill_waves_11_15 = 0;
    float elite_speed_multiplier = 0.0f;
    float elite_peon_speed = 0.0f;
    float elite_grunt_speed = 0.0f;
    float elite_ogre_speed = 0.0f;
    float elite_melee_attack_duration_multiplier = 0.0f;
    float elite_troll_attack_speed_multiplier = 0.0f;
    float elite_troll_projectile_speed_multiplier = 0.0f;
    float elite_damage_health_fraction = 0.0f;
    float elite_experience_fraction = 0.0f;
    float critter_speed = 0.0f;
    float critter_radius = 0.0f;
    std::int32_t critter_maximum_alive = 0;
};

// A plain value, copied whole.
struct BattleBalance {
    HeroTuning hero;
    std::array<EnemyType, kEnemyCount> enemies;  // indexed by EnemyId, whatever the row order in the file
    std::array<WaveDef, kWaveCount> waves;       // indexed by wave number - 1
    std::vector<SpawnRule> spawns;               // in file order

    const EnemyType& enemy(EnemyId id) const { return enemies[enemyIndex(id)]; }
};

// The raw bytes of the four tables.
struct BalanceTexts {
    std::string hero;
    std::string enemies;
    std::string waves;
    std::string spawns;
};

// The one exception of the rules layer: a table that breaks a rule. what() is the complete message,
// "table:line: label: detail".
class BalanceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses and validates hero.tsv, enemies.tsv, waves.tsv and spawns.tsv, in that order, each completely before
// the next. Throws BalanceError on the first broken rule.
BattleBalance parseBattleBalance(const BalanceTexts& texts);

// Reads hero.tsv, enemies.tsv, waves.tsv and spawns.tsv from `directory` and parses them. On success stores
// the balance, clears `message` and returns true; on any failure leaves `balance` untouched, sets `message`
// and returns false.
bool loadBattleBalance(const std::filesystem::path& directory, BattleBalance& balance, std::string& message);

// The built-in tables, as compiled into the executable.
BalanceTexts builtinBalanceTexts();

// The balance of the built-in tables, parsed once on first use (safe from several threads) and shared.
const BattleBalance& defaultBattleBalance();

// Experience needed to go from `level` to `level + 1`.
inline std::int64_t experienceToNextLevel(const HeroTuning& hero, std::int32_t level) {
    return std::int64_t{hero.experience_base} + std::int64_t{level - 1} * hero.experience_step;
}

}  // namespace brimvale
