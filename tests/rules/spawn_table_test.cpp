/*
 * Tests the spawn schedule table through the full balance parser: each case rewrites or appends
 * rows in a copy of the built-in spawns text and checks the exact BalanceError message, or "ok".
 * Rows carry wave, enemy, weight, count, at and interval; a row is either weighted or an exact
 * schedule. Per-row errors name the row's line, and whole-table checks such as the weighted-enemy
 * and daemon rules report on the last line. Row positions come from the unedited built-in text, so
 * edits that replace or remove rows after a looked-up row keep those numbers valid.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/rules/balance.h"
#include "tests/rules/table_edit.h"

namespace brimvale {
namespace {

using namespace test;

const std::string& builtinSpawns() {
    static const std::string text = builtinBalanceTexts().spawns;
    return text;
}

// The line of the built-in row that starts with `row` (cells joined by tabs).
int line(std::string_view row) { return lineStartingWith(builtinSpawns(), row); }
// Error prefix for the built-in line of the row starting with `row`.
std::string at(std::string_view row) { return "spawns.tsv:" + std::to_string(line(row)) + ": "; }
// Error prefix for an explicit line, for appended rows and whole-table errors.
std::string at(int lineNumber) { return "spawns.tsv:" + std::to_string(lineNumber) + ": "; }

// The line is found in the unedited built-in text, then replaced in the case's copy.
std::function<void(std::string&)> replace(std::string row, std::string replacement) {
    return [=](std::string& text) { replaceLine(text, line(row), replacement); };
}

std::function<void(std::string&)> append(std::string row) {
    return [=](std::string& text) { appendLine(text, row); };
}

const int kLast = 127;  // 126 rows under the header
const std::string kDaemon = "enemy: daemon must appear exactly once, scheduled in the final wave";
const std::string kChoose = "weight/count: choose weighted spawning OR an exact scheduled count";
const std::string kInside = "at/interval: all scheduled arrivals must fall inside their wave";
const std::string kDuplicate = "enemy: duplicate spawn entry for this wave/time";

std::vector<TableCase> spawnCases() {
    return {
        {"WaveZero", replace("1\tpeon", "0\tpeon\t9\t0\t0\t0"), at(2) + "wave: expected an integer in [1, 15]"},
        {"UnknownEnemy", replace("1\tpeon", "1\timp\t9\t0\t0\t0"), at(2) + "enemy: unknown enemy id: imp"},
        {"NegativeWeight", replace("1\tpeon", "1\tpeon\t-1\t0\t0\t0"),
         at(2) + "weight: expected an integer in [0, 100000]"},
        {"CountAbove64", replace("4\tgoblin-sapper\t0\t3\t4", "4\tgoblin-sapper\t0\t65\t4\t0"),
         at("4\tgoblin-sapper\t0\t3\t4") + "count: expected an integer in [0, 64]"},
        {"AtBeyondTenMinutes", replace("4\tgoblin-sapper\t0\t3\t4", "4\tgoblin-sapper\t0\t3\t601\t0"),
         at("4\tgoblin-sapper\t0\t3\t4") + "at: expected a finite number in [0.000000, 600.000000]"},
        {"NegativeInterval", replace("4\tgoblin-sapper\t0\t3\t4", "4\tgoblin-sapper\t0\t3\t4\t-1"),
         at("4\tgoblin-sapper\t0\t3\t4") + "interval: expected a finite number in [0.000000, 600.000000]"},
        // The daemon.
        {"SecondDaemon", append("15\tdaemon\t0\t1\t2\t0"), at(kLast + 1) + kDaemon},
        {"DaemonInWave14", replace("15\tdaemon", "14\tdaemon\t0\t1\t1\t0"), at("15\tdaemon") + kDaemon},
        {"WeightedDaemon", replace("15\tdaemon", "15\tdaemon\t5\t0\t0\t0"), at("15\tdaemon") + kDaemon},
        {"TwoDaemonsInOneRow", replace("15\tdaemon", "15\tdaemon\t0\t2\t1\t0"), at("15\tdaemon") + kDaemon},
        {"NoDaemon", [](std::string& t) { removeLine(t, line("15\tdaemon")); },
         at(kLast - 1) + "enemy: the final wave needs exactly one scheduled daemon"},
        // Weighted or scheduled.
        {"BothWeightAndCount", replace("1\tpeon", "1\tpeon\t9\t1\t0\t0"), at(2) + kChoose},
        {"NeitherWeightNorCount", replace("1\tpeon", "1\tpeon\t0\t0\t0\t0"), at(2) + kChoose},
        {"WeightedWithSchedule", replace("1\tpeon", "1\tpeon\t9\t0\t1\t0"),
         at(2) + "at/interval: weighted rows must use zero schedule fields"},
        {"WeightedWithInterval", replace("1\tpeon", "1\tpeon\t9\t0\t0\t2"),
         at(2) + "at/interval: weighted rows must use zero schedule fields"},
        {"LastArrivalAtWaveEnd", replace("4\tgoblin-sapper\t0\t3\t4", "4\tgoblin-sapper\t0\t3\t4\t13"),
         at("4\tgoblin-sapper\t0\t3\t4") + kInside},
        {"LastArrivalJustInside", replace("4\tgoblin-sapper\t0\t3\t4", "4\tgoblin-sapper\t0\t3\t4\t12.9"), "ok"},
        {"SingleArrivalAnyInterval", replace("4\tgoblin-sapper\t0\t3\t4", "4\tgoblin-sapper\t0\t1\t4\t600"), "ok"},
        {"SingleArrivalAtWaveEnd", replace("4\tgoblin-sapper\t0\t3\t4", "4\tgoblin-sapper\t0\t1\t30\t0"),
         at("4\tgoblin-sapper\t0\t3\t4") + kInside},
        // Duplicates.
        {"TwoSkeletonGroupsAtFive", replace("8\tskeleton\t0\t20\t20", "8\tskeleton\t0\t10\t5\t0"),
         at("8\tskeleton\t0\t20\t20") + kDuplicate},
        {"SameTimeWrittenDifferently", replace("8\tskeleton\t0\t20\t20", "8\tskeleton\t0\t10\t5.0000001\t0"),
         at("8\tskeleton\t0\t20\t20") + kDuplicate},
        {"SameTimeWrittenAsMinusZero", replace("7\tskeleton\t0\t32\t10", "7\tskeleton\t0\t16\t-0\t0"),
         at("7\tskeleton\t0\t32\t10") + kDuplicate},
        {"SecondWeightedRow", append("1\tpeon\t5\t0\t0\t0"), at(kLast + 1) + kDuplicate},
        {"SameEnemyInAnotherWave", append("1\tcatapult\t5\t0\t0\t0"), "ok"},
        // Whole table.
        {"WaveWithOnlyScheduledRows",
         [](std::string& t) {
             // Both wave-1 rows become single scheduled arrivals, so the expected message finds no
             // weighted enemy in wave 1.
             replaceLine(t, line("1\tpeon"), "1\tpeon\t0\t1\t0\t0");
             replaceLine(t, line("1\tgrunt"), "1\tgrunt\t0\t1\t0\t0");
         },
         at(kLast) + "weight: each wave needs at least one weighted enemy"},
        {"WeightCheckedBeforeDaemon",
         [](std::string& t) {
             // The daemon row goes first; it is the last line, so the peon and grunt line numbers
             // from the built-in text still hold.
             removeLine(t, line("15\tdaemon"));
             replaceLine(t, line("1\tpeon"), "1\tpeon\t0\t1\t0\t0");
             replaceLine(t, line("1\tgrunt"), "1\tgrunt\t0\t1\t0\t0");
         },
         at(kLast - 1) + "weight: each wave needs at least one weighted enemy"},
        {"HeaderOnly", [](std::string& t) { t = "wave\tenemy\tweight\tcount\tat\tinterval\n"; },
         "spawns.tsv:1: table is empty"},
    };
}

class SpawnTableRule : public testing::TestWithParam<TableCase> {};

TEST_P(SpawnTableRule, ReportsTheExactMessage) {
    BalanceTexts texts = builtinBalanceTexts();
    GetParam().edit(texts.spawns);
    EXPECT_EQ(parseMessage(texts), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpawnTableRule, testing::ValuesIn(spawnCases()), caseName);

TEST(SpawnTable, RulesKeepFileOrder) {
    BalanceTexts texts = builtinBalanceTexts();
    appendLine(texts.spawns, "1\tcatapult\t5\t0\t0\t0");
    const BattleBalance balance = parseBattleBalance(texts);
    // 126 built-in rows plus the appended one.
    ASSERT_EQ(balance.spawns.size(), 127u);
    EXPECT_EQ(balance.spawns.front().enemy, EnemyId::Peon);
    // Index 125 is the last built-in row, the daemon, so rows are stored in file order.
    EXPECT_EQ(balance.spawns[125].enemy, EnemyId::Daemon);
    EXPECT_EQ(balance.spawns.back().enemy, EnemyId::Catapult);
    // Wave numbers start at 1 in the file and at 0 in wave_index.
    EXPECT_EQ(balance.spawns.back().wave_index, 0);
    EXPECT_EQ(balance.spawns.back().weight, 5);
}

}  // namespace
}  // namespace brimvale
