#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The opponents of a battle: the fifteen enemy types, the fifteen waves and the spawn rules that say which
// enemies each wave sends. The numeric code of every enumerator is binding: tables, sprites and the
// simulation refer to them by code.
namespace brimvale {

inline constexpr std::size_t kEnemyCount = 15;
inline constexpr std::size_t kWaveCount = 15;
inline constexpr std::size_t kTeamColorCount = 8;  // the real colours; Random is not one of them

enum class EnemyId : std::int32_t {
    Peon = 0,
    Grunt = 1,
    Ogre = 2,
    TrollAxethrower = 3,
    GoblinSapper = 4,
    Catapult = 5,
    DeathKnight = 6,
    Dragon = 7,
    Skeleton = 8,
    Daemon = 9,
    Raider = 10,
    Necrolyte = 11,
    Spearman = 12,
    Warlock = 13,
    FireElemental = 14,
};

enum class EnemyBehavior : std::int32_t {
    Melee = 0,
    Ranged = 1,
    Suicide = 2,
    Necromancer = 3,
    Summoner = 4,
};

enum class ProjectileKind : std::int32_t {
    None = 0,
    Axe = 1,
    Boulder = 2,
    DeathMagic = 3,
    Fireball = 4,
    Spear = 5,
};

enum class TeamColor : std::uint32_t {
    Blue = 0,
    Cyan = 1,
    White = 2,
    Orange = 3,
    Yellow = 4,
    Purple = 5,
    Red = 6,
    Black = 7,
    Random = 8,
};

enum class WaveStartSound : std::int32_t {
    None = 0,
    Thunder = 1,
};

// The data-file texts of the enumerations ("troll-axethrower", "death-magic", "random", ...). Out-of-range
// codes give an empty text.
std::string_view enemyIdText(EnemyId id);
std::string_view enemyBehaviorText(EnemyBehavior behavior);
std::string_view projectileKindText(ProjectileKind kind);
std::string_view teamColorText(TeamColor color);
std::string_view waveStartSoundText(WaveStartSound sound);

std::optional<EnemyId> findEnemyId(std::string_view text);
std::optional<EnemyBehavior> findEnemyBehavior(std::string_view text);
std::optional<ProjectileKind> findProjectileKind(std::string_view text);
std::optional<TeamColor> findTeamColor(std::string_view text);
std::optional<WaveStartSound> findWaveStartSound(std::string_view text);

inline constexpr std::size_t enemyIndex(EnemyId id) { return static_cast<std::size_t>(id); }

// One row of enemies.tsv. Distances in battlefield pixels, times in seconds, speeds in pixels per second.
struct EnemyType {
    std::string id;
    std::string name_en;
    std::string name_ru;
    EnemyBehavior behavior = EnemyBehavior::Melee;
    bool flying = false;
    bool knockback_immune = false;
    float health = 0.0f;
    float speed = 0.0f;
    float damage = 0.0f;
    float attack_range = 0.0f;
    float cooldown = 0.0f;
    float windup = 0.0f;
    float animation_duration = 0.0f;
    float radius = 0.0f;
    std::int32_t experience = 0;
    float hit_radius = 0.0f;
    std::uint32_t gem_color = 0;  // 0xRRGGBB
    std::int32_t reposition_after_attacks = 0;
    float reposition_duration = 0.0f;
    std::int32_t hits_to_kill = 0;
    float dash_windup = 0.0f;
    float dash_speed = 0.0f;
    float dash_duration = 0.0f;
    float dash_cooldown = 0.0f;
    float dash_damage_multiplier = 0.0f;
    float dash_trigger_range = 0.0f;
    ProjectileKind projectile = ProjectileKind::None;
    float projectile_speed = 0.0f;
    float projectile_radius = 0.0f;
    float projectile_lifetime = 0.0f;
    float spread_degrees = 0.0f;
    std::int32_t burst_count = 0;
    float burst_interval = 0.0f;
    float explosion_radius = 0.0f;
    std::int32_t walk_frames = 0;
    std::int32_t attack_frames = 0;
    bool match_hero_speed = false;
    float resurrection_radius = 0.0f;
    std::int32_t summon_maximum_alive = 0;
    float charge_windup = 0.0f;
    float charge_duration = 0.0f;
    float charge_cooldown = 0.0f;
    float charge_speed_multiplier = 0.0f;
    float charge_trigger_range = 0.0f;
};

// One row of waves.tsv; stored at index wave number - 1.
struct WaveDef {
    std::string name_key;  // localization key, "wave.*"
    float duration = 0.0f;
    float spawn_interval = 0.0f;
    std::int32_t spawn_count = 0;
    float strength = 0.0f;
    TeamColor enemy_color = TeamColor::Red;
    WaveStartSound start_sound = WaveStartSound::None;
};

// One row of spawns.tsv. Exactly one of weight and count is positive: a weighted rule takes part in its
// wave's random draw, a scheduled rule brings `count` enemies at `at`, `at + interval`, ... into the wave.
struct SpawnRule {
    std::int32_t wave_index = 0;  // 0 to 14: the table's wave - 1
    EnemyId enemy = EnemyId::Peon;
    std::int32_t weight = 0;
    std::int32_t count = 0;
    float at = 0.0f;
    float interval = 0.0f;
};

}  // namespace brimvale
