/*
 * Reads hero.tsv, a key/value table, into HeroTuning. kHeroKeys is the schema: each entry ties a
 * key text to an accessor for one integer or float field and to that field's inclusive range.
 * parseHeroTable therefore needs no per-key code: it looks up each row's key with findHeroKey,
 * reads the value with readInteger or readNumber within that range and writes it into the field.
 * After the rows it requires every key to be present, then runs withinSupportedLimits and
 * timingAndReachHold, cross-field checks that the per-key ranges cannot express.
 */
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "battle/rules/balance_tables.h"
#include "battle/rules/tsv_table.h"

namespace brimvale {
namespace {

// Upper bound for values that have no tighter limit of their own.
constexpr float kHuge = 100000.0f;

// One key of hero.tsv: either an integer or a number field, with its inclusive range.
struct HeroKey {
    std::string_view key;
    // Each entry built by the macros sets exactly one of integerField and numberField; the parser
    // chooses its reader by which one is set. Captureless lambdas convert to these function
    // pointers, which keeps the table constexpr.
    std::int32_t* (*integerField)(HeroTuning&);
    float* (*numberField)(HeroTuning&);
    // Bounds are stored as doubles so one entry type can hold both integer and float limits; they
    // are cast to the field's type when the value is read.
    double min;
    double max;
};

// clang-format off
#define BRIMVALE_NUMBER(field, lo, hi) \
    HeroKey{#field, nullptr, [](HeroTuning& h) { return &h.field; }, lo, hi}
// Stringifies the field name, so each key text is exactly the member's name.
#define BRIMVALE_INTEGER(field, lo, hi) \
    HeroKey{#field, [](HeroTuning& h) { return &h.field; }, nullptr, lo, hi}
// Builds keys such as "speed_rank_0" by joining the array name, "_" and the index. Every rank
// element shares the range 0.001 to kHuge.
#define BRIMVALE_RANK(array, rank) \
    HeroKey{#array "_" #rank, nullptr, [](HeroTuning& h) { return &h.array[rank]; }, 0.001, kHuge}
// clang-format on

constexpr HeroKey kHeroKeys[] = {
    BRIMVALE_NUMBER(health, 0.001, kHuge),
    BRIMVALE_NUMBER(damage, 0.001, kHuge),
    BRIMVALE_RANK(speed_rank, 0),
    BRIMVALE_RANK(speed_rank, 1),
    BRIMVALE_RANK(speed_rank, 2),
    BRIMVALE_RANK(speed_rank, 3),
    BRIMVALE_RANK(speed_rank, 4),
    BRIMVALE_RANK(speed_rank, 5),
    BRIMVALE_RANK(speed_rank, 6),
    BRIMVALE_RANK(speed_rank, 7),
    BRIMVALE_NUMBER(radius, 0.001, kHuge),
    BRIMVALE_RANK(attack_range_rank, 0),
    BRIMVALE_RANK(attack_range_rank, 1),
    BRIMVALE_RANK(attack_range_rank, 2),
    BRIMVALE_RANK(attack_range_rank, 3),
    BRIMVALE_RANK(attack_range_rank, 4),
    BRIMVALE_RANK(attack_range_rank, 5),
    BRIMVALE_RANK(attack_range_rank, 6),
    BRIMVALE_RANK(attack_range_rank, 7),
    BRIMVALE_NUMBER(attack_duration, 0.001, kHuge),
    BRIMVALE_NUMBER(attack_hit_time, 0.001, kHuge),
    BRIMVALE_NUMBER(attack_cooldown, 0.001, kHuge),
    BRIMVALE_RANK(attack_cooldown_rank, 0),
    BRIMVALE_RANK(attack_cooldown_rank, 1),
    BRIMVALE_RANK(attack_cooldown_rank, 2),
    BRIMVALE_RANK(attack_cooldown_rank, 3),
    BRIMVALE_RANK(attack_cooldown_rank, 4),
    BRIMVALE_RANK(attack_cooldown_rank, 5),
    BRIMVALE_RANK(attack_cooldown_rank, 6),
    BRIMVALE_RANK(attack_cooldown_rank, 7),
    BRIMVALE_NUMBER(health_per_level, 0.001, kHuge),
    BRIMVALE_NUMBER(damage_per_level, 0.001, kHuge),
    BRIMVALE_INTEGER(experience_base, 1, 100000),
    BRIMVALE_INTEGER(experience_step, 0, 100000),
    BRIMVALE_NUMBER(invulnerability, 0.001, kHuge),
    BRIMVALE_NUMBER(gem_magnet_range, 0.001, kHuge),
    BRIMVALE_NUMBER(gem_pickup_range, 0.001, kHuge),
    BRIMVALE_NUMBER(gem_speed, 0.001, kHuge),
    BRIMVALE_NUMBER(meat_heal_fraction, 0.001, 1),
    BRIMVALE_NUMBER(meat_pickup_range, 0.001, kHuge),
    BRIMVALE_NUMBER(critter_speed, 0.001, 200),
    BRIMVALE_NUMBER(critter_radius, 0.001, 15),
    BRIMVALE_INTEGER(critter_maximum_alive, 0, 128),
    BRIMVALE_NUMBER(wave_health_growth, 0, 1),
    BRIMVALE_NUMBER(wave_damage_growth, 0, 1),
    BRIMVALE_INTEGER(dash_level, 1, 1000),
    BRIMVALE_NUMBER(dash_cooldown, 0.001, kHuge),
    BRIMVALE_NUMBER(dash_distance, 0.001, kHuge),
    BRIMVALE_NUMBER(dash_duration, 0.001, kHuge),
    BRIMVALE_INTEGER(knockback_level, 1, 1000),
    BRIMVALE_INTEGER(knockback_every_attacks, 1, 1000),
    BRIMVALE_NUMBER(knockback_distance, 0.001, kHuge),
    BRIMVALE_NUMBER(knockback_duration, 0.001, kHuge),
    BRIMVALE_INTEGER(haste_level, 1, 1000),
    BRIMVALE_INTEGER(haste_kills, 1, 1000),
    BRIMVALE_NUMBER(haste_duration, 0.001, kHuge),
    BRIMVALE_NUMBER(haste_multiplier, 0.001, kHuge),
    BRIMVALE_INTEGER(boss_reference_level, 1, 1000),
    BRIMVALE_INTEGER(boss_extra_hits_per_missing_level, 0, 1000),
    BRIMVALE_NUMBER(boss_attack_speed_multiplier, 1, 3),
    BRIMVALE_NUMBER(boss_melee_recovery_duration, 0, 10),
    BRIMVALE_NUMBER(boss_damage_health_fraction, 0.001, 1),
    BRIMVALE_INTEGER(deflect_level, 1, 1000),
    BRIMVALE_INTEGER(enlarged_level, 1, 1000),
    BRIMVALE_NUMBER(enlarged_scale, 0.001, kHuge),
    BRIMVALE_INTEGER(elite_start_wave, 1, 15),
    BRIMVALE_INTEGER(elite_maximum_alive, 1, 1000),
    BRIMVALE_NUMBER(elite_interval, 0.001, kHuge),
    BRIMVALE_NUMBER(elite_scale, 0.001, kHuge),
    BRIMVALE_NUMBER(elite_health_multiplier, 0.001, kHuge),
    BRIMVALE_INTEGER(elite_hits_to_kill_waves_1_5, 1, 1000),
    BRIMVALE_INTEGER(elite_hits_to_kill_waves_6_10, 1, 1000),
    BRIMVALE_INTEGER(elite_hits_to_kill_waves_11_15, 1, 1000),
    BRIMVALE_NUMBER(elite_speed_multiplier, 0.001, kHuge),
    BRIMVALE_NUMBER(elite_peon_speed, 0.001, 300),
    BRIMVALE_NUMBER(elite_grunt_speed, 0.001, 300),
    BRIMVALE_NUMBER(elite_ogre_speed, 0.001, 300),
    BRIMVALE_NUMBER(elite_melee_attack_duration_multiplier, 0.25, 1),
    BRIMVALE_NUMBER(elite_troll_attack_speed_multiplier, 1, 3),
    BRIMVALE_NUMBER(elite_troll_projectile_speed_multiplier, 1, 3),
    BRIMVALE_NUMBER(elite_damage_health_fraction, 0.001, 1),
    BRIMVALE_NUMBER(elite_experience_fraction, 0.001, 1),
    BRIMVALE_NUMBER(elixir_heal_fraction, 0.001, 1),
};

#undef BRIMVALE_NUMBER
#undef BRIMVALE_INTEGER
#undef BRIMVALE_RANK

// The static_assert ties this count to the table, so adding or removing a key requires changing it
// too. parseHeroTable uses it to require every key.
constexpr std::size_t kHeroKeyCount = 83;
static_assert(std::size(kHeroKeys) == kHeroKeyCount);

// Linear search with exact matching; unknown text gives nullptr.
const HeroKey* findHeroKey(std::string_view key) {
    for (const HeroKey& candidate : kHeroKeys) {
        if (candidate.key == key) {
            return &candidate;
        }
    }
    return nullptr;
}

// Inclusive at both ends.
bool within(float value, float min, float max) { return value >= min && value <= max; }

// Bounds narrower than the per-key ranges: elite_scale may go up to kHuge in kHeroKeys but must
// lie within 1 to 1.8 here. The last test requires a dash to end before it can be used again:
// duration 0.3 with cooldown 2 passes, while duration 2 with cooldown 2 fails.
bool withinSupportedLimits(const HeroTuning& h) {
    return within(h.elite_scale, 1.0f, 1.8f) && within(h.enlarged_scale, 1.0f, 2.0f) &&
           within(h.haste_multiplier, 1.0f, 3.0f) && h.knockback_distance <= 64.0f &&
           within(h.elite_speed_multiplier, 1.0f, 3.0f) && h.elite_maximum_alive <= 10 &&
           h.knockback_duration <= 2.0f && h.dash_cooldown <= 60.0f && h.dash_distance <= 256.0f &&
           h.dash_duration <= 2.0f && h.dash_duration < h.dash_cooldown;
}

// Orders the attack timeline. Hit time 0.2, duration 0.4 and cooldown 0.6 pass; hit time 0.4 with
// duration 0.4 fails, because the hit must land strictly inside the attack. The gem pickup range
// may not exceed the magnet range.
bool timingAndReachHold(const HeroTuning& h) {
    return h.attack_hit_time < h.attack_duration && h.attack_duration <= h.attack_cooldown && h.radius < 16.0f &&
           h.gem_pickup_range <= h.gem_magnet_range;
}

}  // namespace

void parseHeroTable(std::string_view text, HeroTuning& hero) {
    // Each row's cells[0] is the key and cells[1] the value.
    const std::vector<TsvRow> rows = readTsvTable(text, "hero.tsv", "key\tvalue");
    std::set<std::string, std::less<>> seen;
    for (const TsvRow& row : rows) {
        const std::string& key = row.cells[0];
        // The duplicate test runs before the lookup, so a repeated known key is reported as a
        // duplicate.
        if (!seen.insert(key).second) {
            row.fail("key", "duplicate key: " + key);
        }
        const HeroKey* entry = findHeroKey(key);
        if (entry == nullptr) {
            row.fail("key", "unknown key: " + key);
        }
        // Values are written into hero as each row is read, before the whole-table checks after
        // the loop run.
        if (entry->integerField != nullptr) {
            *entry->integerField(hero) =
                row.readInteger(1, key, static_cast<std::int32_t>(entry->min), static_cast<std::int32_t>(entry->max));
        } else {
            *entry->numberField(hero) =
                row.readNumber(1, key, static_cast<float>(entry->min), static_cast<float>(entry->max));
        }
    }
    // Checks that span the whole table have no row of their own, so they are reported against the
    // last row.
    const TsvRow& last = rows.back();
    // seen holds the distinct keys read, so a table with 82 of the 83 keys fails here.
    if (seen.size() < kHeroKeyCount) {
        last.fail("key", "all hero and wildlife keys are required");
    }
    if (!withinSupportedLimits(hero)) {
        last.fail("value", "rank ability size, speed, knockback or elite count exceeds supported limits");
    }
    if (!timingAndReachHold(hero)) {
        last.fail("value", "require hit_time < duration <= cooldown, radius < 16 and pickup <= magnet");
    }
}

}  // namespace brimvale
