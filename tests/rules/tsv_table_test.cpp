/*
 * Tests the tab-separated table reader and the cell parsers that balance loading is built on.
 * readMessage wraps readTsvTable and turns a thrown BalanceError into its text, so most cases
 * compare whole messages of the form "table:line: label: detail". The tests cover line ends and
 * the byte order mark, how skipped comment and blank lines still count toward reported line
 * numbers, header and column checks, the row limit, the number and integer grammars, and the range
 * messages of the row readers. Some tests edit builtinBalanceTexts with the table_edit helpers to
 * show how the same faults read in hero.tsv.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/rules/balance.h"
#include "battle/rules/tsv_table.h"
#include "tests/rules/table_edit.h"

namespace brimvale {
namespace {

using namespace test;

// Returns "ok" when the table reads, otherwise the error text. Only BalanceError is caught, so any
// other exception still fails the calling test. Every parameterised case below relies on the
// default header "a\tb".
std::string readMessage(std::string_view text, std::string_view header = "a\tb") {
    try {
        readTsvTable(text, "t.tsv", header);
        return "ok";
    } catch (const BalanceError& error) {
        return error.what();
    }
}

// Rebuilds the built-in hero text with a byte order mark in front and "\r\n" after every line, the
// last one included. The parsed values must then equal those of defaultBattleBalance.
TEST(TsvDialect, WindowsLineEndsAndByteOrderMarkParseLikeTheBuiltInText) {
    BalanceTexts texts = builtinBalanceTexts();
    std::string windows = "\xEF\xBB\xBF";
    for (const std::string& line : splitLines(texts.hero)) {
        windows += line + "\r\n";
    }
    texts.hero = windows;
    const BattleBalance balance = parseBattleBalance(texts);
    EXPECT_EQ(balance.hero.health, defaultBattleBalance().hero.health);
    EXPECT_EQ(balance.hero.elixir_heal_fraction, defaultBattleBalance().hero.elixir_heal_fraction);
}

TEST(TsvDialect, CommentsAndBlankLinesBeforeTheHeaderAreSkippedButCounted) {
    const std::vector<TsvRow> rows = readTsvTable("# note\n\n\r\na\tb\n#x\t\n1\t2\n\n3\t4", "t.tsv", "a\tb");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].line, 6);
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(rows[1].line, 8);  // a last line without a line feed is still a line
    EXPECT_EQ(rows[1].table, "t.tsv");
}

TEST(TsvDialect, OnlyOneCarriageReturnIsRemoved) {
    // The line feed splits the line and exactly one "\r" is removed, which leaves "2\r". The row
    // is still accepted, so the surrounding-space check does not treat a carriage return as space.
    const std::vector<TsvRow> rows = readTsvTable("a\tb\n1\t2\r\r\n", "t.tsv", "a\tb");
    EXPECT_EQ(rows.at(0).cells[1], "2\r");
}

TEST(TsvDialect, ByteOrderMarkCountsOnlyOnTheFirstLine) {
    EXPECT_EQ(readMessage("\xEF\xBB\xBF"
                          "a\tb\n1\t2\n"),
              "ok");
    EXPECT_EQ(readMessage("\n\xEF\xBB\xBF"
                          "a\tb\n1\t2\n"),
              "t.tsv:2: header: expected columns: a\tb");
}

// name serves both as the generated test name and as the printed form of a case.
struct DialectCase {
    std::string name;
    std::string text;
    std::string expected;
};

// gtest uses this overload to print a failing case by its name instead of dumping the raw bytes of
// the struct.
void PrintTo(const DialectCase& dialectCase, std::ostream* out) { *out << dialectCase.name; }

class TsvDialectRule : public testing::TestWithParam<DialectCase> {};

TEST_P(TsvDialectRule, ReportsTheExactMessage) { EXPECT_EQ(readMessage(GetParam().text), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Cases, TsvDialectRule,
    testing::Values(DialectCase{"WrongHeader", "a\tc\n1\t2\n", "t.tsv:1: header: expected columns: a\tb"},
                    DialectCase{"HeaderWithTrailingTab", "a\tb\t\n1\t2\n", "t.tsv:1: header: expected columns: a\tb"},
                    DialectCase{"HeaderAfterComments", "#\n#\nb\ta\n", "t.tsv:3: header: expected columns: a\tb"},
                    DialectCase{"TooManyColumns", "a\tb\n1\t2\t3\n",
                                "t.tsv:2: row: wrong number of tab-separated columns"},
                    DialectCase{"TooFewColumns", "a\tb\n1\n", "t.tsv:2: row: wrong number of tab-separated columns"},
                    DialectCase{"EmptyLastCell", "a\tb\n1\t\n", "t.tsv:2: b: empty value or surrounding spaces"},
                    DialectCase{"EmptyFirstCell", "a\tb\n\t2\n", "t.tsv:2: a: empty value or surrounding spaces"},
                    DialectCase{"TrailingSpace", "a\tb\n1\t2 \n", "t.tsv:2: b: empty value or surrounding spaces"},
                    DialectCase{"LeadingSpace", "a\tb\n 1\t2\n", "t.tsv:2: a: empty value or surrounding spaces"},
                    DialectCase{"InnerSpaceIsFine", "a\tb\n1 1\t2\n", "ok"},
                    DialectCase{"EmptyText", "", "t.tsv:1: table is empty"},
                    DialectCase{"OnlyComments", "# a\tb\n\n", "t.tsv:1: table is empty"},
                    DialectCase{"HeaderOnly", "a\tb\n", "t.tsv:1: table is empty"},
                    DialectCase{"HeaderOnALaterLineOnly", "#\n\n#\na\tb\n\n", "t.tsv:1: table is empty"}),
    [](const testing::TestParamInfo<DialectCase>& info) { return info.param.name; });

TEST(TsvDialect, ValueWithTrailingSpaceOnLineTwoNamesTheValueColumn) {
    BalanceTexts texts = builtinBalanceTexts();
    replaceLine(texts.hero, 2, "health\t50 ");
    EXPECT_EQ(parseMessage(texts), "hero.tsv:2: value: empty value or surrounding spaces");
    replaceLine(texts.hero, 2, "health\t50\t1");
    EXPECT_EQ(parseMessage(texts), "hero.tsv:2: row: wrong number of tab-separated columns");
}

TEST(TsvDialect, ReportedLinesCountSkippedLines) {
    BalanceTexts texts = builtinBalanceTexts();
    setCellOf(texts.hero, "damage", "value", "0");
    texts.hero = "# tuned by hand\n\n" + texts.hero;
    EXPECT_EQ(parseMessage(texts), "hero.tsv:5: damage: expected a finite number in [0.001000, 100000.000000]");
}

TEST(TsvDialect, TwoThousandRowsAreAcceptedAndOneMoreIsNot) {
    std::string text = "a\tb\n";
    for (int i = 0; i < 2000; ++i) {
        text += "1\t2\n";
    }
    EXPECT_EQ(readTsvTable(text, "t.tsv", "a\tb").size(), 2000u);
    EXPECT_EQ(readMessage("# comment\n" + text + "1\t2\n"), "t.tsv:2003: row: too many rows");
    // Each row's own faults come before the count.
    EXPECT_EQ(readMessage(text + "1\n"), "t.tsv:2002: row: wrong number of tab-separated columns");
}

TEST(TsvDialect, TwoThousandHeroRowsFailOnTheirKeysNotTheirCount) {
    BalanceTexts texts = builtinBalanceTexts();
    for (int i = 0; i < 2000 - 83; ++i) {
        appendLine(texts.hero, "# filler");
    }
    for (int i = 0; i < 2000 - 83; ++i) {
        appendLine(texts.hero, "health\t50");
    }
    EXPECT_EQ(parseMessage(texts), "hero.tsv:" + std::to_string(85 + 2000 - 83) + ": key: duplicate key: health");
}

// One struct serves both cell grammars. value is a double, cast to float or int32 when compared,
// and it is ignored when accepted is false.
struct CellCase {
    std::string cell;
    bool accepted;
    double value;
};

TEST(NumberCell, FollowsTheGeneralNotation) {
    const CellCase cases[] = {
        {"12", true, 12.0},
        {"12.5", true, 12.5},
        {".5", true, 0.5},
        {"5.", true, 5.0},
        {"1e3", true, 1000.0},
        {"2.5E-2", true, 0.025},
        {"-3", true, -3.0},
        {"1e+2", true, 100.0},
        {"-0", true, 0.0},
        {"1e-60", true, 0.0},
        {"0.000", true, 0.0},
        {"+5", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
        {"infinity", false, 0},
        {"0x10", false, 0},
        {"1e", false, 0},
        {"1e+", false, 0},
        {".", false, 0},
        {"-", false, 0},
        {"1.2.3", false, 0},
        {"1,5", false, 0},
        {"5f", false, 0},
        {"e5", false, 0},
        {"1e39", false, 0},
        {"-1e39", false, 0},
        {"--1", false, 0},
        {"1 ", false, 0},
        {"99999999999999999999999999999999999999999", false, 0},
    };
    // The sentinel 12345 stands in for an untouched output. Only accepted cells check the value,
    // so what a rejected parse leaves in it is not pinned. "-0" passes because -0.0f == 0.0f.
    // "1e-60" underflows to 0 and is accepted, whereas "1e39", beyond the float range, is
    // rejected.
    for (const CellCase& c : cases) {
        float value = 12345.0f;
        EXPECT_EQ(parseNumberCell(c.cell, value), c.accepted) << c.cell;
        if (c.accepted) {
            EXPECT_EQ(value, static_cast<float>(c.value)) << c.cell;
        }
    }
}

// Each expected value is the compiler's own float rounding of the same decimal literal, so the
// parser must agree with it exactly.
TEST(NumberCell, RoundsToTheNearestFloat) {
    float value = 0.0f;
    ASSERT_TRUE(parseNumberCell("0.063186", value));
    EXPECT_EQ(value, 0.063186f);
    ASSERT_TRUE(parseNumberCell("3.272727273", value));
    EXPECT_EQ(value, 3.272727273f);
}

// The double field holds both int32 extremes exactly. Leading zeros pass, while a sign "+", a
// decimal point, an exponent and out-of-range values are refused.
TEST(IntegerCell, AcceptsOnlyPlainDecimalIntegers) {
    const CellCase cases[] = {
        {"12", true, 12},
        {"-3", true, -3},
        {"0", true, 0},
        {"007", true, 7},
        {"2147483647", true, 2147483647.0},
        {"-2147483648", true, -2147483648.0},
        {"+1", false, 0},
        {"1.0", false, 0},
        {"1e3", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {" 1", false, 0},
        {"0x1", false, 0},
    };
    for (const CellCase& c : cases) {
        std::int32_t value = 99;
        EXPECT_EQ(parseIntegerCell(c.cell, value), c.accepted) << c.cell;
        if (c.accepted) {
            EXPECT_EQ(value, static_cast<std::int32_t>(c.value)) << c.cell;
        }
    }
}

TEST(TsvRowReaders, ReportRangeFaultsWithTheirBounds) {
    // Aggregate order is table name, line, cells. Every message below takes "x.tsv:7" from here.
    const TsvRow row{"x.tsv", 7, {"5", "0.5", "goblin"}};
    EXPECT_EQ(row.readInteger(0, "n", 0, 10), 5);
    EXPECT_EQ(row.readNumber(1, "f", 0.0f, 1.0f), 0.5f);
    // The inner try checks the exact text and then rethrows, so EXPECT_THROW still checks the
    // exception type. Integer bounds print bare, while number bounds print with six decimals ("%f"
    // style).
    EXPECT_THROW(
        {
            try {
                row.readInteger(0, "n", -2, 4);
            } catch (const BalanceError& error) {
                EXPECT_STREQ(error.what(), "x.tsv:7: n: expected an integer in [-2, 4]");
                throw;
            }
        },
        BalanceError);
    EXPECT_THROW(
        {
            try {
                row.readNumber(1, "f", 0.75f, 2.5f);
            } catch (const BalanceError& error) {
                EXPECT_STREQ(error.what(), "x.tsv:7: f: expected a finite number in [0.750000, 2.500000]");
                throw;
            }
        },
        BalanceError);
    EXPECT_THROW(
        {
            try {
                row.readEnemyId(2);
            } catch (const BalanceError& error) {
                EXPECT_STREQ(error.what(), "x.tsv:7: enemy: unknown enemy id: goblin");
                throw;
            }
        },
        BalanceError);
}

// Codes 0 to 14 map to these fifteen texts in array order, in both directions. Lookup is
// case-sensitive ("Peon" fails). Code 15 has no text and yields an empty string.
TEST(EnemyIds, TextsRoundTripInCodeOrder) {
    const char* texts[] = {"peon",     "grunt",        "ogre",     "troll-axethrower", "goblin-sapper",
                           "catapult", "death-knight", "dragon",   "skeleton",         "daemon",
                           "raider",   "necrolyte",    "spearman", "warlock",          "fire-elemental"};
    for (std::size_t code = 0; code < kEnemyCount; ++code) {
        EXPECT_EQ(enemyIdText(static_cast<EnemyId>(code)), texts[code]);
        EXPECT_EQ(findEnemyId(texts[code]), static_cast<EnemyId>(code));
    }
    EXPECT_FALSE(findEnemyId("Peon").has_value());
    EXPECT_EQ(enemyIdText(static_cast<EnemyId>(15)), "");
    EXPECT_EQ(teamColorText(TeamColor::Random), "random");
    EXPECT_EQ(findTeamColor("black"), TeamColor::Black);
    EXPECT_EQ(projectileKindText(ProjectileKind::DeathMagic), "death-magic");
    EXPECT_EQ(enemyBehaviorText(EnemyBehavior::Summoner), "summoner");
    EXPECT_EQ(waveStartSoundText(WaveStartSound::Thunder), "thunder");
}

}  // namespace
}  // namespace brimvale
