/*
 * Exercises loadBattleBalance against a temporary folder that BalanceFolder fills with the four
 * built-in tables before each test. SetUp also gives the output balance a marked hero health and
 * no spawns, so expectUntouched can show that a failed load left it alone. The message starts as
 * "stale", so a successful load must visibly clear it. The tests pin the order of checks: every
 * table's size is checked before any table is parsed, so a missing, oversized or non-file table is
 * reported ahead of a parse fault elsewhere. Other cases cover the exact 1 MiB limit, an
 * unreadable table and a successful load.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "battle/rules/balance.h"
#include "tests/rules/table_edit.h"

namespace brimvale {
namespace {

namespace fs = std::filesystem;
using namespace test;

// A fresh folder holding the four built-in tables, removed afterwards.
class BalanceFolder : public testing::Test {
protected:
    void SetUp() override {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep concurrent runs and separate tests from sharing a
        // folder.
        folder = fs::temp_directory_path() / ("brimvale-rules-" + std::to_string(::getpid()) + "-" + info->name());
        // This clears anything left by an earlier run that ended before TearDown.
        fs::remove_all(folder);
        fs::create_directories(folder);
        const BalanceTexts texts = builtinBalanceTexts();
        write("hero.tsv", texts.hero);
        write("enemies.tsv", texts.enemies);
        write("waves.tsv", texts.waves);
        write("spawns.tsv", texts.spawns);
        // A balance that differs from the built-in one, so an untouched result is recognisable.
        balance = defaultBattleBalance();
        balance.hero.health = 1234.0f;
        balance.spawns.clear();
    }
    void TearDown() override {
        std::error_code ignored;
        // One test makes hero.tsv unreadable, so permissions are restored before removal. The
        // error code keeps TearDown from throwing when the file or folder is already gone.
        fs::permissions(folder / "hero.tsv", fs::perms::owner_all, ignored);
        fs::remove_all(folder, ignored);
    }

    void write(const char* name, const std::string& bytes) {
        // Binary mode with truncation writes the bytes exactly and replaces whatever a test wrote
        // before.
        std::ofstream file(folder / name, std::ios::binary | std::ios::trunc);
        file << bytes;
    }

    void expectUntouched() const {
        EXPECT_EQ(balance.hero.health, 1234.0f);
        EXPECT_TRUE(balance.spawns.empty());
    }

    fs::path folder;
    BattleBalance balance;
    std::string message = "stale";
};

TEST_F(BalanceFolder, LoadsTheFourTables) {
    write("hero.tsv", [] {
        std::string hero = builtinBalanceTexts().hero;
        setCellOf(hero, "health", "value", "75");
        return hero;
    }());
    ASSERT_TRUE(loadBattleBalance(folder, balance, message)) << message;
    EXPECT_EQ(message, "");
    EXPECT_EQ(balance.hero.health, 75.0f);
    // The built-in spawn table holds 126 rows. This also proves that the cleared spawns were
    // replaced.
    EXPECT_EQ(balance.spawns.size(), 126u);
    EXPECT_EQ(balance.enemy(EnemyId::Dragon).health, 700.0f);
}

TEST_F(BalanceFolder, MissingFolderNamesTheFirstTable) {
    EXPECT_FALSE(loadBattleBalance(folder / "absent", balance, message));
    // The first table checked is hero.tsv, so a missing folder fails there. The message joins the
    // size query's name, the system's text for a missing file and the quoted path.
    EXPECT_EQ(message, "file_size: " + std::make_error_code(std::errc::no_such_file_or_directory).message() + ": \"" +
                           (folder / "absent" / "hero.tsv").string() + "\"");
    expectUntouched();
}

TEST_F(BalanceFolder, MissingFileIsReportedBeforeFaultsInOthers) {
    fs::remove(folder / "spawns.tsv");
    // hero.tsv is unparsable, but the missing spawns.tsv must be what gets reported.
    write("hero.tsv", "broken");
    EXPECT_FALSE(loadBattleBalance(folder, balance, message));
    EXPECT_TRUE(message.starts_with("file_size: ")) << message;
    EXPECT_NE(message.find((folder / "spawns.tsv").string()), std::string::npos) << message;
    expectUntouched();
}

TEST_F(BalanceFolder, ParseFaultsNameTheBareTable) {
    std::string enemies = builtinBalanceTexts().enemies;
    setCellOf(enemies, "peon", "health", "0");
    write("enemies.tsv", enemies);
    EXPECT_FALSE(loadBattleBalance(folder, balance, message));
    // A parse fault names only the file name, the line number and the column, with the accepted
    // range.
    EXPECT_EQ(message, "enemies.tsv:2: health: expected a finite number in [0.001000, 1000000.000000]");
    expectUntouched();
}

TEST_F(BalanceFolder, ExactlyOneMebibyteIsAcceptedAndOneByteMoreIsNot) {
    std::string hero = builtinBalanceTexts().hero;
    const std::size_t limit = 1024 * 1024;
    std::string padding = "#";
    // One '#' and one newline wrap the x's, so the padding adds limit minus hero.size() bytes. For
    // example, a 1,000-byte table gets 1,047,574 x's, and the total reaches exactly 1,048,576.
    padding.append(limit - hero.size() - 2, 'x');
    padding += '\n';
    hero += padding;
    ASSERT_EQ(hero.size(), limit);
    write("hero.tsv", hero);
    EXPECT_TRUE(loadBattleBalance(folder, balance, message)) << message;

    // One extra byte pushes the table to 1 MiB plus one, which is refused.
    write("hero.tsv", hero + "\n");
    EXPECT_FALSE(loadBattleBalance(folder, balance, message));
    EXPECT_EQ(message, (folder / "hero.tsv").string() + ": table exceeds 1 MiB");
}

TEST_F(BalanceFolder, TooLargeFileIsReportedBeforeParsing) {
    // Two mebibytes of '#' are refused by the size check, before any text is parsed.
    write("waves.tsv", std::string(2 * 1024 * 1024, '#'));
    EXPECT_FALSE(loadBattleBalance(folder, balance, message));
    EXPECT_EQ(message, (folder / "waves.tsv").string() + ": table exceeds 1 MiB");
    expectUntouched();
}

TEST_F(BalanceFolder, FolderInPlaceOfATableFails) {
    fs::remove(folder / "waves.tsv");
    // A directory named like the table fails the size query, not the open.
    fs::create_directory(folder / "waves.tsv");
    EXPECT_FALSE(loadBattleBalance(folder, balance, message));
    EXPECT_TRUE(message.starts_with("file_size: ")) << message;
    EXPECT_TRUE(message.ends_with("waves.tsv\"")) << message;
    expectUntouched();
}

TEST_F(BalanceFolder, UnreadableTableCannotBeOpened) {
    // The superuser can read the file despite its permissions, so the open would not fail.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "file permissions do not bind the superuser";
    }
    fs::permissions(folder / "hero.tsv", fs::perms::none);
    EXPECT_FALSE(loadBattleBalance(folder, balance, message));
    EXPECT_EQ(message, (folder / "hero.tsv").string() + ": cannot open balance table");
    expectUntouched();
}

TEST_F(BalanceFolder, SuccessReplacesTheWholeBalance) {
    ASSERT_TRUE(loadBattleBalance(folder, balance, message)) << message;
    // 50 is the built-in hero health, so the marked 1234 was overwritten along with the spawns.
    EXPECT_EQ(balance.hero.health, 50.0f);
    EXPECT_EQ(balance.spawns.size(), defaultBattleBalance().spawns.size());
}

}  // namespace
}  // namespace brimvale
