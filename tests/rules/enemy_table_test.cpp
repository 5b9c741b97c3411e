/*
 * Drives the enemy table parser with targeted edits and checks the exact text each edit produces.
 * Each TableCase pairs an edit of the builtin enemies.tsv text with the expected result of
 * parseMessage. The edits are built from set, which changes one cell of the row with a given id,
 * and from edits, which applies several such changes in order. Many cases sit just inside or just
 * outside one range or cross-column rule. The plain tests after the suite check that row order,
 * the letter case of gem colors and the boolean flags parse to the expected types.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/rules/balance.h"
#include "tests/rules/table_edit.h"

namespace brimvale {
namespace {

using namespace test;

// Built-in rows stand in EnemyId order under the header: line = code + 2.
std::string at(EnemyId id) { return "enemies.tsv:" + std::to_string(static_cast<int>(id) + 2) + ": "; }

// Captures id, column and value by copy, so the returned edit stays valid after the case list is
// built. The edit calls setCellOf on the whole table text with the row id, the column name and the
// new value.
std::function<void(std::string&)> set(std::string id, std::string column, std::string value) {
    return [=](std::string& text) { setCellOf(text, id, column, value); };
}

// Copies the steps and runs them in order on the same text, so later steps see earlier changes.
// GroundDaemon needs both its flying and radius edits in place before parsing. Radius 15 is the
// ground maximum shown in the GroundRadius20 message, so only the dash rule can fail.
std::function<void(std::string&)> edits(std::vector<std::function<void(std::string&)>> steps) {
    return [steps](std::string& text) {
        for (const auto& step : steps) {
            step(text);
        }
    };
}

// Shared message tails for rules that check several columns together. Each is appended to the row
// prefix from at.
const std::string kCharge =
    "charge_windup: melee charge needs positive windup, duration, range, a speed bonus and a longer cooldown";
const std::string kDash =
    "dash_windup: daemon dash requires flying melee behavior and six positive dash values, or all zero";
const std::string kReposition =
    "reposition_after_attacks: ranged repositioning needs positive attack count and duration, or both zero";
const std::string kTiming = "animation_duration: must include windup and the complete burst";
const std::string kRangedProjectile =
    "projectile: ranged enemies need a projectile with positive speed, radius and lifetime";

// Where the edit leaves the table valid, the case expects the text "ok" instead of a message.
// Range messages print number bounds with six decimals and integer bounds plainly, so a health of
// 0 falls below 0.001. Ground enemies accept radii up to 15 and flying ones up to 64, so
// GroundRadius20 fails while FlyingRadius65 is just over the flying limit.
std::vector<TableCase> enemyCases() {
    return {
        {"UnknownId", set("peon", "id", "imp"), at(EnemyId::Peon) + "enemy: unknown enemy id: imp"},
        {"DuplicateId", set("grunt", "id", "peon"), at(EnemyId::Grunt) + "id: duplicate enemy"},
        {"UnknownBehavior", set("peon", "behavior", "brawler"),
         at(EnemyId::Peon) + "behavior: expected melee, ranged, suicide, necromancer or summoner"},
        {"FlyingTwo", set("peon", "flying", "2"), at(EnemyId::Peon) + "flying: expected an integer in [0, 1]"},
        {"ZeroHealth", set("peon", "health", "0"),
         at(EnemyId::Peon) + "health: expected a finite number in [0.001000, 1000000.000000]"},
        {"CooldownTooShort", set("peon", "cooldown", "0.04"),
         at(EnemyId::Peon) + "cooldown: expected a finite number in [0.050000, 60.000000]"},
        {"GroundRadius20", set("ogre", "radius", "20"),
         at(EnemyId::Ogre) + "radius: expected a finite number in [1.000000, 15.000000]"},
        {"FlyingRadius20", set("ogre", "flying", "1"), "ok"},
        {"FlyingRadius65", set("dragon", "radius", "65"),
         at(EnemyId::Dragon) + "radius: expected a finite number in [1.000000, 64.000000]"},
        {"NegativeExperience", set("peon", "experience", "-1"),
         at(EnemyId::Peon) + "experience: expected an integer in [0, 100000]"},
        {"UnknownProjectile", set("troll-axethrower", "projectile", "arrow"),
         at(EnemyId::TrollAxethrower) + "projectile: unknown projectile kind"},
        {"BurstOf17", set("spearman", "burst_count", "17"),
         at(EnemyId::Spearman) + "burst_count: expected an integer in [1, 16]"},
        {"FiveWalkFrames", set("peon", "walk_frames", "5"),
         at(EnemyId::Peon) + "walk_frames: expected an integer in [1, 4]"},
        {"LowerCaseGemColor", set("peon", "gem_color", "59dde8"), "ok"},
        {"FiveDigitGemColor", set("peon", "gem_color", "59DDE"),
         at(EnemyId::Peon) + "gem_color: expected exactly six hexadecimal digits RRGGBB"},
        {"PrefixedGemColor", set("peon", "gem_color", "0x59DDE8"),
         at(EnemyId::Peon) + "gem_color: expected exactly six hexadecimal digits RRGGBB"},
        {"SignedGemColor", set("peon", "gem_color", "-59DDE"),
         at(EnemyId::Peon) + "gem_color: expected exactly six hexadecimal digits RRGGBB"},
        {"SharedGemColorOnLaterRow", set("grunt", "gem_color", "59dde8"),
         at(EnemyId::Grunt) + "gem_color: each enemy type needs a unique gem color"},
        {"HitsToKillAboveLimit", set("skeleton", "hits_to_kill", "10001"),
         at(EnemyId::Skeleton) + "hits_to_kill: expected an integer in [0, 10000]"},
        {"ChargeSpeedBelowOne", set("peon", "charge_speed_multiplier", "0.5"),
         at(EnemyId::Peon) + "charge_speed_multiplier: expected a finite number in [1.000000, 3.000000]"},
        // Melee charge.
        {"ChargeRangeEqualsAttackRange", set("raider", "charge_trigger_range", "22"), at(EnemyId::Raider) + kCharge},
        {"ChargeRange240", set("raider", "charge_trigger_range", "240"), "ok"},
        {"ChargeWithoutSpeedBonus", set("raider", "charge_speed_multiplier", "1"), at(EnemyId::Raider) + kCharge},
        {"ChargeCooldownEqualsDuration", set("raider", "charge_cooldown", "1.2"), at(EnemyId::Raider) + kCharge},
        {"OnlySpeedBonus", set("peon", "charge_speed_multiplier", "1.5"), at(EnemyId::Peon) + kCharge},
        {"ChargeOnRanged",
         edits({set("spearman", "charge_windup", "0.5"), set("spearman", "charge_duration", "1"),
                set("spearman", "charge_cooldown", "5"), set("spearman", "charge_speed_multiplier", "1.5"),
                set("spearman", "charge_trigger_range", "300")}),
         at(EnemyId::Spearman) + kCharge},
        {"ChargeOnPeon",
         edits({set("peon", "charge_windup", "0.5"), set("peon", "charge_duration", "1"),
                set("peon", "charge_cooldown", "5"), set("peon", "charge_speed_multiplier", "1.5"),
                set("peon", "charge_trigger_range", "100")}),
         "ok"},
        // Necromancers and summoners.
        {"NecrolyteWithoutRadius", set("necrolyte", "resurrection_radius", "0"),
         at(EnemyId::Necrolyte) +
             "resurrection_radius: necromancers require a positive radius; other behaviors require zero"},
        {"PeonRaisesTheDead", set("peon", "resurrection_radius", "50"),
         at(EnemyId::Peon) +
             "resurrection_radius: necromancers require a positive radius; other behaviors require zero"},
        {"WarlockWithoutLimit", set("warlock", "summon_maximum_alive", "0"),
         at(EnemyId::Warlock) +
             "summon_maximum_alive: summoners require a positive limit; other behaviors require zero"},
        {"PeonSummons", set("peon", "summon_maximum_alive", "1"),
         at(EnemyId::Peon) + "summon_maximum_alive: summoners require a positive limit; other behaviors require zero"},
        // Daemon dash.
        {"DashOnPeon", set("peon", "dash_windup", "0.5"), at(EnemyId::Peon) + kDash},
        {"DashOnDragon", set("dragon", "dash_speed", "100"), at(EnemyId::Dragon) + kDash},
        {"GroundDaemon", edits({set("daemon", "flying", "0"), set("daemon", "radius", "15")}),
         at(EnemyId::Daemon) + kDash},
        {"DaemonMissingOneDashValue", set("daemon", "dash_trigger_range", "0"), at(EnemyId::Daemon) + kDash},
        {"DaemonWithoutDash",
         edits({set("daemon", "dash_windup", "0"), set("daemon", "dash_speed", "0"),
                set("daemon", "dash_duration", "0"), set("daemon", "dash_cooldown", "0"),
                set("daemon", "dash_damage_multiplier", "0"), set("daemon", "dash_trigger_range", "0")}),
         "ok"},
        // Repositioning.
        {"RepositionWithoutDuration", set("troll-axethrower", "reposition_duration", "0"),
         at(EnemyId::TrollAxethrower) + kReposition},
        {"RepositionDurationWithoutCount", set("troll-axethrower", "reposition_after_attacks", "0"),
         at(EnemyId::TrollAxethrower) + kReposition},
        {"MeleeRepositions",
         edits({set("peon", "reposition_after_attacks", "1"), set("peon", "reposition_duration", "1")}),
         at(EnemyId::Peon) + kReposition},
        {"RangedWithoutRepositioning",
         edits({set("spearman", "reposition_after_attacks", "0"), set("spearman", "reposition_duration", "0")}), "ok"},
        // Attack timing.
        {"SpearmanAnimationJustTooShort", set("spearman", "animation_duration", "0.43"),
         at(EnemyId::Spearman) + kTiming},
        {"SpearmanAnimationLongEnough", set("spearman", "animation_duration", "0.44"), "ok"},
        {"AnimationEqualsWindup", set("peon", "animation_duration", "0.24"), at(EnemyId::Peon) + kTiming},
        {"BurstWithoutInterval", set("peon", "burst_count", "2"), at(EnemyId::Peon) + kTiming},
        // Projectiles.
        {"RangedWithoutProjectile", set("troll-axethrower", "projectile", "none"),
         at(EnemyId::TrollAxethrower) + kRangedProjectile},
        {"RangedProjectileWithoutSpeed", set("troll-axethrower", "projectile_speed", "0"),
         at(EnemyId::TrollAxethrower) + kRangedProjectile},
        {"RangedProjectileWithoutRadius", set("catapult", "projectile_radius", "0"),
         at(EnemyId::Catapult) + kRangedProjectile},
        {"RangedProjectileWithoutLifetime", set("dragon", "projectile_lifetime", "0"),
         at(EnemyId::Dragon) + kRangedProjectile},
        {"MeleeShoots", set("peon", "projectile", "axe"),
         at(EnemyId::Peon) + "projectile: only ranged enemies may fire projectiles"},
        {"SapperWithoutExplosion", set("goblin-sapper", "explosion_radius", "0"),
         at(EnemyId::GoblinSapper) + "explosion_radius: suicide enemies need a positive explosion radius"},
        // Whole table.
        {"MissingLastEnemy", [](std::string& t) { removeLine(t, lineOfKey(t, "fire-elemental")); },
         "enemies.tsv:15: id: all 15 enemy ids are required"},
        {"MissingFirstEnemy", [](std::string& t) { removeLine(t, lineOfKey(t, "peon")); },
         "enemies.tsv:15: id: all 15 enemy ids are required"},
        {"WrongHeader", [](std::string& t) { replaceLine(t, 1, "id\tname"); },
         "enemies.tsv:1: header: expected columns: " + splitLines(builtinBalanceTexts().enemies)[0]},
    };
}

// Value-parameterized fixture, and each instance receives one TableCase through GetParam.
class EnemyTableRule : public testing::TestWithParam<TableCase> {};

TEST_P(EnemyTableRule, ReportsTheExactMessage) {
    // Each case starts from a fresh copy of the builtin texts, so edits never carry over between
    // cases. Only the enemies table is changed.
    BalanceTexts texts = builtinBalanceTexts();
    GetParam().edit(texts.enemies);
    // parseMessage receives all four tables, and only the enemies table differs from the builtin
    // text.
    EXPECT_EQ(parseMessage(texts), GetParam().expected);
}

// caseName derives each instance's name from its case, so a failure is reported under a name such
// as DuplicateId.
INSTANTIATE_TEST_SUITE_P(Cases, EnemyTableRule, testing::ValuesIn(enemyCases()), caseName);

TEST(EnemyTable, ShuffledRowsGiveTheSameTypes) {
    BalanceTexts texts = builtinBalanceTexts();
    std::vector<std::string> lines = splitLines(texts.enemies);
    // Reverses every row except the header at index 0, then swaps the rows now at indices 3 and 9.
    // The middle row at index 8 keeps its place through both steps, and every other row moves.
    std::reverse(lines.begin() + 1, lines.end());
    std::swap(lines[3], lines[9]);
    texts.enemies = joinLines(lines);
    // The parser must place each row by its id, so enemies[i] still matches EnemyId i and the
    // builtin values.
    const BattleBalance shuffled = parseBattleBalance(texts);
    const BattleBalance& original = defaultBattleBalance();
    for (std::size_t i = 0; i < kEnemyCount; ++i) {
        const EnemyType& a = shuffled.enemies[i];
        const EnemyType& b = original.enemies[i];
        EXPECT_EQ(a.id, enemyIdText(static_cast<EnemyId>(i)));
        EXPECT_EQ(a.id, b.id);
        EXPECT_EQ(a.name_ru, b.name_ru);
        EXPECT_EQ(a.health, b.health);
        EXPECT_EQ(a.gem_color, b.gem_color);
        EXPECT_EQ(a.charge_trigger_range, b.charge_trigger_range);
    }
}

TEST(EnemyTable, GemColorIsCaseInsensitive) {
    BalanceTexts texts = builtinBalanceTexts();
    setCellOf(texts.enemies, "peon", "gem_color", "59dde8");
    // Lowercase hex must give the same value as the builtin uppercase cell, 0x59DDE8.
    EXPECT_EQ(parseBattleBalance(texts).enemy(EnemyId::Peon).gem_color, 0x59DDE8u);
}

TEST(EnemyTable, FlagsAreBooleans) {
    BalanceTexts texts = builtinBalanceTexts();
    // Turning on both flags for the grunt must parse them as true, while its flying flag stays
    // false.
    setCellOf(texts.enemies, "grunt", "knockback_immune", "1");
    setCellOf(texts.enemies, "grunt", "match_hero_speed", "1");
    const BattleBalance balance = parseBattleBalance(texts);
    const EnemyType& grunt = balance.enemy(EnemyId::Grunt);
    EXPECT_TRUE(grunt.knockback_immune);
    EXPECT_TRUE(grunt.match_hero_speed);
    EXPECT_FALSE(grunt.flying);
}

}  // namespace
}  // namespace brimvale
