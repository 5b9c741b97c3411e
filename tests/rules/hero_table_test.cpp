/*
 * Tests the hero balance table through the full balance parser: each case edits one copy of the
 * built-in texts and compares the BalanceError message, or "ok", with an expected string. Per-cell
 * errors name the line of the edited key, while the cross-field checks for supported limits and
 * for timing and reach run afterwards and are reported on the table's last line. Line numbers are
 * looked up in an unedited copy of the built-in hero text, so expected messages follow that
 * table's layout.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/rules/balance.h"
#include "tests/rules/table_edit.h"

namespace brimvale {
namespace {

using namespace test;

// Cached once so that key lookups always see the unedited built-in layout, whatever a case does to
// its own copy.
const std::string& builtinHero() {
    static const std::string text = builtinBalanceTexts().hero;
    return text;
}

int line(std::string_view key) { return lineOfKey(builtinHero(), key); }
// Prefix of an error reported on the built-in line of `key`.
std::string at(std::string_view key) { return "hero.tsv:" + std::to_string(line(key)) + ": "; }
// Prefix of an error reported on the last line, where the cross-field checks report.
std::string onLast() { return "hero.tsv:" + std::to_string(lineCount(builtinHero())) + ": "; }

// Builds an edit that writes `value` into the value column of the row keyed `key`.
std::function<void(std::string&)> set(std::string key, std::string value) {
    return [key, value](std::string& text) { setCellOf(text, key, "value", value); };
}

// Two cells at once, for cases that must move one value out of the way to isolate another
// condition.
std::function<void(std::string&)> setBoth(std::string key1, std::string value1, std::string key2, std::string value2) {
    return [=](std::string& text) {
        setCellOf(text, key1, "value", value1);
        setCellOf(text, key2, "value", value2);
    };
}

const std::string kLimits = "value: rank ability size, speed, knockback or elite count exceeds supported limits";
const std::string kTiming = "value: require hit_time < duration <= cooldown, radius < 16 and pickup <= magnet";
// The common range for positive real values; printed with six decimals.
const std::string kPositive = "expected a finite number in [0.001000, 100000.000000]";

std::vector<TableCase> heroCases() {
    return {
        {"DuplicateKeyOnLine12", [](std::string& t) { replaceLine(t, 12, "damage\t20"); },
         "hero.tsv:12: key: duplicate key: damage"},
        {"UnknownKey", [](std::string& t) { appendLine(t, "mana\t5"); }, "hero.tsv:85: key: unknown key: mana"},
        {"MissingKey", [](std::string& t) { removeLine(t, line("radius")); },
         "hero.tsv:83: key: all hero and wildlife keys are required"},
        {"MissingLastKey", [](std::string& t) { removeLine(t, line("elixir_heal_fraction")); },
         "hero.tsv:83: key: all hero and wildlife keys are required"},
        {"ZeroDamage", set("damage", "0"), at("damage") + "damage: " + kPositive},
        {"FractionalIntegerKey", set("dash_level", "1.5"),
         at("dash_level") + "dash_level: expected an integer in [1, 1000]"},
        {"LeadingPlus", set("health", "+50"), at("health") + "health: " + kPositive},
        {"Infinity", set("health", "inf"), at("health") + "health: " + kPositive},
        {"NotANumber", set("health", "nan"), at("health") + "health: " + kPositive},
        {"HexadecimalNumber", set("health", "0x32"), at("health") + "health: " + kPositive},
        {"BeyondFloatRange", set("health", "1e39"), at("health") + "health: " + kPositive},
        {"ScientificNumber", set("health", "5e1"), "ok"},
        {"NoCrittersAccepted", set("critter_maximum_alive", "0"), "ok"},
        {"TooManyCritters", set("critter_maximum_alive", "129"),
         at("critter_maximum_alive") + "critter_maximum_alive: expected an integer in [0, 128]"},
        {"EliteStartWave16", set("elite_start_wave", "16"),
         at("elite_start_wave") + "elite_start_wave: expected an integer in [1, 15]"},
        {"ExperienceBaseZero", set("experience_base", "0"),
         at("experience_base") + "experience_base: expected an integer in [1, 100000]"},
        {"ExperienceStepZero", set("experience_step", "0"), "ok"},
        {"ExperienceStepNegative", set("experience_step", "-1"),
         at("experience_step") + "experience_step: expected an integer in [0, 100000]"},
        {"IntegerBeyond32Bits", set("haste_kills", "4294967316"),
         at("haste_kills") + "haste_kills: expected an integer in [1, 1000]"},
        {"MeatFractionAboveOne", set("meat_heal_fraction", "1.01"),
         at("meat_heal_fraction") + "meat_heal_fraction: expected a finite number in [0.001000, 1.000000]"},
        {"NoWaveGrowthAccepted", set("wave_health_growth", "0"), "ok"},
        {"RankedSpeedZero", set("speed_rank_7", "0"), at("speed_rank_7") + "speed_rank_7: " + kPositive},
        {"EliteMeleeDurationTooShort", set("elite_melee_attack_duration_multiplier", "0.2"),
         at("elite_melee_attack_duration_multiplier") +
             "elite_melee_attack_duration_multiplier: expected a finite number in [0.250000, 1.000000]"},
        {"BossAttackSpeedBelowOne", set("boss_attack_speed_multiplier", "0.9"),
         at("boss_attack_speed_multiplier") +
             "boss_attack_speed_multiplier: expected a finite number in [1.000000, 3.000000]"},
        // Supported limits, one condition at a time.
        {"EliteScaleBelowOne", set("elite_scale", "0.99"), onLast() + kLimits},
        {"EliteScaleAtLimit", set("elite_scale", "1.8"), "ok"},
        {"EliteScaleAboveLimit", set("elite_scale", "1.81"), onLast() + kLimits},
        {"EnlargedScaleAboveTwo", set("enlarged_scale", "2.01"), onLast() + kLimits},
        {"HasteBelowOne", set("haste_multiplier", "0.99"), onLast() + kLimits},
        {"HasteAboveThree", set("haste_multiplier", "3.01"), onLast() + kLimits},
        {"KnockbackFar", set("knockback_distance", "64.5"), onLast() + kLimits},
        {"KnockbackAtLimit", set("knockback_distance", "64"), "ok"},
        {"EliteSpeedBelowOne", set("elite_speed_multiplier", "0.9"), onLast() + kLimits},
        {"TooManyElites", set("elite_maximum_alive", "11"), onLast() + kLimits},
        {"TenElitesAccepted", set("elite_maximum_alive", "10"), "ok"},
        {"KnockbackLong", set("knockback_duration", "2.01"), onLast() + kLimits},
        {"DashCooldownLong", set("dash_cooldown", "60.5"), onLast() + kLimits},
        {"DashFar", set("dash_distance", "257"), onLast() + kLimits},
        {"DashLong", setBoth("dash_duration", "2.01", "dash_cooldown", "10"), onLast() + kLimits},
        {"DashDurationEqualsCooldown", setBoth("dash_duration", "0.3", "dash_cooldown", "0.3"), onLast() + kLimits},
        // Timing and reach.
        {"DurationEqualsCooldown", set("attack_duration", "0.55"), "ok"},
        {"DurationAboveCooldown", set("attack_duration", "0.56"), onLast() + kTiming},
        {"HitTimeEqualsDuration", set("attack_hit_time", "0.32"), onLast() + kTiming},
        {"RadiusSixteen", set("radius", "16"), onLast() + kTiming},
        {"RadiusJustBelowSixteen", set("radius", "15.9"), "ok"},
        {"PickupBeyondMagnet", set("gem_pickup_range", "42.5"), onLast() + kTiming},
        {"PickupEqualsMagnet", set("gem_pickup_range", "42"), "ok"},
        {"LimitsCheckedBeforeTiming", setBoth("elite_scale", "2", "radius", "16"), onLast() + kLimits},
    };
}

class HeroTableRule : public testing::TestWithParam<TableCase> {};

TEST_P(HeroTableRule, ReportsTheExactMessage) {
    BalanceTexts texts = builtinBalanceTexts();
    GetParam().edit(texts.hero);
    EXPECT_EQ(parseMessage(texts), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeroTableRule, testing::ValuesIn(heroCases()), caseName);

TEST(HeroTable, RowOrderIsFree) {
    BalanceTexts texts = builtinBalanceTexts();
    std::vector<std::string> lines = splitLines(texts.hero);
    // Reverses every row but the header; the parsed values must not change.
    std::reverse(lines.begin() + 1, lines.end());
    texts.hero = joinLines(lines);
    const BattleBalance reversed = parseBattleBalance(texts);
    EXPECT_EQ(reversed.hero.health, 50.0f);
    EXPECT_EQ(reversed.hero.speed_rank[7], 120.0f);
    EXPECT_EQ(reversed.hero.elixir_heal_fraction, 0.2f);
}

TEST(HeroTable, ValuesLandInTheirFields) {
    BalanceTexts texts = builtinBalanceTexts();
    setCellOf(texts.hero, "attack_cooldown_rank_3", "value", "0.5");
    setCellOf(texts.hero, "knockback_every_attacks", "value", "7");
    const BattleBalance balance = parseBattleBalance(texts);
    EXPECT_EQ(balance.hero.attack_cooldown_rank[3], 0.5f);
    // Rank 2 keeps its built-in value, showing the rank 3 cell landed in index 3 and nowhere else.
    EXPECT_EQ(balance.hero.attack_cooldown_rank[2], 0.55f);
    EXPECT_EQ(balance.hero.knockback_every_attacks, 7);
}

TEST(HeroTable, ExperienceToNextLevelGrowsByTheStep) {
    const HeroTuning& hero = defaultBattleBalance().hero;
    // The expected values fit 12 at level 1 and 8 more per level: 12 + 9 × 8 = 84 at level 10.
    EXPECT_EQ(experienceToNextLevel(hero, 1), 12);
    EXPECT_EQ(experienceToNextLevel(hero, 2), 20);
    EXPECT_EQ(experienceToNextLevel(hero, 10), 84);
}

}  // namespace
}  // namespace brimvale
