/*
 * Checks the rules of waves.tsv through exact parse messages. Each TableCase pairs a name, an edit
 * of the waves text and the expected message. WaveTableRule applies the edit to fresh built-in
 * texts and parses all tables together, so a wave edit can also surface as a fault in spawns.tsv.
 * The helpers at and set turn a wave number into its built-in line. Two further tests show that
 * rows are placed by their wave column, not by file order, and that a random colour is kept.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/rules/balance.h"
#include "tests/rules/table_edit.h"

namespace brimvale {
namespace {

using namespace test;

// Built-in rows stand in wave order under the header: line = wave + 1.
std::string at(int wave) { return "waves.tsv:" + std::to_string(wave + 1) + ": "; }

// Captures by value, because the returned edit runs after this call has returned. It edits line
// wave + 1.
std::function<void(std::string&)> set(int wave, std::string column, std::string value) {
    return [=](std::string& text) { setCell(text, wave + 1, column, value); };
}

// Shared by every name_key case, whichever part of the key is wrong.
const std::string kNameKey =
    "name_key: expected a wave.* localization key with lowercase letters, digits, dots or underscores";

std::vector<TableCase> waveCases() {
    return {
        {"WaveZero", set(1, "wave", "0"), at(1) + "wave: expected an integer in [1, 15]"},
        {"Wave16", set(1, "wave", "16"), at(1) + "wave: expected an integer in [1, 15]"},
        {"DuplicateWave", set(2, "wave", "1"), at(2) + "wave: duplicate wave"},
        {"BareWavePrefix", set(3, "name_key", "wave."), at(3) + kNameKey},
        {"CapitalInNameKey", set(3, "name_key", "wave.Troll_fury"), at(3) + kNameKey},
        {"NameKeyWithoutPrefix", set(3, "name_key", "troll_fury"), at(3) + kNameKey},
        {"HyphenInNameKey", set(3, "name_key", "wave.troll-fury"), at(3) + kNameKey},
        {"DotsDigitsAndUnderscores", set(3, "name_key", "wave.troll.fury_2"), "ok"},
        {"ShortDuration", set(1, "duration", "0.5"),
         at(1) + "duration: expected a finite number in [1.000000, 600.000000]"},
        {"FastSpawning", set(1, "spawn_interval", "0.04"),
         at(1) + "spawn_interval: expected a finite number in [0.050000, 60.000000]"},
        {"NoSpawnCount", set(1, "spawn_count", "0"), at(1) + "spawn_count: expected an integer in [1, 64]"},
        {"ZeroStrength", set(1, "strength", "0"),
         at(1) + "strength: expected a finite number in [0.010000, 100.000000]"},
        {"UnknownColor", set(5, "enemy_color", "green"), at(5) + "enemy_color: unknown team color id: green"},
        {"RandomColor", set(5, "enemy_color", "random"), "ok"},
        {"UnknownSound", set(15, "start_sound", "bell"), at(15) + "start_sound: expected none or thunder"},
        {"MissingWave", [](std::string& t) { removeLine(t, 8); }, "waves.tsv:15: wave: all 15 waves are required"},
        {"ShortWaveCutsSchedule", set(4, "duration", "25"),
         "spawns.tsv:" + std::to_string(lineStartingWith(builtinBalanceTexts().spawns, "4\tgoblin-sapper\t0\t3\t25")) +
             ": at/interval: all scheduled arrivals must fall inside their wave"},
    };
}

class WaveTableRule : public testing::TestWithParam<TableCase> {};

TEST_P(WaveTableRule, ReportsTheExactMessage) {
    BalanceTexts texts = builtinBalanceTexts();
    // Only the waves text is edited; the other tables stay built-in.
    GetParam().edit(texts.waves);
    EXPECT_EQ(parseMessage(texts), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WaveTableRule, testing::ValuesIn(waveCases()), caseName);

TEST(WaveTable, RowsLandAtTheirWaveIndex) {
    BalanceTexts texts = builtinBalanceTexts();
    std::vector<std::string> lines = splitLines(texts.waves);
    // Swaps the rows of wave 1 and wave 15 (index 0 is the header). The parsed waves must still
    // land at indices 0 and 14.
    std::swap(lines[1], lines[15]);
    texts.waves = joinLines(lines);
    const BattleBalance balance = parseBattleBalance(texts);
    EXPECT_EQ(balance.waves[0].name_key, "wave.first_fangs");
    EXPECT_EQ(balance.waves[14].name_key, "wave.last_dawn");
    EXPECT_EQ(balance.waves[14].start_sound, WaveStartSound::Thunder);
}

TEST(WaveTable, RandomColorIsKept) {
    BalanceTexts texts = builtinBalanceTexts();
    setCell(texts.waves, 2, "enemy_color", "random");
    EXPECT_EQ(parseBattleBalance(texts).waves[0].enemy_color, TeamColor::Random);
}

}  // namespace
}  // namespace brimvale
