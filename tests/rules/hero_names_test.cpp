/*
 * Tests the hero name table loader: a HeroNames object starts with one built-in pair, loadText
 * parses tab-separated text into English/Russian or six-language pairs, and load reads a file and
 * hands its text to the same parser. Every failure message has the form "source:line: reason". A
 * failed load leaves the previous pairs and the current pick in place. pick chooses the current
 * pair from a seed, and current returns that pair's name for a language code, falling back to
 * English when the table has no column for that language.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "battle/rules/hero_names.h"

namespace brimvale {
namespace {

// The only header the two-column form accepts, in this order, joined by a tab.
constexpr std::string_view kHeader = "name_en\tname_ru\n";
// The single message for every invalid name, whatever the cause: empty, too long, a control
// character, a space at either edge, or broken UTF-8.
constexpr std::string_view kInvalidName =
    "names must contain 1 to 25 valid UTF-8 characters without controls or edge spaces";

// Returns "ok" when the text loads and the error message otherwise, so each case can be checked
// with one string comparison.
std::string loadMessage(std::string_view text) {
    HeroNames names;
    std::string message;
    return names.loadText(text, "names.tsv", message) ? "ok" : message;
}

TEST(HeroNames, StartsWithTheBuiltInPair) {
    const HeroNames names;
    ASSERT_EQ(names.pairs().size(), 1u);
    EXPECT_EQ(names.current("en"), "Reriro Roderazo");
    EXPECT_EQ(names.current("ru"), "Алдрик Вейлхарт");
}

TEST(HeroNames, LoadsPairsInFileOrderAndPicksBySeed) {
    std::string text{kHeader};
    // Seven rows, Knight0 to Knight6, each with a matching Russian name.
    for (int i = 0; i < 7; ++i) {
        text += "Knight" + std::to_string(i) + "\tРыцарь" + std::to_string(i) + "\n";
    }
    HeroNames names;
    // Starts non-empty to show that a successful load clears the message.
    std::string message = "stale";
    ASSERT_TRUE(names.loadText(text, "names.tsv", message)) << message;
    EXPECT_EQ(message, "");
    ASSERT_EQ(names.pairs().size(), 7u);
    EXPECT_EQ(names.currentIndex(), 0u);
    // 100 = 14 × 7 + 2, so the seed selects index 2 of the seven pairs.
    names.pick(100);
    EXPECT_EQ(names.currentIndex(), 2u);
    EXPECT_EQ(names.current("en"), "Knight2");
    EXPECT_EQ(names.current("ru"), "Рыцарь2");
    // The largest seed must still land on a valid index, the seed modulo the pair count.
    names.pick(UINT64_MAX);
    EXPECT_EQ(names.currentIndex(), UINT64_MAX % 7);
}

TEST(HeroNames, FailedLoadKeepsTheNamesInForce) {
    HeroNames names;
    std::string message;
    // The source name is only used as the prefix of error messages.
    ASSERT_TRUE(names.loadText("name_en\tname_ru\nAldric\tОлдрик\nBertram\tБертрам\n", "n", message));
    names.pick(1);
    // A header with no rows fails, and the two pairs and the pick of Bertram survive it.
    EXPECT_FALSE(names.loadText("name_en\tname_ru\n", "n", message));
    EXPECT_EQ(names.pairs().size(), 2u);
    EXPECT_EQ(names.current("en"), "Bertram");
}

TEST(HeroNames, ByteOrderMarkAndWindowsLineEndsLoadLikePlainText) {
    HeroNames names;
    std::string message;
    // A leading UTF-8 byte order mark, CRLF line ends, a comment line starting with '#' and a
    // blank line must all be skipped or stripped.
    ASSERT_TRUE(names.loadText("\xEF\xBB\xBFname_en\tname_ru\r\n# c\r\n\r\nAldric\tОлдрик\r\n", "n", message))
        << message;
    EXPECT_EQ(names.current("en"), "Aldric");
    EXPECT_EQ(names.current("ru"), "Олдрик");
}

TEST(HeroNames, WideTableGivesEachLanguageItsSpellingAndTheRestEnglish) {
    HeroNames names;
    std::string message;
    // Six columns: English, Russian, Ukrainian, Simplified Chinese, Japanese and Korean.
    ASSERT_TRUE(names.loadText(std::string(kWideHeader) + "\nAldric\tОлдрик\tОлдрік\t奥尔德里克\tオルドリック\t올드릭\n"
                                   "Bertram\tБертрам\tБертрам\t伯特伦\tバートラム\t버트럼\n",
                               "n", message))
        << message;
    names.pick(0);
    const std::pair<const char*, const char*> cases[] = {
        {"en", "Aldric"}, {"ru", "Олдрик"}, {"uk", "Олдрік"}, {"zh-Hans", "奥尔德里克"}, {"ja", "オルドリック"},
        {"ko", "올드릭"},  {"de", "Aldric"}, {"pl", "Aldric"}, {"pt-BR", "Aldric"},    {"", "Aldric"}};
    for (const auto& [code, name] : cases) {
        EXPECT_EQ(names.current(code), name) << code;
    }
    // The original two-column form still loads; its pairs show English wherever they have no column.
    ASSERT_TRUE(names.loadText("name_en\tname_ru\nAldric\tОлдрик\n", "n", message));
    EXPECT_EQ(names.current("uk"), "Aldric");
    EXPECT_EQ(names.current("ru"), "Олдрик");
}

TEST(HeroNames, WideTableRowsAreCheckedColumnByColumn) {
    const std::string header = std::string(kWideHeader) + "\n";
    // Both too few and too many cells fail with the same column-count message for the wide header.
    EXPECT_EQ(loadMessage(header + "A\tБ\n"), "names.tsv:2: expected exactly six name columns");
    EXPECT_EQ(loadMessage(header + "A\tБ\tВ\tГ\tД\tЕ\tЖ\n"), "names.tsv:2: expected exactly six name columns");
    // The fourth cell is empty, so the name check rejects it even though the row has six cells.
    EXPECT_EQ(loadMessage(header + "A\tБ\tВ\t\tД\tЕ\n"),
              "names.tsv:2: names must contain 1 to 25 valid UTF-8 characters without controls or edge spaces");
    // Duplicates are checked per column: the second row repeats only the Chinese name, and the
    // message names that column and the second row's line, 3.
    EXPECT_EQ(loadMessage(header + "A\tБ\tВ\t甲\tア\t가\nB\tГ\tД\t甲\tイ\t나\n"),
              "names.tsv:3: duplicate hero name in column name_zh-Hans");
    // A three-column header matches neither accepted form, so it is reported as a wrong two-column
    // header.
    EXPECT_EQ(loadMessage("name_en\tname_ru\tname_uk\nA\tБ\tВ\n"),
              "names.tsv:1: expected TSV header name_en<TAB>name_ru");
    EXPECT_EQ(loadMessage(header + "A\tБ\tВ\t甲\tア\t가\n"), "ok");
}

struct NamesCase {
    std::string name;
    std::string text;
    std::string expected;
};

// Lets gtest show a failing case by its name rather than dumping the raw bytes of the table.
void PrintTo(const NamesCase& namesCase, std::ostream* out) { *out << namesCase.name; }

class HeroNamesRule : public testing::TestWithParam<NamesCase> {};

TEST_P(HeroNamesRule, ReportsTheExactMessage) { EXPECT_EQ(loadMessage(GetParam().text), GetParam().expected); }

const std::string kHead{kHeader};
// 25 characters but 50 bytes, so passing here shows the 25 limit counts characters, not bytes.
const std::string k25Cyrillic = "Ааааааааааааааааааааааааа";  // 25 letters, 50 bytes

INSTANTIATE_TEST_SUITE_P(
    Cases, HeroNamesRule,
    testing::Values(
        NamesCase{"HeaderOnly", kHead,
                  "names.tsv:1: hero names table must contain a header and at least one name pair"},
        NamesCase{"OnlyComments", "# names\n\n# more\n",
                  "names.tsv:3: hero names table must contain a header and at least one name pair"},
        NamesCase{"Empty", "", "names.tsv:0: hero names table must contain a header and at least one name pair"},
        NamesCase{"WrongHeader", "# names\nname_en name_ru\nA\tБ\n",
                  "names.tsv:2: expected TSV header name_en<TAB>name_ru"},
        NamesCase{"NoTab", kHead + "Aldric\n", "names.tsv:2: expected exactly two name columns"},
        NamesCase{"TabInRussianName", kHead + "Aldric\tОл\tдрик\n", "names.tsv:2: expected exactly two name columns"},
        NamesCase{"EmptyRussianName", kHead + "Aldric\t\n", "names.tsv:2: " + std::string{kInvalidName}},
        NamesCase{"EmptyEnglishName", kHead + "\tОлдрик\n", "names.tsv:2: " + std::string{kInvalidName}},
        NamesCase{"LeadingSpace", kHead + " Aldric\tОлдрик\n", "names.tsv:2: " + std::string{kInvalidName}},
        NamesCase{"TrailingSpace", kHead + "Aldric\tОлдрик \n", "names.tsv:2: " + std::string{kInvalidName}},
        NamesCase{"ControlCharacter", kHead + "Ald\x01ric\tОлдрик\n", "names.tsv:2: " + std::string{kInvalidName}},
        NamesCase{"DeleteCharacter", kHead + "Ald\x7Fric\tОлдрик\n", "names.tsv:2: " + std::string{kInvalidName}},
        NamesCase{"C1Control", kHead + "Ald\xC2\x85ric\tОлдрик\n", "names.tsv:2: " + std::string{kInvalidName}},
        NamesCase{"Surrogate", kHead + "Ald\xED\xA0\x80ric\tОлдрик\n", "names.tsv:2: " + std::string{kInvalidName}},
        NamesCase{"OverlongSlash", kHead + "Ald\xC0\xAFric\tОлдрик\n", "names.tsv:2: " + std::string{kInvalidName}},
        NamesCase{"OverlongThreeBytes", kHead + "Ald\xE0\x80\xAFric\tОлдрик\n",
                  "names.tsv:2: " + std::string{kInvalidName}},
        NamesCase{"TruncatedSequence", kHead + "Aldric\tОлдри\xD0\n", "names.tsv:2: " + std::string{kInvalidName}},
        NamesCase{"StrayContinuation", kHead + "Ald\x80ric\tОлдрик\n", "names.tsv:2: " + std::string{kInvalidName}},
        NamesCase{"BeyondUnicode", kHead + "Ald\xF4\x90\x80\x80ric\tОлдрик\n",
                  "names.tsv:2: " + std::string{kInvalidName}},
        NamesCase{"FiveByteLead", kHead + "Ald\xF8\x88\x80\x80\x80ric\tОлдрик\n",
                  "names.tsv:2: " + std::string{kInvalidName}},
        NamesCase{"TwentyFiveCyrillicLetters", kHead + "Aldric\t" + k25Cyrillic + "\n", "ok"},
        NamesCase{"TwentySixCyrillicLetters", kHead + "Aldric\t" + k25Cyrillic + "а\n",
                  "names.tsv:2: " + std::string{kInvalidName}},
        NamesCase{"TwentyFiveLatinLetters", kHead + std::string(25, 'a') + "\tОлдрик\n", "ok"},
        NamesCase{"TwentySixLatinLetters", kHead + std::string(26, 'a') + "\tОлдрик\n",
                  "names.tsv:2: " + std::string{kInvalidName}},
        NamesCase{"NoBreakSpaceAtTheEdgeIsAllowed", kHead + "Aldric\xC2\xA0\tОлдрик\n", "ok"},
        NamesCase{"AstralCharacter", kHead + "Aldric \xF0\x9F\x97\xA1\tОлдрик\n", "ok"},
        NamesCase{"DuplicateEnglish", kHead + "Aldric\tОлдрик\n# x\nAldric\tАльдрик\n",
                  "names.tsv:4: duplicate English or Russian hero name"},
        NamesCase{"DuplicateRussian", kHead + "Aldric\tОлдрик\nAldrick\tОлдрик\n",
                  "names.tsv:3: duplicate English or Russian hero name"},
        NamesCase{"EnglishMayEqualRussian", kHead + "Ivo\tIvo\n", "ok"},
        NamesCase{"ByteOrderMarkOnALaterLine", "\n\xEF\xBB\xBFname_en\tname_ru\nA\tБ\n",
                  "names.tsv:2: expected TSV header name_en<TAB>name_ru"}),
    [](const testing::TestParamInfo<NamesCase>& info) { return info.param.name; });

TEST(HeroNames, ReadFailureIsReportedAtTheEnd) {
    HeroNames names;
    std::string message;
    // The last argument reports a read failure; it is raised after the rows are parsed, at the
    // last line, and the built-in pair stays.
    EXPECT_FALSE(names.loadText("name_en\tname_ru\nAldric\tОлдрик\n", "n", message, true));
    EXPECT_EQ(message, "n:2: cannot read hero names table");
    EXPECT_EQ(names.current("en"), "Reriro Roderazo");
}

TEST(HeroNames, MissingFileCannotBeOpened) {
    HeroNames names;
    std::string message;
    // A file that cannot be opened is reported with the path alone, without a line number.
    EXPECT_FALSE(names.load("/nonexistent/hero-names.tsv", message));
    EXPECT_EQ(message, "/nonexistent/hero-names.tsv: cannot open hero names table");
}

TEST(HeroNames, FolderInPlaceOfTheFileCannotBeRead) {
    HeroNames names;
    std::string message;
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    EXPECT_FALSE(names.load(folder, message));
    EXPECT_EQ(message, folder.string() + ":0: cannot read hero names table");
    EXPECT_EQ(names.pairs().size(), 1u);
}

TEST(HeroNames, ShippedTableLoads) {
    HeroNames names;
    std::string message;
    // BRIMVALE_SOURCE_DIR is supplied by the build so the test finds the shipped table from any
    // working directory.
    ASSERT_TRUE(names.load(std::string{BRIMVALE_SOURCE_DIR} + "/assets/data/hero-names.tsv", message)) << message;
    EXPECT_GE(names.pairs().size(), 30u);
    for (const HeroNamePair& pair : names.pairs()) {
        // The game's table is the wide one: every language with a column has a name in it.
        for (const std::string& name : pair.names) {
            EXPECT_TRUE(isValidHeroName(name)) << pair.name_en() << ": " << name;
        }
        // In the shipped table no English name is reused as its Russian name, though the loader
        // allows it.
        EXPECT_NE(pair.name_en(), pair.name_ru());
    }
}

TEST(HeroNames, LoadsFromAFile) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("brimvale-names-" + std::to_string(::getpid()) + ".tsv");
    {
        // Binary mode writes the bytes unchanged; the inner scope closes and flushes the file
        // before load reads it.
        std::ofstream file(path, std::ios::binary);
        // The last row has no trailing newline and must still count, giving two pairs.
        file << "name_en\tname_ru\nAldric\tОлдрик\nBertram\tБертрам";
    }
    HeroNames names;
    std::string message;
    EXPECT_TRUE(names.load(path, message)) << message;
    EXPECT_EQ(names.pairs().size(), 2u);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace brimvale
