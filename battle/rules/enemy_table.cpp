/*
 * Parses enemies.tsv into one EnemyType per EnemyId, with rows in any order. readTsvTable checks
 * the header against kEnemyHeader and splits the rows. Each row's id selects its slot, and the row
 * is then read in order: text cells, behavior, range-checked numbers, a unique hex gem color, the
 * later columns, and finally the rules that tie columns together. Once every row is read, each
 * enemy id must have appeared, so a table with a missing enemy is refused at its last row.
 */
#include <array>
#include <cstdint>
#include <string>

#include "battle/rules/balance_tables.h"
#include "battle/rules/tsv_table.h"

namespace brimvale {
namespace {

// The exact header the file must start with. Its column order must match the Column enum below.
constexpr std::string_view kEnemyHeader =
    "id\tname_en\tname_ru\tbehavior\tflying\thealth\tspeed\tdamage\tattack_range\tcooldown\twindup\t"
    "animation_duration\tradius\texperience\tprojectile\tprojectile_speed\tprojectile_radius\t"
    "projectile_lifetime\tspread_degrees\tburst_count\tburst_interval\texplosion_radius\twalk_frames\t"
    "attack_frames\thit_radius\tgem_color\treposition_after_attacks\treposition_duration\thits_to_kill\t"
    "dash_windup\tdash_speed\tdash_duration\tdash_cooldown\tdash_damage_multiplier\tdash_trigger_range\t"
    "knockback_immune\tmatch_hero_speed\tresurrection_radius\tsummon_maximum_alive\tcharge_windup\t"
    "charge_duration\tcharge_cooldown\tcharge_speed_multiplier\tcharge_trigger_range";

// Column positions, in header order.
enum Column : std::size_t {
    // Each entry's value is its cell index in the row. A column added to the header needs an entry
    // at the same position here.
    kId,
    kNameEn,
    kNameRu,
    kBehavior,
    kFlying,
    kHealth,
    kSpeed,
    kDamage,
    kAttackRange,
    kCooldown,
    kWindup,
    kAnimationDuration,
    kRadius,
    kExperience,
    kProjectile,
    kProjectileSpeed,
    kProjectileRadius,
    kProjectileLifetime,
    kSpreadDegrees,
    kBurstCount,
    kBurstInterval,
    kExplosionRadius,
    kWalkFrames,
    kAttackFrames,
    kHitRadius,
    kGemColor,
    kRepositionAfterAttacks,
    kRepositionDuration,
    kHitsToKill,
    kDashWindup,
    kDashSpeed,
    kDashDuration,
    kDashCooldown,
    kDashDamageMultiplier,
    kDashTriggerRange,
    kKnockbackImmune,
    kMatchHeroSpeed,
    kResurrectionRadius,
    kSummonMaximumAlive,
    kChargeWindup,
    kChargeDuration,
    kChargeCooldown,
    kChargeSpeedMultiplier,
    kChargeTriggerRange,
};

bool readHexColor(std::string_view cell, std::uint32_t& color) {
    // Exactly six digits with no prefix, so "#1A2B3C" and "1A2B3" are refused.
    if (cell.size() != 6) {
        return false;
    }
    std::uint32_t value = 0;
    for (const char c : cell) {
        std::uint32_t digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<std::uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        } else {
            return false;
        }
        // Case does not matter: "1A2b3C" reads as 0x1A2B3C.
        value = value * 16 + digit;
    }
    color = value;
    return true;
}

void readColumns(const TsvRow& row, EnemyType& type) {
    // Read before radius because the radius limit depends on it.
    type.flying = row.readInteger(kFlying, "flying", 0, 1) != 0;
    type.health = row.readNumber(kHealth, "health", 0.001f, 1000000.0f);
    type.speed = row.readNumber(kSpeed, "speed", 0.0f, 1000.0f);
    type.damage = row.readNumber(kDamage, "damage", 0.0f, 100000.0f);
    type.attack_range = row.readNumber(kAttackRange, "attack_range", 1.0f, 1000.0f);
    type.cooldown = row.readNumber(kCooldown, "cooldown", 0.05f, 60.0f);
    type.windup = row.readNumber(kWindup, "windup", 0.001f, 10.0f);
    type.animation_duration = row.readNumber(kAnimationDuration, "animation_duration", 0.01f, 20.0f);
    // Flying enemies may be up to 64 in radius, ground enemies only up to 15.
    type.radius = row.readNumber(kRadius, "radius", 1.0f, type.flying ? 64.0f : 15.0f);
    type.experience = row.readInteger(kExperience, "experience", 0, 100000);

    const std::optional<ProjectileKind> projectile = findProjectileKind(row.cells[kProjectile]);
    if (!projectile) {
        row.fail("projectile", "unknown projectile kind");
    }
    type.projectile = *projectile;
    type.projectile_speed = row.readNumber(kProjectileSpeed, "projectile_speed", 0.0f, 2000.0f);
    type.projectile_radius = row.readNumber(kProjectileRadius, "projectile_radius", 0.0f, 128.0f);
    type.projectile_lifetime = row.readNumber(kProjectileLifetime, "projectile_lifetime", 0.0f, 20.0f);
    type.spread_degrees = row.readNumber(kSpreadDegrees, "spread_degrees", 0.0f, 90.0f);
    type.burst_count = row.readInteger(kBurstCount, "burst_count", 1, 16);
    type.burst_interval = row.readNumber(kBurstInterval, "burst_interval", 0.0f, 10.0f);
    type.explosion_radius = row.readNumber(kExplosionRadius, "explosion_radius", 0.0f, 500.0f);
    type.walk_frames = row.readInteger(kWalkFrames, "walk_frames", 1, 4);
    type.attack_frames = row.readInteger(kAttackFrames, "attack_frames", 1, 4);
    type.hit_radius = row.readNumber(kHitRadius, "hit_radius", 0.0f, 128.0f);
}

void readLaterColumns(const TsvRow& row, EnemyType& type) {
    type.reposition_after_attacks = row.readInteger(kRepositionAfterAttacks, "reposition_after_attacks", 0, 20);
    type.reposition_duration = row.readNumber(kRepositionDuration, "reposition_duration", 0.0f, 10.0f);
    type.hits_to_kill = row.readInteger(kHitsToKill, "hits_to_kill", 0, 10000);
    type.dash_windup = row.readNumber(kDashWindup, "dash_windup", 0.0f, 10.0f);
    type.dash_speed = row.readNumber(kDashSpeed, "dash_speed", 0.0f, 2000.0f);
    type.dash_duration = row.readNumber(kDashDuration, "dash_duration", 0.0f, 10.0f);
    type.dash_cooldown = row.readNumber(kDashCooldown, "dash_cooldown", 0.0f, 60.0f);
    type.dash_damage_multiplier = row.readNumber(kDashDamageMultiplier, "dash_damage_multiplier", 0.0f, 10.0f);
    type.dash_trigger_range = row.readNumber(kDashTriggerRange, "dash_trigger_range", 0.0f, 1000.0f);
    type.knockback_immune = row.readInteger(kKnockbackImmune, "knockback_immune", 0, 1) != 0;
    type.match_hero_speed = row.readInteger(kMatchHeroSpeed, "match_hero_speed", 0, 1) != 0;
    type.resurrection_radius = row.readNumber(kResurrectionRadius, "resurrection_radius", 0.0f, 1000.0f);
    type.summon_maximum_alive = row.readInteger(kSummonMaximumAlive, "summon_maximum_alive", 0, 16);
    type.charge_windup = row.readNumber(kChargeWindup, "charge_windup", 0.0f, 10.0f);
    type.charge_duration = row.readNumber(kChargeDuration, "charge_duration", 0.0f, 10.0f);
    type.charge_cooldown = row.readNumber(kChargeCooldown, "charge_cooldown", 0.0f, 60.0f);
    // The minimum is 1, which means no speed bonus. That is why checkRules treats a value above 1
    // as a sign of charging.
    type.charge_speed_multiplier = row.readNumber(kChargeSpeedMultiplier, "charge_speed_multiplier", 1.0f, 3.0f);
    type.charge_trigger_range = row.readNumber(kChargeTriggerRange, "charge_trigger_range", 0.0f, 1000.0f);
}

void checkRules(const TsvRow& row, EnemyId id, const EnemyType& type) {
    // Any nonzero charge value turns charging on, and then every charge rule below must hold.
    const bool charges = type.charge_windup > 0.0f || type.charge_duration > 0.0f || type.charge_cooldown > 0.0f ||
                         type.charge_trigger_range > 0.0f || type.charge_speed_multiplier > 1.0f;
    // The trigger range must be strictly larger than attack_range: with attack_range 40, a trigger
    // range of 40 is refused.
    if (charges && !(type.behavior == EnemyBehavior::Melee && type.charge_windup > 0.0f &&
                     type.charge_duration > 0.0f && type.charge_cooldown > type.charge_duration &&
                     type.charge_trigger_range > type.attack_range && type.charge_speed_multiplier > 1.0f)) {
        row.fail("charge_windup",
                 "melee charge needs positive windup, duration, range, a speed bonus and a longer cooldown");
    }
    // Holds both ways: only necromancers have a radius, and every necromancer has one.
    if ((type.resurrection_radius > 0.0f) != (type.behavior == EnemyBehavior::Necromancer)) {
        row.fail("resurrection_radius", "necromancers require a positive radius; other behaviors require zero");
    }
    // Likewise, a summon limit belongs to summoners and to nothing else.
    if ((type.summon_maximum_alive > 0) != (type.behavior == EnemyBehavior::Summoner)) {
        row.fail("summon_maximum_alive", "summoners require a positive limit; other behaviors require zero");
    }
    const std::array<float, 6> dash = {
        type.dash_windup,       type.dash_speed, type.dash_duration, type.dash_cooldown, type.dash_damage_multiplier,
        type.dash_trigger_range};
    bool anyDash = false;
    bool allDash = true;
    for (const float value : dash) {
        anyDash = anyDash || value > 0.0f;
        allDash = allDash && value > 0.0f;
    }
    // Dashing is all or nothing across the six values, and only the Daemon id, flying and melee,
    // may dash.
    if (anyDash && !(id == EnemyId::Daemon && type.flying && type.behavior == EnemyBehavior::Melee && allDash)) {
        row.fail("dash_windup", "daemon dash requires flying melee behavior and six positive dash values, or all zero");
    }
    const bool repositions = type.reposition_after_attacks > 0;
    // Attack count and duration must be both positive or both zero, and only ranged enemies may
    // reposition.
    if (repositions != (type.reposition_duration > 0.0f) || (repositions && type.behavior != EnemyBehavior::Ranged)) {
        row.fail("reposition_after_attacks",
                 "ranged repositioning needs positive attack count and duration, or both zero");
    }
    // The time the last shot of a burst fires. With windup 0.3, burst_count 3 and interval 0.2,
    // that is 0.3 + 2*0.2 = 0.7.
    const float burstEnd = type.windup + static_cast<float>(type.burst_count - 1) * type.burst_interval;
    // The animation must last strictly longer than that end, so 0.7 itself is refused. The !(a >
    // b) form refuses NaN too.
    if (!(type.animation_duration > burstEnd) || (type.burst_count > 1 && !(type.burst_interval > 0.0f))) {
        row.fail("animation_duration", "must include windup and the complete burst");
    }
    if (type.behavior == EnemyBehavior::Ranged) {
        // A ranged enemy without a working projectile could never hurt the hero.
        if (type.projectile == ProjectileKind::None || !(type.projectile_speed > 0.0f) ||
            !(type.projectile_radius > 0.0f) || !(type.projectile_lifetime > 0.0f)) {
            row.fail("projectile", "ranged enemies need a projectile with positive speed, radius and lifetime");
        }
    } else {
        if (type.projectile != ProjectileKind::None) {
            row.fail("projectile", "only ranged enemies may fire projectiles");
        }
        // Suicide enemies need an explosion radius, since the explosion is their attack.
        if (type.behavior == EnemyBehavior::Suicide && !(type.explosion_radius > 0.0f)) {
            row.fail("explosion_radius", "suicide enemies need a positive explosion radius");
        }
    }
}

}  // namespace

void parseEnemyTable(std::string_view text, std::array<EnemyType, kEnemyCount>& enemies) {
    const std::vector<TsvRow> rows = readTsvTable(text, "enemies.tsv", kEnemyHeader);
    // Tracks which ids have been seen, both to refuse duplicates and for the final completeness
    // check.
    std::array<bool, kEnemyCount> defined{};
    // Colors already used, compared one by one so that two enemy types never share a gem color.
    std::vector<std::uint32_t> gemColors;
    for (const TsvRow& row : rows) {
        const EnemyId id = row.readEnemyId(kId);
        if (defined[enemyIndex(id)]) {
            row.fail("id", "duplicate enemy");
        }
        defined[enemyIndex(id)] = true;

        EnemyType& type = enemies[enemyIndex(id)];
        // The cell text is stored as it stands, after readEnemyId has accepted it.
        type.id = row.cells[kId];
        type.name_en = row.cells[kNameEn];
        type.name_ru = row.cells[kNameRu];
        const std::optional<EnemyBehavior> behavior = findEnemyBehavior(row.cells[kBehavior]);
        if (!behavior) {
            row.fail("behavior", "expected melee, ranged, suicide, necromancer or summoner");
        }
        type.behavior = *behavior;
        readColumns(row, type);
        if (!readHexColor(row.cells[kGemColor], type.gem_color)) {
            row.fail("gem_color", "expected exactly six hexadecimal digits RRGGBB");
        }
        for (const std::uint32_t used : gemColors) {
            if (used == type.gem_color) {
                row.fail("gem_color", "each enemy type needs a unique gem color");
            }
        }
        gemColors.push_back(type.gem_color);
        readLaterColumns(row, type);
        // Runs after all columns are read, since its rules compare values from both column groups.
        checkRules(row, id, type);
    }
    for (const bool present : defined) {
        if (!present) {
            // A missing id belongs to no row, so it is reported at the table's last row.
            rows.back().fail("id", "all " + std::to_string(kEnemyCount) + " enemy ids are required");
        }
    }
}

}  // namespace brimvale
