/*
 * Tests Localization's loading, language choice, lookup and formatting, along with the free
 * helpers for preference codes, system languages and plural rules. Each fixture test gets a
 * private temporary folder seeded with English and Russian catalogs, a locales list that the
 * localization reads through a callback whenever it resolves the system language, and a warnings
 * vector that receives every report. Tests change files and locales between calls to see how load,
 * setLanguage and refreshSystemLanguage react. They use revision() to tell whether the loaded
 * state changed.
 */
#include "engine/localization.h"

#include "engine/preferences.h"
#include "tests/engine/log_capture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using engine::Language;
using engine::Localization;
using engine::LocalizedText;
using engine::makeText;

// Builds a schema-valid catalog with schemaVersion 1, the given locale, fallbackLocale "en" and
// the strings object. Keys and values are pasted in unescaped, so they must hold no quote or
// backslash; catalogText("en", {{"k", "v"}}) gives {"schemaVersion": 1, "locale": "en",
// "fallbackLocale": "en", "strings": {"k": "v"}}.
std::string catalogText(const std::string& locale, const std::map<std::string, std::string>& strings) {
    std::string text = "{\"schemaVersion\": 1, \"locale\": \"" + locale + "\", \"fallbackLocale\": \"en\", \"strings\": {";
    bool first = true;
    for (const auto& [key, value] : strings) {
        text += (first ? "\"" : ", \"") + key + "\": \"" + value + "\"";
        first = false;
    }
    return text + "}}";
}

// A JSON string literal holding the text.
std::string nlohmannQuote(const std::string& text) {
    // dump escapes quotes, backslashes and control characters and passes UTF-8 through, so
    // patterns with braces or Cyrillic text reach the catalog intact.
    return nlohmann::json(text).dump();
}

// only.english is absent from kRussian, so Russian lookups of it must fall back to English.
const std::map<std::string, std::string> kEnglish = {
    {"menu.play", "Play"}, {"value.percent", "{value}%"}, {"only.english", "English only"},
    {"result.stats", "{time} {kills} {level}"}, {"hud.wave_number", "Wave {number}"}};
// The Russian percent template has a space before %, which shows which catalog answered.
const std::map<std::string, std::string> kRussian = {
    {"menu.play", "Играть"}, {"value.percent", "{value} %"}, {"result.stats", "{time} {kills} {level}"},
    {"hud.wave_number", "Волна {number}"}};

// A catalog folder, a changeable system locale list and every warning the localization gives.
class LocalizationTest : public ::testing::Test {
protected:
    // The process id and the test name make the folder unique per process and per test; remove_all
    // clears leftovers from an earlier crashed run before the catalogs are written.
    LocalizationTest()
        : folder(std::filesystem::temp_directory_path() /
                 ("brimvale-localization-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        write("en.json", catalogText("en", kEnglish));
        write("ru.json", catalogText("ru", kRussian));
    }
    ~LocalizationTest() override { std::filesystem::remove_all(folder); }

    // The default ofstream mode truncates, so rewriting a file replaces it entirely.
    void write(const std::string& name, const std::string& text) {
        std::ofstream file(folder / name, std::ios::binary);
        file << text;
    }
    void remove(const std::string& name) { std::filesystem::remove(folder / name); }
    std::string pathOf(const std::string& name) const { return (folder / name).string(); }

    // Both callbacks capture this, so locales is read afresh on every query and later changes to
    // it are seen; the returned object must not outlive the fixture.
    std::unique_ptr<Localization> make() {
        return std::make_unique<Localization>([this] { return locales; },
                                              [this](const std::string& text) { warnings.push_back(text); });
    }

    std::filesystem::path folder;
    // English by default, so following the system resolves to English until a test changes this.
    std::vector<std::string> locales{"en-US"};
    std::vector<std::string> warnings;
};

} // namespace

TEST_F(LocalizationTest, LoadsBothCatalogsAndTranslates) {
    auto localization = make();
    // The explicit Russian preference wins over the en-US system locale the fixture starts with.
    ASSERT_TRUE(localization->load(folder, engine::kPreferRussian));
    EXPECT_EQ(localization->language(), Language::Russian);
    EXPECT_EQ(localization->translate(makeText("menu.play")), "Играть");
    EXPECT_EQ(localization->translate(makeText("value.percent", {{"value", std::int64_t{40}}})), "40 %");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(LocalizationTest, BrokenCatalogsAreRejectedWhole) {
    struct Case {
        const char* file;
        std::string text;
        const char* warning;
    };
    const char* const kSchema = "Invalid localization catalog schema: ";
    const char* const kParse = "Unable to parse localization catalog: ";
    // Schema errors: schemaVersion must be the integer 1 (1.0, "1", 2, -1 and absence all fail),
    // and locale must equal the file's name exactly, case included. fallbackLocale must be
    // present, and for Russian it must name "en"; strings must be an object. Non-string values get
    // their own message. Documents that are not objects, are empty or truncated, carry comments,
    // or hold bytes the parser rejects count as parse errors.
    const std::vector<Case> cases = {
        {"en.json", R"({"schemaVersion": 1.0, "locale": "en", "fallbackLocale": "en", "strings": {}})", kSchema},
        {"en.json", R"({"schemaVersion": "1", "locale": "en", "fallbackLocale": "en", "strings": {}})", kSchema},
        {"en.json", R"({"schemaVersion": 2, "locale": "en", "fallbackLocale": "en", "strings": {}})", kSchema},
        {"en.json", R"({"schemaVersion": -1, "locale": "en", "fallbackLocale": "en", "strings": {}})", kSchema},
        {"en.json", R"({"locale": "en", "fallbackLocale": "en", "strings": {}})", kSchema},
        {"en.json", R"({"schemaVersion": 1, "locale": "ru", "fallbackLocale": "en", "strings": {}})", kSchema},
        {"en.json", R"({"schemaVersion": 1, "locale": "EN", "fallbackLocale": "en", "strings": {}})", kSchema},
        {"en.json", R"({"schemaVersion": 1, "locale": "en", "strings": {}})", kSchema},
        {"ru.json", R"({"schemaVersion": 1, "locale": "ru", "fallbackLocale": "ru", "strings": {}})", kSchema},
        {"ru.json", R"({"schemaVersion": 1, "locale": "ru", "fallbackLocale": "en"})", kSchema},
        {"ru.json", R"({"schemaVersion": 1, "locale": "ru", "fallbackLocale": "en", "strings": []})", kSchema},
        {"ru.json", R"({"schemaVersion": 1, "locale": "ru", "fallbackLocale": "en", "strings": {"a": 1}})",
         "Localization catalog contains a non-string value: "},
        {"ru.json", R"({"schemaVersion": 1, "locale": "ru", "fallbackLocale": "en", "strings": {"a": "x", "b": null}})",
         "Localization catalog contains a non-string value: "},
        {"en.json", R"([1, 2])", kParse},
        {"en.json", R"("text")", kParse},
        {"en.json", "", kParse},
        {"en.json", R"({"schemaVersion": 1, "locale": "en", "fallbackLocale": "en", "strings": {})", kParse},
        {"en.json", "// note\n" + catalogText("en", kEnglish), kParse},
        {"en.json", "{\"schemaVersion\": 1, \"locale\": \"en\", \"fallbackLocale\": \"en\", \"strings\": {\"a\": \"\xff\"}}", kParse},
    };
    // Both good catalogs are rewritten each round, so only this case's file is broken.
    for (const Case& c : cases) {
        write("en.json", catalogText("en", kEnglish));
        write("ru.json", catalogText("ru", kRussian));
        write(c.file, c.text);
        warnings.clear();
        auto localization = make();
        // A broken English catalog fails the whole load; a broken Russian one only drops Russian,
        // and the load still succeeds.
        const bool englishBroken = std::string(c.file) == "en.json";
        EXPECT_EQ(localization->load(folder, engine::kFollowSystemLanguage), !englishBroken) << c.text;
        ASSERT_FALSE(warnings.empty()) << c.text;
        // The first warning names the cause followed by the full file path.
        EXPECT_EQ(warnings[0], c.warning + pathOf(c.file)) << c.text;
        if (!englishBroken) {
            // Russian was refused, so the game runs in English.
            EXPECT_FALSE(localization->setLanguage(engine::kPreferRussian));
            EXPECT_EQ(localization->language(), Language::English);
        }
    }
}

TEST_F(LocalizationTest, ExtraMembersAreIgnored) {
    // Members beyond the schema's, of any type, are skipped without a warning.
    write("ru.json", R"({"schemaVersion": 1, "locale": "ru", "fallbackLocale": "en", "comment": 5,
                          "strings": {"menu.play": "Играть"}, "authors": ["x"]})");
    auto localization = make();
    EXPECT_TRUE(localization->load(folder, engine::kPreferRussian));
    EXPECT_EQ(localization->translate(makeText("menu.play")), "Играть");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(LocalizationTest, MissingEnglishFailsTheLoad) {
    remove("en.json");
    auto localization = make();
    EXPECT_FALSE(localization->load(folder, engine::kPreferEnglish));
    // Only the open failure is reported.
    EXPECT_EQ(warnings, std::vector<std::string>{"Unable to open localization catalog: " + pathOf("en.json")});
    // With nothing loaded, the revision stays 0 and lookups fall back to the bracketed key.
    EXPECT_EQ(localization->revision(), 0u);
    EXPECT_EQ(localization->translate(makeText("menu.play")), "[menu.play]");
}

TEST_F(LocalizationTest, LanguageResolution) {
    struct Case {
        engine::LanguagePreference preference;
        std::vector<std::string> locales;
        Language expected;
    };
    // Explicit preferences override the locales, while 14 and -1, outside the valid range, follow
    // the system. Matching takes the language part before _ or -, case-insensitively, and uses the
    // first supported entry: "fi" is skipped, "En-GB" wins over a later "ru", and "rus" and ""
    // match nothing. A locale naming a known language decides even when its catalog is absent,
    // which is why "de-DE" before "ru-RU" gives English.
    const std::vector<Case> cases = {
        {engine::kPreferEnglish, {"ru"}, Language::English},
        {engine::kPreferRussian, {"en"}, Language::Russian},
        {engine::kFollowSystemLanguage, {"ru_RU"}, Language::Russian},
        {engine::kFollowSystemLanguage, {"RU"}, Language::Russian},
        {engine::kFollowSystemLanguage, {"fi", "ru"}, Language::Russian},
        {engine::kFollowSystemLanguage, {"fi-FI", "ru-RU"}, Language::Russian},
        {engine::kFollowSystemLanguage, {"fi-FI"}, Language::English},
        // German is asked for but this folder has no de.json: the system choice falls back to English.
        {engine::kFollowSystemLanguage, {"de-DE", "ru-RU"}, Language::English},
        {engine::kFollowSystemLanguage, {}, Language::English},
        {engine::kFollowSystemLanguage, {"En-GB", "ru"}, Language::English},
        {engine::kFollowSystemLanguage, {"rus", "ru"}, Language::Russian},
        {engine::kFollowSystemLanguage, {"", "ru"}, Language::Russian},
        {14, {"ru"}, Language::Russian},
        {-1, {"en"}, Language::English},
    };
    for (const Case& c : cases) {
        locales = c.locales;
        auto localization = make();
        ASSERT_TRUE(localization->load(folder, c.preference));
        EXPECT_EQ(localization->language(), c.expected) << c.preference << " " << c.locales.size();
    }
}

TEST_F(LocalizationTest, MissingRussianWithSystemPreferenceFallsBackToEnglish) {
    remove("ru.json");
    locales = {"ru-RU"};
    auto localization = make();
    // The load succeeds because only Russian is missing; the open failure is reported and English
    // is used.
    EXPECT_TRUE(localization->load(folder, engine::kFollowSystemLanguage));
    EXPECT_EQ(localization->language(), Language::English);
    EXPECT_EQ(localization->translate(makeText("menu.play")), "Play");
    EXPECT_EQ(warnings, std::vector<std::string>{"Unable to open localization catalog: " + pathOf("ru.json")});
}

TEST_F(LocalizationTest, MissingRussianWhenAskedForStillGivesEnglishTexts) {
    remove("ru.json");
    auto localization = make();
    // With Russian asked for explicitly, its absence fails the load, yet English is loaded
    // (revision 1) and the preference falls back to following the system.
    EXPECT_FALSE(localization->load(folder, engine::kPreferRussian));
    EXPECT_EQ(localization->language(), Language::English);
    EXPECT_EQ(localization->preference(), engine::kFollowSystemLanguage);
    EXPECT_EQ(localization->revision(), 1u);
    EXPECT_EQ(localization->translate(makeText("menu.play")), "Play");

    // Asking for Russian again fails and leaves the revision untouched.
    EXPECT_FALSE(localization->setLanguage(engine::kPreferRussian));
    EXPECT_EQ(localization->language(), Language::English);
    EXPECT_EQ(localization->revision(), 1u);

    // A later failing load leaves the loaded state alone.
    EXPECT_FALSE(localization->load(folder, engine::kPreferRussian));
    EXPECT_EQ(localization->revision(), 1u);
    EXPECT_EQ(localization->preference(), engine::kFollowSystemLanguage);
}

TEST_F(LocalizationTest, FailedReloadKeepsThePreviousCatalogs) {
    auto localization = make();
    ASSERT_TRUE(localization->load(folder, engine::kPreferRussian));
    const std::uint64_t revision = localization->revision();
    // The folder does not exist, so the load fails and the Russian state from before stays in
    // place.
    EXPECT_FALSE(localization->load(folder / "missing", engine::kPreferEnglish));
    EXPECT_EQ(localization->language(), Language::Russian);
    EXPECT_EQ(localization->revision(), revision);
    EXPECT_EQ(localization->translate(makeText("menu.play")), "Играть");
}

TEST_F(LocalizationTest, SwitchingLanguages) {
    auto localization = make();
    // Before any load, setLanguage fails and reports that no catalogs are loaded.
    EXPECT_FALSE(localization->setLanguage(engine::kPreferRussian));
    EXPECT_EQ(warnings, std::vector<std::string>{"Localization catalogs are not loaded"});
    warnings.clear();

    ASSERT_TRUE(localization->load(folder, engine::kPreferEnglish));
    std::uint64_t revision = localization->revision();
    // A language switch raises the revision by exactly one.
    EXPECT_TRUE(localization->setLanguage(engine::kPreferRussian));
    EXPECT_EQ(localization->language(), Language::Russian);
    EXPECT_EQ(localization->revision(), ++revision);
    EXPECT_EQ(localization->translate(makeText("menu.play")), "Играть");

    // The system says English: same language as before but a new preference.
    EXPECT_TRUE(localization->setLanguage(engine::kFollowSystemLanguage));
    EXPECT_EQ(localization->language(), Language::English);
    EXPECT_EQ(localization->revision(), ++revision);

    // Russian disappears: following the system (now Russian) falls back to English, asking for it fails.
    remove("ru.json");
    locales = {"ru"};
    // Refreshing still succeeds: the system wants Russian, which is gone, so English stays; with
    // language and preference unchanged, so does the revision.
    EXPECT_TRUE(localization->refreshSystemLanguage());
    EXPECT_EQ(localization->language(), Language::English);
    EXPECT_EQ(localization->revision(), revision);
    // Now that ru.json is gone the explicit request fails, keeping the system preference and the
    // revision.
    EXPECT_FALSE(localization->setLanguage(engine::kPreferRussian));
    EXPECT_EQ(localization->preference(), engine::kFollowSystemLanguage);
    EXPECT_EQ(localization->revision(), revision);

    // English disappears too: switching to an explicit English preference needs its file.
    remove("en.json");
    // The failure leaves the preference as it was, and the English strings already in memory keep
    // answering.
    EXPECT_FALSE(localization->setLanguage(engine::kPreferEnglish));
    EXPECT_EQ(localization->preference(), engine::kFollowSystemLanguage);
    EXPECT_EQ(localization->translate(makeText("menu.play")), "Play");
}

TEST_F(LocalizationTest, SettingTheCurrentLanguageAgainReadsNothing) {
    auto localization = make();
    ASSERT_TRUE(localization->load(folder, engine::kPreferRussian));
    const std::uint64_t revision = localization->revision();
    remove("en.json");
    remove("ru.json");
    // Re-selecting the current preference succeeds without touching the files, which are gone, and
    // without a warning or a revision change.
    EXPECT_TRUE(localization->setLanguage(engine::kPreferRussian));
    EXPECT_EQ(localization->revision(), revision);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(LocalizationTest, SystemLocaleChangeIsFollowedOnlyWhenPreferred) {
    auto localization = make();
    ASSERT_TRUE(localization->load(folder, engine::kFollowSystemLanguage));
    EXPECT_EQ(localization->language(), Language::English);
    locales = {"ru-RU"};
    // While following the system, a refresh picks up the new locale list and switches to Russian.
    EXPECT_TRUE(localization->refreshSystemLanguage());
    EXPECT_EQ(localization->language(), Language::Russian);

    ASSERT_TRUE(localization->setLanguage(engine::kPreferEnglish));
    const std::uint64_t revision = localization->revision();
    locales = {"en"};
    remove("en.json");
    // With an explicit preference, refresh ignores the locales: it succeeds without needing
    // en.json, which is gone, and changes nothing.
    EXPECT_TRUE(localization->refreshSystemLanguage());
    EXPECT_EQ(localization->revision(), revision);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(LocalizationTest, MissingKeysAreReportedOncePerLanguageUntilTheNextLoad) {
    auto localization = make();
    // Without catalogs, lookups show the key in brackets and report it for English.
    EXPECT_EQ(localization->translate(makeText("menu.play")), "[menu.play]");
    EXPECT_EQ(warnings, std::vector<std::string>{"Missing localization key for en: menu.play"});
    warnings.clear();

    ASSERT_TRUE(localization->load(folder, engine::kPreferRussian));
    // Three rounds, yet each missing key is reported once per language. only.english misses in
    // Russian and is then found in English; nowhere.key misses in both, with Russian reported
    // before English.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(localization->translate(makeText("only.english")), "English only");
        EXPECT_EQ(localization->translate(makeText("nowhere.key")), "[nowhere.key]");
    }
    const std::vector<std::string> expected = {"Missing localization key for ru: only.english",
                                               "Missing localization key for ru: nowhere.key",
                                               "Missing localization key for en: nowhere.key"};
    EXPECT_EQ(warnings, expected);

    // Switching languages keeps the reports; loading again forgets them.
    ASSERT_TRUE(localization->setLanguage(engine::kPreferEnglish));
    // English has already reported nowhere.key, so switching to English adds no report.
    localization->translate(makeText("nowhere.key"));
    EXPECT_EQ(warnings.size(), 3u);
    ASSERT_TRUE(localization->load(folder, engine::kPreferEnglish));
    // A reload clears the reported keys, so the same miss is reported again.
    localization->translate(makeText("nowhere.key"));
    EXPECT_EQ(warnings.size(), 4u);
}

TEST_F(LocalizationTest, LiteralTextIsShownAsItIs) {
    auto localization = make();
    ASSERT_TRUE(localization->load(folder, engine::kPreferRussian));
    // Literal text skips lookup and formatting, so placeholders and doubled braces are kept as
    // written.
    EXPECT_EQ(localization->translate(engine::literalText("{menu.play} {{x}}")), "{menu.play} {{x}}");
    LocalizedText literal = engine::literalText("Plain");
    // Arguments on literal text are ignored, without an unused-argument report.
    literal.arguments["unused"] = std::int64_t{1};
    EXPECT_EQ(localization->translate(literal), "Plain");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(LocalizationTest, FormattingTemplates) {
    struct Case {
        std::string pattern;
        engine::TextArguments arguments;
        std::string expected;
        std::vector<std::string> problems;
    };
    // Doubled braces are escapes, and a lone } passes through unchanged. A placeholder name starts
    // with an ASCII letter or underscore and continues with ASCII letters, digits or underscores;
    // anything else is kept literally as malformed, so "{a{b}" keeps "{a" while substituting {b}.
    // Missing arguments leave the placeholder as written. Unused arguments are reported in the
    // map's name order ("a" before "b"), not in the order they were given.
    const std::vector<Case> cases = {
        {"{{value}}", {{"value", std::int64_t{5}}}, "{value}", {"unused argument value"}},
        {"{value}%", {{"value", std::int64_t{40}}}, "40%", {}},
        {"{value}%", {}, "{value}%", {"missing argument value"}},
        {"{1x}", {}, "{1x}", {"malformed placeholder"}},
        {"a } b", {}, "a } b", {}},
        {"}}{{", {}, "}{", {}},
        {"{", {}, "{", {"malformed placeholder"}},
        {"{}", {}, "{}", {"malformed placeholder"}},
        {"{a-b}", {{"a", std::string("x")}}, "{a-b}", {"malformed placeholder", "unused argument a"}},
        {"{a{b}", {{"b", std::string("B")}}, "{aB", {"malformed placeholder"}},
        {"{ a}", {}, "{ a}", {"malformed placeholder"}},
        {"{_x9} {Z}", {{"_x9", std::string("p")}, {"Z", std::string("q")}}, "p q", {}},
        {"{x}{x}", {{"x", std::string("7")}}, "77", {}},
        {"{й}", {}, "{й}", {"malformed placeholder"}},
        {"", {{"b", std::int64_t{1}}, {"a", std::int64_t{2}}}, "", {"unused argument a", "unused argument b"}},
        {"{x} {y}", {}, "{x} {y}", {"missing argument x", "missing argument y"}},
        {"Волна {n}", {{"n", std::uint64_t{15}}}, "Волна 15", {}},
    };
    for (const Case& c : cases) {
        // Each case stores its pattern under key k, JSON-quoted because patterns hold braces and
        // non-ASCII text; a fresh localization per case starts with no reported problems.
        write("en.json", "{\"schemaVersion\": 1, \"locale\": \"en\", \"fallbackLocale\": \"en\", \"strings\": {\"k\": " +
                             nlohmannQuote(c.pattern) + "}}");
        warnings.clear();
        auto localization = make();
        ASSERT_TRUE(localization->load(folder, engine::kPreferEnglish)) << c.pattern;
        LocalizedText text = makeText("k", c.arguments);
        EXPECT_EQ(localization->translate(text), c.expected) << c.pattern;
        std::vector<std::string> expected;
        for (const std::string& problem : c.problems)
            expected.push_back("Localization formatting error for k: " + problem);
        EXPECT_EQ(warnings, expected) << c.pattern;
        // Each distinct problem of a key is reported once.
        localization->translate(text);
        EXPECT_EQ(warnings, expected) << c.pattern;
    }
}

TEST_F(LocalizationTest, ArgumentTexts) {
    write("en.json", catalogText("en", {{"k", "<{v}>"}, {"inner", "in {n}"}, {"bad", "{q}"}}));
    auto localization = make();
    ASSERT_TRUE(localization->load(folder, engine::kPreferEnglish));
    const auto nested = std::make_shared<const LocalizedText>(makeText("inner", {{"n", std::int64_t{3}}}));
    // The template of bad names q but gets no arguments, so it renders as written.
    const auto nestedBroken = std::make_shared<const LocalizedText>(makeText("bad"));
    struct Case {
        engine::TextArgument value;
        std::string expected;
    };
    // Integers render in full across their whole range, and doubles in shortest round-trip form
    // (100.0 as 100, 1e20 as 1e+20, 1/3 with 16 digits). Infinities render as inf and -inf, nested
    // texts are translated in place, and a null text renders as [null].
    const std::vector<Case> cases = {
        {std::string("text"), "<text>"},
        {std::int64_t{-42}, "<-42>"},
        {std::numeric_limits<std::int64_t>::min(), "<-9223372036854775808>"},
        {std::numeric_limits<std::uint64_t>::max(), "<18446744073709551615>"},
        {0.5, "<0.5>"},
        {1e20, "<1e+20>"},
        {100.0, "<100>"},
        {0.1, "<0.1>"},
        {-2.25, "<-2.25>"},
        {1.0 / 3.0, "<0.3333333333333333>"},
        {std::numeric_limits<double>::infinity(), "<inf>"},
        {-std::numeric_limits<double>::infinity(), "<-inf>"},
        {nested, "<in 3>"},
        {std::shared_ptr<const LocalizedText>(), "<[null]>"},
        {nestedBroken, "<{q}>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(localization->translate(makeText("k", {{"v", c.value}})), c.expected);
    const std::string nan = localization->translate(makeText("k", {{"v", std::nan("")}}));
    // Only checks that "nan" appears somewhere in the output.
    EXPECT_NE(nan.find("nan"), std::string::npos) << nan;
    // The nested text's problem is reported under its own key.
    EXPECT_EQ(warnings, std::vector<std::string>{"Localization formatting error for bad: missing argument q"});
}

TEST_F(LocalizationTest, SelfReferringTextDoesNotRecurseForever) {
    auto localization = make();
    ASSERT_TRUE(localization->load(folder, engine::kPreferEnglish));
    auto loop = std::make_shared<LocalizedText>(makeText("hud.wave_number"));
    // The text holds a shared pointer to itself, so each substitution translates the same text
    // again.
    loop->arguments["number"] = std::shared_ptr<const LocalizedText>(loop);
    const std::string text = localization->translate(*loop);
    // Expansion runs at least twice and then ends in [null], so the nesting is cut off at some
    // depth.
    EXPECT_EQ(text.rfind("Wave Wave ", 0), 0u);
    EXPECT_NE(text.find("[null]"), std::string::npos);
    loop->arguments.clear();  // break the cycle so the text is freed
}

TEST_F(LocalizationTest, RevisionCountsEveryChange) {
    auto localization = make();
    EXPECT_EQ(localization->revision(), 0u);
    ASSERT_TRUE(localization->load(folder, engine::kPreferEnglish));
    EXPECT_EQ(localization->revision(), 1u);
    ASSERT_TRUE(localization->load(folder, engine::kPreferEnglish));
    // Every successful load raises the revision, even when the catalogs are unchanged;
    // re-selecting the current preference does not.
    EXPECT_EQ(localization->revision(), 2u);
    ASSERT_TRUE(localization->setLanguage(engine::kPreferEnglish));
    EXPECT_EQ(localization->revision(), 2u);
    ASSERT_TRUE(localization->setLanguage(engine::kPreferRussian));
    EXPECT_EQ(localization->revision(), 3u);
}

TEST(LocalizationCodes, PreferenceAndLanguageCodes) {
    EXPECT_EQ(Localization::preferenceCode(0), "system");
    EXPECT_EQ(Localization::preferenceCode(1), "en");
    EXPECT_EQ(Localization::preferenceCode(2), "ru");
    EXPECT_EQ(Localization::preferenceCode(3), "de");
    EXPECT_EQ(Localization::preferenceCode(6), "pt-BR");
    EXPECT_EQ(Localization::preferenceCode(11), "zh-Hans");
    EXPECT_EQ(Localization::preferenceCode(13), "ko");
    // Indexes outside the table, such as 14 and -1, give "system".
    EXPECT_EQ(Localization::preferenceCode(14), "system");
    EXPECT_EQ(Localization::preferenceCode(-1), "system");
    // Every code reads back as its preference; anything else follows the system.
    for (engine::LanguagePreference preference = 0; preference < engine::kLanguagePreferenceCount + 1; ++preference) {
        const std::string code = Localization::preferenceCode(preference);
        EXPECT_EQ(Localization::preferenceOfCode(code),
                  preference < engine::kLanguagePreferenceCount ? preference : engine::kFollowSystemLanguage)
            << code;
    }
    // Codes match exactly: a different case, a region suffix, a trailing space or a bare prefix
    // all fall back to the system.
    for (const char* unknown : {"", "EN", "pt", "zh", "zh-hans", "pt-br", "de-DE", "system "})
        EXPECT_EQ(Localization::preferenceOfCode(unknown), engine::kFollowSystemLanguage) << unknown;
    EXPECT_STREQ(Localization::languageCode(Language::English), "en");
    EXPECT_STREQ(Localization::languageCode(Language::Russian), "ru");
    // The key is stored as the CatalogKey alternative of the text variant.
    const LocalizedText text = Localization::makeText("a.b", {{"x", std::int64_t{1}}});
    EXPECT_EQ(std::get<engine::CatalogKey>(text.text).key, "a.b");
    EXPECT_EQ(text.arguments.size(), 1u);
}

TEST(LocalizationDefaults, SystemLocalesAndLogSink) {
    // The hint sets the locale list for the whole process; preferredLocales returns it split at
    // commas, in order.
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "fi_FI,ru_RU,pt");
    EXPECT_EQ(engine::preferredLocales(), (std::vector<std::string>{"fi_FI", "ru_RU", "pt"}));
    LogCapture capture;
    // Default-constructed, the localization reports through the log, which LogCapture collects.
    Localization localization;
    EXPECT_EQ(localization.translate(makeText("100%.key")), "[100%.key]");
    EXPECT_EQ(capture.lines, std::vector<std::string>{"Missing localization key for en: 100%.key"});
    EXPECT_FALSE(localization.load("/nonexistent/brimvale", engine::kFollowSystemLanguage));
    const std::filesystem::path catalogs = std::filesystem::path(BRIMVALE_SOURCE_DIR) / "assets" / "localization";
    // The shipped catalogs load; fi_FI matches no language and ru_RU comes before pt, so Russian
    // is chosen.
    ASSERT_TRUE(localization.load(catalogs, engine::kFollowSystemLanguage));
    EXPECT_EQ(localization.language(), Language::Russian);
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "en_GB");
    EXPECT_TRUE(localization.refreshSystemLanguage());
    EXPECT_EQ(localization.language(), Language::English);
    // Resetting the hint keeps this locale list from leaking into other tests.
    SDL_ResetHint(SDL_HINT_PREFERRED_LOCALES);
}

TEST(SystemLanguage, LocaleTable) {
    struct Case {
        std::vector<std::string> locales;
        Language expected;
    };
    // The language part before _, - or . is matched case-insensitively, and the first match wins
    // (uk_UA before ru_RU gives Ukrainian). Every pt variant maps to Brazilian Portuguese and
    // every zh variant to Simplified Chinese. be, three-letter codes, empty entries and an empty
    // list give English.
    const std::vector<Case> cases = {
        {{"en"}, Language::English},
        {{"ru_RU"}, Language::Russian},
        {{"de_AT"}, Language::German},
        {{"fr_CA"}, Language::French},
        {{"es_MX"}, Language::Spanish},
        {{"pt_BR"}, Language::BrazilianPortuguese},
        {{"pt_PT"}, Language::BrazilianPortuguese},
        {{"pt"}, Language::BrazilianPortuguese},
        {{"pt-BR"}, Language::BrazilianPortuguese},
        {{"it_IT"}, Language::Italian},
        {{"pl_PL"}, Language::Polish},
        {{"tr_TR"}, Language::Turkish},
        {{"uk_UA"}, Language::Ukrainian},
        {{"zh_CN"}, Language::SimplifiedChinese},
        {{"zh_SG"}, Language::SimplifiedChinese},
        {{"zh"}, Language::SimplifiedChinese},
        {{"zh-Hans"}, Language::SimplifiedChinese},
        // The traditional script's readers read the simplified one far better than English.
        {{"zh_TW"}, Language::SimplifiedChinese},
        {{"zh_HK"}, Language::SimplifiedChinese},
        {{"zh-Hant-TW"}, Language::SimplifiedChinese},
        {{"ja_JP"}, Language::Japanese},
        {{"ko_KR"}, Language::Korean},
        {{"KO"}, Language::Korean},
        {{"ja_JP.UTF-8"}, Language::Japanese},
        {{"fi_FI", "sv_SE", "uk_UA", "ru_RU"}, Language::Ukrainian},
        {{"fi_FI", "nl_NL"}, Language::English},
        {{"be_BY"}, Language::English},
        {{"ukr", "kor", ""}, Language::English},
        {{}, Language::English},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::systemLanguageOf(c.locales), c.expected) << (c.locales.empty() ? "" : c.locales[0]);
    }
}

TEST(PluralRules, NumbersPickTheirForms) {
    using engine::PluralForm;
    using engine::PluralRule;
    struct Case {
        PluralRule rule;
        std::uint64_t number;
        PluralForm form;
    };
    // For EastSlavic, 1, 21 and 101 take One; 2, 4 and 22 take Few; 0, 5, 11, 12, 14 and 111 take
    // Many. Polish gives Many for 21, with One kept for 1 alone. OneIsSingular singles out 1,
    // ZeroAndOneSingular singles out 0 and 1, and None always gives Other.
    const std::vector<Case> cases = {
        {PluralRule::OneIsSingular, 1, PluralForm::One},      {PluralRule::OneIsSingular, 0, PluralForm::Other},
        {PluralRule::OneIsSingular, 2, PluralForm::Other},    {PluralRule::OneIsSingular, 21, PluralForm::Other},
        {PluralRule::ZeroAndOneSingular, 0, PluralForm::One}, {PluralRule::ZeroAndOneSingular, 1, PluralForm::One},
        {PluralRule::ZeroAndOneSingular, 2, PluralForm::Other},
        {PluralRule::EastSlavic, 1, PluralForm::One},         {PluralRule::EastSlavic, 21, PluralForm::One},
        {PluralRule::EastSlavic, 101, PluralForm::One},       {PluralRule::EastSlavic, 11, PluralForm::Many},
        {PluralRule::EastSlavic, 2, PluralForm::Few},         {PluralRule::EastSlavic, 4, PluralForm::Few},
        {PluralRule::EastSlavic, 22, PluralForm::Few},        {PluralRule::EastSlavic, 12, PluralForm::Many},
        {PluralRule::EastSlavic, 14, PluralForm::Many},       {PluralRule::EastSlavic, 5, PluralForm::Many},
        {PluralRule::EastSlavic, 0, PluralForm::Many},        {PluralRule::EastSlavic, 111, PluralForm::Many},
        {PluralRule::Polish, 1, PluralForm::One},             {PluralRule::Polish, 21, PluralForm::Many},
        {PluralRule::Polish, 2, PluralForm::Few},             {PluralRule::Polish, 24, PluralForm::Few},
        {PluralRule::Polish, 12, PluralForm::Many},           {PluralRule::Polish, 5, PluralForm::Many},
        {PluralRule::Polish, 0, PluralForm::Many},            {PluralRule::None, 1, PluralForm::Other},
        {PluralRule::None, 2, PluralForm::Other},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::pluralFormOf(c.rule, c.number), c.form)
            << static_cast<int>(c.rule) << " " << c.number;
    }
    // Each language's rule, as the catalogs are written for.
    EXPECT_EQ(engine::languageInfo(Language::Polish).plural, PluralRule::Polish);
    EXPECT_EQ(engine::languageInfo(Language::Ukrainian).plural, PluralRule::EastSlavic);
    EXPECT_EQ(engine::languageInfo(Language::Russian).plural, PluralRule::EastSlavic);
    EXPECT_EQ(engine::languageInfo(Language::French).plural, PluralRule::ZeroAndOneSingular);
    EXPECT_EQ(engine::languageInfo(Language::BrazilianPortuguese).plural, PluralRule::ZeroAndOneSingular);
    EXPECT_EQ(engine::languageInfo(Language::Japanese).plural, PluralRule::None);
    EXPECT_EQ(engine::languageInfo(Language::German).plural, PluralRule::OneIsSingular);
}

TEST_F(LocalizationTest, PluralFormsFollowTheActiveLanguage) {
    // A plural placeholder is {name|form:text|...}, with # standing for the number; the pl catalog
    // makes Polish selectable later on.
    write("en.json", catalogText("en", {{"days", "{n|one:# day|other:# days}"}, {"only.english", "{n|one:# run|other:# runs}"}}));
    write("ru.json", catalogText("ru", {{"days", "{n|one:# день|few:# дня|many:# дней}"}}));
    write("pl.json", catalogText("pl", {{"days", "{n|one:# dzień|few:# dni|many:# dni|other:# dnia}"}}));
    auto localization = make();
    ASSERT_TRUE(localization->load(folder, engine::kPreferRussian));
    const auto days = [&](std::int64_t n) { return localization->translate(makeText("days", {{"n", n}})); };
    // Russian picks One, Few or Many from the integer, so its catalog needs no other form.
    EXPECT_EQ(days(1), "1 день");
    EXPECT_EQ(days(3), "3 дня");
    EXPECT_EQ(days(11), "11 дней");
    EXPECT_EQ(days(21), "21 день");
    // A key only English has takes English's rule.
    EXPECT_EQ(localization->translate(makeText("only.english", {{"n", std::int64_t{21}}})), "21 runs");
    ASSERT_TRUE(localization->setLanguage(engine::preferenceFor(Language::Polish)));
    EXPECT_EQ(days(1), "1 dzień");
    EXPECT_EQ(days(22), "22 dni");
    EXPECT_EQ(days(25), "25 dni");
    EXPECT_EQ(localization->translate(makeText("days", {{"n", 2.5}})), "2.5 dnia") << "fractions take other";
    ASSERT_TRUE(localization->setLanguage(engine::kPreferEnglish));
    EXPECT_EQ(days(1), "1 day");
    EXPECT_EQ(days(0), "0 days");
    EXPECT_EQ(localization->translate(makeText("days", {{"n", std::uint64_t{1}}})), "1 day");
    // Exactly two reports: the Russian miss of only.english, and the fractional Polish argument.
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "Missing localization key for ru: only.english",
                            "Localization formatting error for days: plural argument n is not a whole number"}));
}

TEST_F(LocalizationTest, PluralProblemsAreReported) {
    write("en.json", catalogText("en", {{"a", "{n|one:# x|many:# y}"}, {"b", "{n|two:#}"}, {"c", "{n|one:#|other:# s}"},
                                        {"d", "{n|other}"}}));
    auto localization = make();
    ASSERT_TRUE(localization->load(folder, engine::kPreferEnglish));
    // When the chosen form (other, for 5 in English) is absent, the bare number is printed and the
    // gap is reported.
    EXPECT_EQ(localization->translate(makeText("a", {{"n", std::int64_t{5}}})), "5");
    // An unknown form name makes the whole placeholder malformed, kept as written, which also
    // leaves n unused.
    EXPECT_EQ(localization->translate(makeText("b", {{"n", std::int64_t{5}}})), "{n|two:#}");
    // A string argument takes the other form, with # replaced by the string.
    EXPECT_EQ(localization->translate(makeText("c", {{"n", std::string("x")}})), "x s");
    // A form without a colon is malformed as well.
    EXPECT_EQ(localization->translate(makeText("d", {{"n", std::int64_t{5}}})), "{n|other}");
    // With no argument the placeholder stays as written; missing n is a different problem for c,
    // so it is reported despite c's earlier report.
    EXPECT_EQ(localization->translate(makeText("c", {})), "{n|one:#|other:# s}");
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "Localization formatting error for a: missing plural form for n",
                            "Localization formatting error for b: malformed placeholder",
                            "Localization formatting error for b: unused argument n",
                            "Localization formatting error for c: plural argument n is not a whole number",
                            "Localization formatting error for d: malformed placeholder",
                            "Localization formatting error for d: unused argument n",
                            "Localization formatting error for c: missing argument n",
                        }));
}

TEST_F(LocalizationTest, EveryLanguageLoadsItsOwnCatalogAndFallsBackToEnglish) {
    for (const engine::LanguageInfo& info : engine::allLanguages()) {
        if (info.language == Language::English || info.language == Language::Russian)
            continue;
        // English and Russian come from the fixture; every other language gets a catalog whose
        // menu.play names its code.
        write(std::string(info.code) + ".json", catalogText(info.code, {{"menu.play", std::string("play-") + info.code}}));
    }
    for (const engine::LanguageInfo& info : engine::allLanguages()) {
        warnings.clear();
        auto localization = make();
        // An explicit preference for each language loads that language's catalog; only.english
        // then falls back to English with a single report.
        ASSERT_TRUE(localization->load(folder, engine::preferenceFor(info.language))) << info.code;
        EXPECT_EQ(localization->language(), info.language);
        const std::string expected = info.language == Language::English   ? "Play"
                                     : info.language == Language::Russian ? "Играть"
                                                                           : std::string("play-") + info.code;
        EXPECT_EQ(localization->translate(makeText("menu.play")), expected);
        EXPECT_EQ(localization->translate(makeText("only.english")), "English only");
        if (info.language != Language::English) {
            EXPECT_EQ(warnings, std::vector<std::string>{std::string("Missing localization key for ") + info.code +
                                                         ": only.english"});
        }
    }
    // A catalog naming another locale is refused; asked for explicitly, the language is refused too.
    write("ko.json", catalogText("ja", {}));
    auto localization = make();
    EXPECT_FALSE(localization->load(folder, engine::preferenceFor(Language::Korean)));
    EXPECT_EQ(localization->language(), Language::English);
    locales = {"ko_KR"};
    // Following the system with a Korean locale still loads, falling back to English because the
    // Korean catalog was refused.
    ASSERT_TRUE(localization->load(folder, engine::kFollowSystemLanguage));
    EXPECT_EQ(localization->language(), Language::English);
    locales = {"ja_JP"};
    // A refresh after the switch to a Japanese locale picks up the Japanese catalog written above.
    ASSERT_TRUE(localization->refreshSystemLanguage());
    EXPECT_EQ(localization->language(), Language::Japanese);
    EXPECT_EQ(localization->translate(makeText("menu.play")), "play-ja");
}

TEST_F(LocalizationTest, TextsTheFontsCannotDrawAreReportedOncePerKey) {
    write("en.json", catalogText("en", {{"a", "plain"}, {"b", "with \u2603 snowman"}, {"c", "{x}"}}));
    auto localization = make();
    ASSERT_TRUE(localization->load(folder, engine::kPreferEnglish));
    // The check receives each finished text and returns false when it cannot be drawn; here any
    // text with the snowman character fails.
    localization->setGlyphCheck([](std::string_view text) { return text.find("\xE2\x98\x83") == std::string_view::npos; });
    EXPECT_EQ(localization->translate(makeText("a")), "plain");
    EXPECT_EQ(localization->translate(makeText("b")), "with \u2603 snowman") << "the text is still given";
    localization->translate(makeText("b"));
    // Arguments are substituted before the check, so c fails through its argument alone.
    localization->translate(makeText("c", {{"x", std::string("\u2603")}}));
    // b is reported once despite two lookups, and a, which passes, is never reported.
    EXPECT_EQ(warnings, (std::vector<std::string>{"Missing glyphs for en: b", "Missing glyphs for en: c"}));
    ASSERT_TRUE(localization->load(folder, engine::kPreferEnglish));
    localization->translate(makeText("b"));
    EXPECT_EQ(warnings.size(), 3u) << "a load starts the reports afresh";
}
