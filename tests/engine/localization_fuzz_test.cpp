/*
 * Fuzzes the catalog loader and the template formatter with seeded pseudo-random input. mutate
 * damages the real English and Russian catalogs read from the source tree, and randomArguments
 * builds argument maps of every argument kind, nested texts included. The first test writes each
 * damaged pair into a per-process temporary folder, loads it with a random preference, then drives
 * translate, setLanguage and refreshSystemLanguage on the result. The second test feeds templates
 * glued together from kFragments straight to formatTemplate, and checks exactly only the ones that
 * contain no braces.
 */
#include "engine/localization.h"
#include "engine/localization_format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

// Random and mutated catalogs and templates: the parsers must neither crash nor hang, and must keep their
// promises (a failed load changes nothing, translation always yields text). Bounded and seeded, so a failure
// replays exactly.

namespace {

// Pieces spliced into catalogs and templates: JSON punctuation and scalars, catalog member names,
// well- and ill-formed placeholders, stray bytes, comment openers, and 200-long runs of brackets
// and braces that stress nesting depth. The NUL entry is built with std::string(1, '\0') because a
// "\0" literal would convert to an empty string.
const std::vector<std::string> kFragments = {
    "{", "}", "{{", "}}", "[", "]", "\"", ":", ",", "\\", "\\u0000", "\\ud800", "1.0", "1", "-1", "1e400",
    "null", "true", "\"schemaVersion\"", "\"locale\"", "\"ru\"", "\"en\"", "\"strings\"", "\"fallbackLocale\"",
    "{value}", "{1x}", "{_}", "\xd0\x9f", "\xff", "\xc3", "/*", "//", "\n", " ", std::string(1, '\0'),
    std::string(200, '['), std::string(200, '{'), "\"a.b\": \"{x}{y}{{z}}\"",
};

// A file that cannot be opened yields an empty string, which the catalog test stops on with
// ASSERT_FALSE before any fuzzing.
std::string readSource(const std::string& relative) {
    std::ifstream file(std::filesystem::path(BRIMVALE_SOURCE_DIR) / relative, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Applies 1 to 8 random edits: overwrite one byte, insert a fragment, erase up to 15 characters,
// duplicate up to 63 characters in place, or truncate. Positions run from 0 to size inclusive, so
// an edit may land at the very end; there, overwrite and duplicate do nothing and truncation keeps
// the whole text.
std::string mutate(std::string text, std::mt19937& random) {
    const int edits = 1 + static_cast<int>(random() % 8);
    for (int e = 0; e < edits; ++e) {
        const std::size_t at = text.empty() ? 0 : random() % (text.size() + 1);
        switch (random() % 5) {
        case 0:
            if (!text.empty() && at < text.size())
                text[at] = static_cast<char>(random() % 256);
            break;
        case 1:
            text.insert(at, kFragments[random() % kFragments.size()]);
            break;
        case 2:
            // erase clamps the count to what remains, and at never exceeds size, so this cannot
            // throw.
            text.erase(at, random() % 16);
            break;
        case 3:
            // substr builds its copy before insert changes text and clamps the length, so
            // duplicating near the end copies only what exists.
            if (at < text.size())
                text.insert(at, text.substr(at, random() % 64));
            break;
        default:
            text.resize(at);
            break;
        }
    }
    return text;
}

// Builds 0 to 3 arguments under names from a short list; a repeated name overwrites the earlier
// one, so the result may hold fewer. Each is a fragment string, a signed value in
// -2147483648..2147483647, a multiple of 2^32, a double from raw bits (NaN, infinities and
// subnormals included), a nested text, or a null text pointer.
engine::TextArguments randomArguments(std::mt19937& random, int depth) {
    static const std::vector<std::string> names = {"value", "number", "x", "y", "rank", "time", "_", "a1"};
    engine::TextArguments arguments;
    const int count = static_cast<int>(random() % 4);
    for (int i = 0; i < count; ++i) {
        const std::string& name = names[random() % names.size()];
        switch (random() % 6) {
        case 0: arguments[name] = std::string(kFragments[random() % kFragments.size()]); break;
        case 1: arguments[name] = static_cast<std::int64_t>(random()) - 2147483648LL; break;
        case 2: arguments[name] = static_cast<std::uint64_t>(random()) << 32; break;
        case 3: {
            double number;
            const std::uint64_t bits = (static_cast<std::uint64_t>(random()) << 32) | random();
            static_assert(sizeof number == sizeof bits);
            std::memcpy(&number, &bits, sizeof number);
            arguments[name] = number;
            break;
        }
        case 4:
            // Past depth 3 the nested text becomes a null pointer, which bounds both the recursion
            // here and the size of the argument tree.
            arguments[name] = depth < 3 ? std::make_shared<const engine::LocalizedText>(
                                              engine::makeText("a.b", randomArguments(random, depth + 1)))
                                        : std::shared_ptr<const engine::LocalizedText>();
            break;
        default: arguments[name] = std::shared_ptr<const engine::LocalizedText>(); break;
        }
    }
    return arguments;
}

} // namespace

TEST(LocalizationFuzz, MutatedCatalogsNeverBreakTheLocalization) {
    // The process id in the name keeps concurrent runs from sharing the folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("brimvale-localization-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string english = readSource("assets/localization/en.json");
    const std::string russian = readSource("assets/localization/ru.json");
    ASSERT_FALSE(english.empty());
    ASSERT_FALSE(russian.empty());

    // A fixed seed makes all 1500 iterations replay identically.
    std::mt19937 random(20261212);
    int loaded = 0;
    for (int iteration = 0; iteration < 1500; ++iteration) {
        {
            // Fresh files rather than truncated ones: the file system flushes truncated files on close.
            std::filesystem::remove(folder / "en.json");
            std::filesystem::remove(folder / "ru.json");
            // One catalog in four is written unmutated so loads still succeed often; the temporary
            // ofstream closes at the end of the statement, before load reads the file.
            std::ofstream(folder / "en.json", std::ios::binary) << (random() % 4 == 0 ? english : mutate(english, random));
            std::ofstream(folder / "ru.json", std::ios::binary) << (random() % 4 == 0 ? russian : mutate(russian, random));
        }
        std::vector<std::string> warnings;
        engine::Localization localization([] { return std::vector<std::string>{"ru"}; },
                                          [&](const std::string& text) { warnings.push_back(text); });
        // Yields -1 to 2, so one preference in four is out of range.
        const engine::LanguagePreference preference = static_cast<engine::LanguagePreference>(random() % 4) - 1;
        const bool ok = localization.load(folder, preference);
        loaded += ok ? 1 : 0;
        if (!ok) {
            EXPECT_FALSE(warnings.empty()) << "iteration " << iteration;
        }
        for (const char* key : {"menu.play", "value.percent", "result.stats", "a.b", "missing.key"}) {
            // The output is discarded; only finishing without a crash or hang matters here.
            const std::string text = localization.translate(engine::makeText(key, randomArguments(random, 0)));
            static_cast<void>(text);
        }
        localization.setLanguage(static_cast<engine::LanguagePreference>(random() % 3));
        localization.refreshSystemLanguage();
    }
    std::filesystem::remove_all(folder);
    // The mutations must leave a fair share of catalogs loadable, or this test exercises nothing past parsing.
    EXPECT_GT(loaded, 100);
}

TEST(LocalizationFuzz, RandomTemplatesFormatWithoutSurprises) {
    std::mt19937 random(7);
    for (int iteration = 0; iteration < 20000; ++iteration) {
        std::string pattern;
        // Zero to eleven pieces, so empty patterns occur too.
        const int pieces = static_cast<int>(random() % 12);
        for (int p = 0; p < pieces; ++p)
            pattern += kFragments[random() % kFragments.size()];
        const engine::TextArguments arguments = randomArguments(random, 0);
        int problems = 0;
        const std::string text = engine::formatTemplate(
            pattern, arguments,
            [](const engine::TextArgument& argument) {
                // Renders string arguments verbatim and everything else as "#", so the outcome
                // never depends on number formatting.
                return std::holds_alternative<std::string>(argument) ? std::get<std::string>(argument) : "#";
            },
            [&](const std::string&) { ++problems; });
        // Without braces there is no placeholder: the text must come back unchanged and every
        // argument is unused and reported once; arguments.size() counts distinct names.
        if (pattern.find_first_of("{}") == std::string::npos) {
            EXPECT_EQ(text, pattern);
            EXPECT_EQ(problems, static_cast<int>(arguments.size()));
        }
    }
}
