/*
 * Feeds the balance parser, the generic TSV reader and the hero name loader with mutated copies of
 * valid input and with random bytes. Mutator owns one seeded mt19937, so each run repeats the same
 * sequence of edits. Those edits are byte overwrites, inserts and erases, token insertions,
 * single-cell replacements, and line duplication, removal or swaps. A successful parse is checked
 * against the invariants in expectSound, and a failure must pass isWellFormedMessage.
 * MessageCheckIsStrict pins that checker, so a loose checker cannot let malformed messages
 * through.
 */
#include <array>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/rules/balance.h"
#include "battle/rules/hero_names.h"
#include "battle/rules/tsv_table.h"
#include "tests/rules/table_edit.h"

// Random and mutated input through the parsers: they must never crash, and must either succeed with a sound
// result or fail with one well-formed message. The seed is fixed so a failure reproduces.
namespace brimvale {
namespace {

using namespace test;

// Iterations per fuzz test. HeroNamesFuzz runs twice as many.
constexpr int kIterations = 2500;

// Tokens that are inserted or used as whole cells. They include empty text, signs, values beyond
// the float range and one past the 32-bit signed maximum, not-a-number and infinity, separators
// and line breaks, the comment mark, a space, a three-byte non-ASCII sequence, and words shaped
// like real ids and keys.
const std::array<const char*, 24> kTokens = {
    "",      "-",          "0",  "-0", "1",  "65", "1e39", "nan",          "inf",    "+1",     ".5",     "5.",
    "1e-60", "2147483648", "\t", "\r", "\n", "#",  " ",    "\xEF\xBB\xBF", "daemon", "random", "wave.x", "FFFFFF",
};

class Mutator {
public:
    // Each Mutator owns its generator, so its sequence depends only on the seed passed in.
    explicit Mutator(std::uint32_t seed) : rng_(seed) {}

    // Returns a uniform integer in [0, n - 1]. n must be at least 1 for the range to be valid.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    std::string randomBytes(int maxLength) {
        // The length is drawn from 0 to maxLength inclusive, so an empty result is possible.
        std::string bytes(static_cast<std::size_t>(below(maxLength + 1)), '\0');
        for (char& c : bytes) {
            // Mostly table-like bytes, so that the deeper rules get reached too.
            const int kind = below(4);
            // Kind 0 (a quarter of the bytes) is any byte value, and kind 1 (another quarter) is
            // one of the 18 separator, sign, exponent and digit characters. Kinds 2 and 3 (half of
            // the bytes) are lowercase letters.
            c = kind == 0   ? static_cast<char>(below(256))
                : kind == 1 ? "\t\n\r #-.e0123456789"[below(18)]
                            : static_cast<char>('a' + below(26));
        }
        return bytes;
    }

    void mutate(std::string& text) {
        // Applies one to four edits per call.
        const int edits = 1 + below(4);
        for (int i = 0; i < edits; ++i) {
            mutateOnce(text);
        }
    }

private:
    void mutateOnce(std::string& text) {
        // The position is in [0, size - 1]. On empty text it is 0, so inserts still have a valid
        // place.
        const std::size_t at = text.empty() ? 0 : static_cast<std::size_t>(below(static_cast<int>(text.size())));
        switch (below(7)) {
            case 0:
                if (!text.empty()) {
                    text[at] = static_cast<char>(below(256));
                }
                break;
            case 1:
                text.insert(at, 1, static_cast<char>(below(256)));
                break;
            case 2:
                if (!text.empty()) {
                    // Erases 1 to 8 bytes, and std::string::erase stops at the end of the text
                    // when fewer remain.
                    text.erase(at, static_cast<std::size_t>(1 + below(8)));
                }
                break;
            case 3:
                text.insert(at, kTokens[static_cast<std::size_t>(below(static_cast<int>(kTokens.size())))]);
                break;
            case 4: {  // replace one cell with a token
                // The line-based cases split the text, edit the lines and rebuild the whole text
                // with the helpers from table_edit.h.
                std::vector<std::string> lines = splitLines(text);
                if (lines.empty()) {
                    break;
                }
                std::string& line = lines[static_cast<std::size_t>(below(static_cast<int>(lines.size())))];
                std::vector<std::string> cells = splitCells(line);
                cells[static_cast<std::size_t>(below(static_cast<int>(cells.size())))] =
                    kTokens[static_cast<std::size_t>(below(static_cast<int>(kTokens.size())))];
                line = joinCells(cells);
                text = joinLines(lines);
                break;
            }
            case 5: {  // duplicate or drop a line
                std::vector<std::string> lines = splitLines(text);
                if (lines.empty()) {
                    break;
                }
                const auto index = static_cast<std::size_t>(below(static_cast<int>(lines.size())));
                // Half the time the chosen line is copied in front of itself, and otherwise it is
                // removed.
                if (below(2) == 0) {
                    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(index), lines[index]);
                } else {
                    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index));
                }
                text = joinLines(lines);
                break;
            }
            default: {  // swap two lines
                std::vector<std::string> lines = splitLines(text);
                if (lines.size() < 2) {
                    break;
                }
                // The two indices are drawn independently and may be equal, in which case no line
                // moves.
                std::swap(lines[static_cast<std::size_t>(below(static_cast<int>(lines.size())))],
                          lines[static_cast<std::size_t>(below(static_cast<int>(lines.size())))]);
                text = joinLines(lines);
                break;
            }
        }
    }

    std::mt19937 rng_;
};

// A successfully parsed balance must hold these: a bounded number of spawn rules, each in a valid
// wave, and exactly one daemon rule. Each wave needs a positive total weight, enemies must be in
// EnemyId order, animations must be longer than windups, and the hero's hit must land before the
// attack ends.
void expectSound(const BattleBalance& balance) {
    ASSERT_LE(balance.spawns.size(), kMaxTableRows);
    int daemons = 0;
    // Weights are summed in 64 bits, so many large weights in one wave cannot overflow the totals.
    std::array<std::int64_t, kWaveCount> weights{};
    for (const SpawnRule& rule : balance.spawns) {
        ASSERT_GE(rule.wave_index, 0);
        // ASSERT is used here because wave_index indexes weights just below.
        ASSERT_LT(rule.wave_index, static_cast<int>(kWaveCount));
        EXPECT_NE(rule.weight > 0, rule.count > 0);
        daemons += rule.enemy == EnemyId::Daemon ? 1 : 0;
        weights[static_cast<std::size_t>(rule.wave_index)] += rule.weight;
    }
    EXPECT_EQ(daemons, 1);
    for (const std::int64_t weight : weights) {
        EXPECT_GT(weight, 0);
    }
    for (std::size_t i = 0; i < kEnemyCount; ++i) {
        EXPECT_EQ(balance.enemies[i].id, enemyIdText(static_cast<EnemyId>(i)));
        EXPECT_GT(balance.enemies[i].animation_duration, balance.enemies[i].windup);
    }
    EXPECT_LT(balance.hero.attack_hit_time, balance.hero.attack_duration);
}

// "source:line: text" with one of the given sources, a decimal line and a one-line text.
bool isWellFormedMessage(std::string_view message, std::initializer_list<std::string_view> sources) {
    for (const std::string_view source : sources) {
        // A source counts only when the message starts with it and the next character is ':'.
        // Otherwise the next source is tried.
        if (!message.starts_with(source) || message.size() <= source.size() || message[source.size()] != ':') {
            continue;
        }
        std::size_t pos = source.size() + 1;
        const std::size_t digitsStart = pos;
        // Skips the decimal line number, and at least one digit is required.
        while (pos < message.size() && message[pos] >= '0' && message[pos] <= '9') {
            ++pos;
        }
        // After the digits the message needs ": ", at least one more character, and no newline
        // anywhere. For example, "waves.tsv:1: " fails because nothing follows the separator.
        return pos > digitsStart && message.substr(pos).starts_with(": ") && message.size() > pos + 2 &&
               message.find('\n') == std::string_view::npos;
    }
    return false;
}

bool isBalanceMessage(std::string_view message) {
    return isWellFormedMessage(message, {"hero.tsv", "enemies.tsv", "waves.tsv", "spawns.tsv"});
}

TEST(BalanceFuzz, MessageCheckIsStrict) {
    // Two accepted shapes are followed by three rejections: no line number, an unknown source, and
    // empty text after the separator.
    EXPECT_TRUE(isBalanceMessage("hero.tsv:12: key: duplicate key: damage"));
    EXPECT_TRUE(isBalanceMessage("spawns.tsv:1: table is empty"));
    EXPECT_FALSE(isBalanceMessage("hero.tsv: key"));
    EXPECT_FALSE(isBalanceMessage("x.tsv:1: a"));
    EXPECT_FALSE(isBalanceMessage("waves.tsv:1: "));
}

// Parses `texts`; a failure must carry one well-formed message naming one of the tables.
void expectParsesOrFailsCleanly(const BalanceTexts& texts) {
    try {
        // A BalanceError passes only with a well-formed message. Any other exception type escapes
        // and fails the test.
        expectSound(parseBattleBalance(texts));
    } catch (const BalanceError& error) {
        EXPECT_TRUE(isBalanceMessage(error.what())) << error.what();
    }
}

TEST(BalanceFuzz, MutatedTablesFailOnlyWithAMessage) {
    Mutator mutator(20240611);
    const BalanceTexts builtin = builtinBalanceTexts();
    int failures = 0;
    for (int i = 0; i < kIterations; ++i) {
        BalanceTexts texts = builtin;
        std::string* tables[] = {&texts.hero, &texts.enemies, &texts.waves, &texts.spawns};
        // Only one of the four tables is mutated per iteration, so the other three keep their
        // builtin text.
        mutator.mutate(*tables[mutator.below(4)]);
        try {
            expectSound(parseBattleBalance(texts));
        } catch (const BalanceError& error) {
            ++failures;
            // ASSERT ends the test at the first malformed message instead of repeating the failure
            // for later iterations.
            ASSERT_TRUE(isBalanceMessage(error.what())) << error.what();
        }
    }
    // More than a quarter of the 2500 iterations, over 625, must fail. This shows the mutations
    // reach the validation rules rather than always parsing.
    EXPECT_GT(failures, kIterations / 4);  // the mutations do reach the rules
}

TEST(BalanceFuzz, RandomBytesFailOnlyWithAMessage) {
    Mutator mutator(7);
    const BalanceTexts builtin = builtinBalanceTexts();
    for (int i = 0; i < kIterations; ++i) {
        BalanceTexts texts = builtin;
        std::string* tables[] = {&texts.hero, &texts.enemies, &texts.waves, &texts.spawns};
        std::string& table = *tables[mutator.below(4)];
        // Random bytes alone, or random bytes under the right header.
        table =
            mutator.below(2) == 0 ? mutator.randomBytes(300) : splitLines(table)[0] + "\n" + mutator.randomBytes(300);
        // When the header line is kept, the reader passes the header check and has to handle the
        // random rows that follow.
        expectParsesOrFailsCleanly(texts);
    }
}

TEST(BalanceFuzz, TableReaderKeepsItsShape) {
    Mutator mutator(99);
    for (int i = 0; i < kIterations; ++i) {
        // The first line matches the expected header "a\tb\tc", so every random row after it
        // reaches the cell checks.
        const std::string text = "a\tb\tc\n" + mutator.randomBytes(200);
        try {
            for (const TsvRow& row : readTsvTable(text, "t.tsv", "a\tb\tc")) {
                // Every accepted row must have exactly three nonempty cells with no surrounding
                // spaces and no newlines. Anything else must raise an error naming t.tsv.
                ASSERT_EQ(row.cells.size(), 3u);
                for (const std::string& cell : row.cells) {
                    ASSERT_FALSE(cell.empty());
                    ASSERT_NE(cell.front(), ' ');
                    ASSERT_NE(cell.back(), ' ');
                    ASSERT_EQ(cell.find('\n'), std::string::npos);
                }
            }
        } catch (const BalanceError& error) {
            ASSERT_TRUE(std::string_view{error.what()}.starts_with("t.tsv:")) << error.what();
        }
    }
}

TEST(HeroNamesFuzz, MutatedNamesFailOnlyWithAMessage) {
    Mutator mutator(31337);
    // A valid name file with a comment line, a header and four name pairs.
    const std::string base =
        "# names\nname_en\tname_ru\nAldric\tОлдрик\nBertram\tБертрам\nCedric\tСедрик\nGodfrey\tГодфри\n";
    for (int i = 0; i < 2 * kIterations; ++i) {
        std::string text = base;
        // One iteration in three uses random bytes instead of a mutated copy of the base text.
        if (mutator.below(3) == 0) {
            text = mutator.randomBytes(200);
        } else {
            mutator.mutate(text);
        }
        HeroNames names;
        std::string error;
        // loadText reports failure through its return value and the error string rather than by
        // throwing.
        if (names.loadText(text, "names.tsv", error)) {
            ASSERT_FALSE(names.pairs().empty());
            for (const HeroNamePair& pair : names.pairs()) {
                ASSERT_TRUE(isValidHeroName(pair.name_en()));
                ASSERT_TRUE(isValidHeroName(pair.name_ru()));
            }
            // pick, given the iteration number, must leave currentIndex within the loaded pairs.
            names.pick(static_cast<std::uint64_t>(i));
            EXPECT_LT(names.currentIndex(), names.pairs().size());
        } else {
            ASSERT_TRUE(isWellFormedMessage(error, {"names.tsv"})) << error;
            // After a failed load, the English current name falls back to a fixed text.
            ASSERT_EQ(names.current("en"), "Reriro Roderazo");
        }
    }
}

}  // namespace
}  // namespace brimvale
