/*
 * Drives every value cell of the hero, enemies, waves and spawns tables through its range check by
 * editing one cell of a fresh copy of the built-in texts and comparing the parse message. Each
 * table is a list of Range entries. checkRange takes a pointer to the BalanceTexts member that
 * holds the table, writes a value just below, just above and on each bound, and builds the
 * expected message from the same Range. The helpers below write values in the form each cell
 * grammar accepts. A separate test removes each hero key in turn to show that every key is
 * required.
 */
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/rules/balance.h"
#include "tests/rules/table_edit.h"

// Every value cell of the four tables against its inclusive range: the bounds themselves pass the range check,
// a value just outside fails with the exact message and bounds. The ranges are written out here once more, by
// hand, so that a range changed in one place only is caught.
namespace brimvale {
namespace {

using namespace test;

// Kind decides how out-of-range values are written and which wording the expected message uses.
enum class Kind { Integer, Number };

struct Range {
    const char* name;
    Kind kind;
    double min;
    double max;
};

// One-letter aliases keep each table entry on a single line.
constexpr Kind I = Kind::Integer;
constexpr Kind N = Kind::Number;
// The shared upper bound of most hero numbers. It appears in messages as "100000.000000".
constexpr double kHuge = 100000;

// Order here does not matter, because checkRange finds each key's line by name. The length is
// pinned at 83 further down.
const std::vector<Range> kHeroRanges = {
    {"health", N, 0.001, kHuge},
    {"damage", N, 0.001, kHuge},
    {"speed_rank_0", N, 0.001, kHuge},
    {"speed_rank_1", N, 0.001, kHuge},
    {"speed_rank_2", N, 0.001, kHuge},
    {"speed_rank_3", N, 0.001, kHuge},
    {"speed_rank_4", N, 0.001, kHuge},
    {"speed_rank_5", N, 0.001, kHuge},
    {"speed_rank_6", N, 0.001, kHuge},
    {"speed_rank_7", N, 0.001, kHuge},
    {"radius", N, 0.001, kHuge},
    {"attack_range_rank_0", N, 0.001, kHuge},
    {"attack_range_rank_1", N, 0.001, kHuge},
    {"attack_range_rank_2", N, 0.001, kHuge},
    {"attack_range_rank_3", N, 0.001, kHuge},
    {"attack_range_rank_4", N, 0.001, kHuge},
    {"attack_range_rank_5", N, 0.001, kHuge},
    {"attack_range_rank_6", N, 0.001, kHuge},
    {"attack_range_rank_7", N, 0.001, kHuge},
    {"attack_duration", N, 0.001, kHuge},
    {"attack_hit_time", N, 0.001, kHuge},
    {"attack_cooldown", N, 0.001, kHuge},
    {"attack_cooldown_rank_0", N, 0.001, kHuge},
    {"attack_cooldown_rank_1", N, 0.001, kHuge},
    {"attack_cooldown_rank_2", N, 0.001, kHuge},
    {"attack_cooldown_rank_3", N, 0.001, kHuge},
    {"attack_cooldown_rank_4", N, 0.001, kHuge},
    {"attack_cooldown_rank_5", N, 0.001, kHuge},
    {"attack_cooldown_rank_6", N, 0.001, kHuge},
    {"attack_cooldown_rank_7", N, 0.001, kHuge},
    {"health_per_level", N, 0.001, kHuge},
    {"damage_per_level", N, 0.001, kHuge},
    {"experience_base", I, 1, 100000},
    {"experience_step", I, 0, 100000},
    {"invulnerability", N, 0.001, kHuge},
    {"gem_magnet_range", N, 0.001, kHuge},
    {"gem_pickup_range", N, 0.001, kHuge},
    {"gem_speed", N, 0.001, kHuge},
    {"meat_heal_fraction", N, 0.001, 1},
    {"meat_pickup_range", N, 0.001, kHuge},
    {"critter_speed", N, 0.001, 200},
    {"critter_radius", N, 0.001, 15},
    {"critter_maximum_alive", I, 0, 128},
    {"wave_health_growth", N, 0, 1},
    {"wave_damage_growth", N, 0, 1},
    {"dash_level", I, 1, 1000},
    {"dash_cooldown", N, 0.001, kHuge},
    {"dash_distance", N, 0.001, kHuge},
    {"dash_duration", N, 0.001, kHuge},
    {"knockback_level", I, 1, 1000},
    {"knockback_every_attacks", I, 1, 1000},
    {"knockback_distance", N, 0.001, kHuge},
    {"knockback_duration", N, 0.001, kHuge},
    {"haste_level", I, 1, 1000},
    {"haste_kills", I, 1, 1000},
    {"haste_duration", N, 0.001, kHuge},
    {"haste_multiplier", N, 0.001, kHuge},
    {"boss_reference_level", I, 1, 1000},
    {"boss_extra_hits_per_missing_level", I, 0, 1000},
    {"boss_attack_speed_multiplier", N, 1, 3},
    {"boss_melee_recovery_duration", N, 0, 10},
    {"boss_damage_health_fraction", N, 0.001, 1},
    {"deflect_level", I, 1, 1000},
    {"enlarged_level", I, 1, 1000},
    {"enlarged_scale", N, 0.001, kHuge},
    {"elite_start_wave", I, 1, 15},
    {"elite_maximum_alive", I, 1, 1000},
    {"elite_interval", N, 0.001, kHuge},
    {"elite_scale", N, 0.001, kHuge},
    {"elite_health_multiplier", N, 0.001, kHuge},
    {"elite_hits_to_kill_waves_1_5", I, 1, 1000},
    {"elite_hits_to_kill_waves_6_10", I, 1, 1000},
    {"elite_hits_to_kill_waves_11_15", I, 1, 1000},
    {"elite_speed_multiplier", N, 0.001, kHuge},
    {"elite_peon_speed", N, 0.001, 300},
    {"elite_grunt_speed", N, 0.001, 300},
    {"elite_ogre_speed", N, 0.001, 300},
    {"elite_melee_attack_duration_multiplier", N, 0.25, 1},
    {"elite_troll_attack_speed_multiplier", N, 1, 3},
    {"elite_troll_projectile_speed_multiplier", N, 1, 3},
    {"elite_damage_health_fraction", N, 0.001, 1},
    {"elite_experience_fraction", N, 0.001, 1},
    {"elixir_heal_fraction", N, 0.001, 1},
};

// The ranges of a ground enemy (radius up to 15).
const std::vector<Range> kEnemyRanges = {
    {"flying", I, 0, 1},
    {"health", N, 0.001, 1000000},
    {"speed", N, 0, 1000},
    {"damage", N, 0, 100000},
    {"attack_range", N, 1, 1000},
    {"cooldown", N, 0.05, 60},
    {"windup", N, 0.001, 10},
    {"animation_duration", N, 0.01, 20},
    {"radius", N, 1, 15},
    {"experience", I, 0, 100000},
    {"projectile_speed", N, 0, 2000},
    {"projectile_radius", N, 0, 128},
    {"projectile_lifetime", N, 0, 20},
    {"spread_degrees", N, 0, 90},
    {"burst_count", I, 1, 16},
    {"burst_interval", N, 0, 10},
    {"explosion_radius", N, 0, 500},
    {"walk_frames", I, 1, 4},
    {"attack_frames", I, 1, 4},
    {"hit_radius", N, 0, 128},
    {"reposition_after_attacks", I, 0, 20},
    {"reposition_duration", N, 0, 10},
    {"hits_to_kill", I, 0, 10000},
    {"dash_windup", N, 0, 10},
    {"dash_speed", N, 0, 2000},
    {"dash_duration", N, 0, 10},
    {"dash_cooldown", N, 0, 60},
    {"dash_damage_multiplier", N, 0, 10},
    {"dash_trigger_range", N, 0, 1000},
    {"knockback_immune", I, 0, 1},
    {"match_hero_speed", I, 0, 1},
    {"resurrection_radius", N, 0, 1000},
    {"summon_maximum_alive", I, 0, 16},
    {"charge_windup", N, 0, 10},
    {"charge_duration", N, 0, 10},
    {"charge_cooldown", N, 0, 60},
    {"charge_speed_multiplier", N, 1, 3},
    {"charge_trigger_range", N, 0, 1000},
};

const std::vector<Range> kWaveRanges = {
    {"wave", I, 1, 15},          {"duration", N, 1, 600},    {"spawn_interval", N, 0.05, 60},
    {"spawn_count", I, 1, 64},   {"strength", N, 0.01, 100},
};

const std::vector<Range> kSpawnRanges = {
    {"wave", I, 1, 15}, {"weight", I, 0, 100000}, {"count", I, 0, 64}, {"at", N, 0, 600}, {"interval", N, 0, 600},
};

// "%.9g" prints whole numbers with no decimal point (100000 gives "100000", -1 gives "-1").
// Integer cells need that, since "1.0" is refused. It also keeps enough digits for small bounds
// such as 0.001.
std::string written(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.9g", value);
    return buffer;
}

std::string below(const Range& range) {
    // An integer steps one past the bound. A number is scaled down and then shifted, because
    // scaling alone would leave a minimum of 0 at 0. Examples: min 0 gives "-0.0001", min 0.001
    // gives "0.00089", min 1 gives "0.9899".
    return range.kind == Kind::Integer ? written(range.min - 1) : written(range.min * 0.99 - 0.0001);
}

std::string above(const Range& range) {
    // Example: kHuge gives 100000 × 1.01 + 0.001 = "101000.001", and a max of 1 gives "1.011".
    return range.kind == Kind::Integer ? written(range.max + 1) : written(range.max * 1.01 + 0.001);
}

// Integer bounds reuse written. Number bounds use "%f", so 0.001 reads "0.001000". This has to
// match the parser's message byte for byte.
std::string rangeDetail(const Range& range) {
    if (range.kind == Kind::Integer) {
        return "expected an integer in [" + written(range.min) + ", " + written(range.max) + "]";
    }
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "expected a finite number in [%f, %f]", range.min, range.max);
    return buffer;
}

// Checks one range on the row at `line` of one table (`table` is its field in BalanceTexts), writing the
// values under `column`; the label of the message is the range's name.
void checkRange(const Range& range, std::string BalanceTexts::*table, const std::string& name, int line,
                std::string_view column) {
    // Each call starts again from the built-in texts, so the edits never pile up across the four
    // checks.
    const auto messageFor = [&](const std::string& value) {
        BalanceTexts texts = builtinBalanceTexts();
        setCell(texts.*table, line, column, value);
        return parseMessage(texts);
    };
    // Example: "hero.tsv:5: damage: expected a finite number in [0.001000, 100000.000000]".
    const std::string rangeFault = name + ":" + std::to_string(line) + ": " + range.name + ": " + rangeDetail(range);
    EXPECT_EQ(messageFor(below(range)), rangeFault) << below(range);
    EXPECT_EQ(messageFor(above(range)), rangeFault) << above(range);
    // The bounds are inclusive: whatever else they break, it is not this range.
    EXPECT_NE(messageFor(written(range.min)), rangeFault) << range.min;
    EXPECT_NE(messageFor(written(range.max)), rangeFault) << range.max;
}

TEST(ValueRanges, EveryHeroKeyHasItsRange) {
    const std::string hero = builtinBalanceTexts().hero;
    for (const Range& range : kHeroRanges) {
        SCOPED_TRACE(range.name);
        const int line = lineOfKey(hero, range.name);
        // A result of 0 would mean the key was not found. The assert stops before checkRange could
        // edit a row that does not exist.
        ASSERT_NE(line, 0);
        // hero.tsv has one value column; its label is the key, not the column name.
        checkRange(range, &BalanceTexts::hero, "hero.tsv", line, "value");
    }
    // Pins the hand-written list at 83 entries, so adding or dropping an entry here has to be
    // deliberate.
    EXPECT_EQ(kHeroRanges.size(), 83u);
}

TEST(ValueRanges, EveryHeroKeyIsRequired) {
    for (const Range& range : kHeroRanges) {
        BalanceTexts texts = builtinBalanceTexts();
        removeLine(texts.hero, lineOfKey(texts.hero, range.name));
        // The missing-key fault points at the last line of the shortened text, not at where the
        // key used to be.
        EXPECT_EQ(parseMessage(texts),
                  "hero.tsv:" + std::to_string(lineCount(texts.hero)) + ": key: all hero and wildlife keys are required")
            << range.name;
    }
}

TEST(ValueRanges, EveryEnemyColumnHasItsRange) {
    // Every enemy column is checked on the peon row, using the ground-enemy ranges above.
    const int peon = lineOfKey(builtinBalanceTexts().enemies, "peon");
    for (const Range& range : kEnemyRanges) {
        SCOPED_TRACE(range.name);
        checkRange(range, &BalanceTexts::enemies, "enemies.tsv", peon, range.name);
    }
}

TEST(ValueRanges, EveryWaveColumnHasItsRange) {
    for (const Range& range : kWaveRanges) {
        SCOPED_TRACE(range.name);
        checkRange(range, &BalanceTexts::waves, "waves.tsv", 2, range.name);
    }
}

TEST(ValueRanges, EverySpawnColumnHasItsRange) {
    for (const Range& range : kSpawnRanges) {
        SCOPED_TRACE(range.name);
        checkRange(range, &BalanceTexts::spawns, "spawns.tsv", 2, range.name);
    }
}

}  // namespace
}  // namespace brimvale
