/*
 * Checks parseCommandLine against tables of argument lists. Each parse runs under a LogCapture, so
 * both the resulting CommandLine and every line the parser logged are compared. A set exitCode
 * means the program stops at once with that code: the version, the usage text, or an error.
 * Without one, the options describe how the game launches. The cases fix the left-to-right
 * reading, exact spelling, repeated options, and options that take the next argument as their
 * value even when it looks like an option.
 */
#include "app/launch_options.h"

#include "app/application.h"
#include "tests/engine/log_capture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Pairs the parser's result with the lines it logged, so one case can check both.
struct Parsed {
    brimvale::CommandLine commandLine;
    std::vector<std::string> log;
};

// The capture lives only for the parse, so the lines come from parseCommandLine alone.
Parsed parse(const std::vector<const char*>& arguments) {
    LogCapture capture;
    brimvale::CommandLine commandLine = brimvale::parseCommandLine(arguments);
    return {commandLine, capture.lines};
}

} // namespace

TEST(CommandLine, ImmediateExitsAndErrors) {
    struct Case {
        std::vector<const char*> arguments;
        int exitCode;
        std::vector<std::string> log;
    };
    // The usage text that --help logs as a single line.
    const std::string usage = "Brimvale: --version | --play | --daily [YYYY-MM-DD] | --replay FILE | --smoke-test "
                              "[--smoke-system-locale en|ru|de|fr|es|pt-BR|it|pl|tr|uk|zh-Hans|ja|ko] [--screenshot-dir PATH]";
    // Arguments are read from the left, and the first one that ends the run decides the outcome.
    // That is why "--version --bogus" prints the version but "--bogus --version" fails. Matching
    // is exact and case-sensitive, with no "=value" form and no prefixes. A locale outside the
    // list exits with 1 and logs nothing, even when it is "--version" taken as the locale's value.
    // Dates must exist on the calendar, so 2026-02-30 fails.
    const std::vector<Case> cases = {
        {{"--version"}, 0, {"Brimvale 0.1.2"}},
        {{"--help"}, 0, {usage}},
        {{"--play", "--version"}, 0, {"Brimvale 0.1.2"}},
        {{"--version", "--bogus"}, 0, {"Brimvale 0.1.2"}},
        {{"--help", "--version"}, 0, {usage}},
        {{"--bogus", "--version"}, 1, {"Unknown argument: --bogus"}},
        {{"--Play"}, 1, {"Unknown argument: --Play"}},
        {{"--play=1"}, 1, {"Unknown argument: --play=1"}},
        {{"--vers"}, 1, {"Unknown argument: --vers"}},
        {{""}, 1, {"Unknown argument: "}},
        {{"--smoke-system-locale"}, 1, {"Missing value for --smoke-system-locale"}},
        {{"--play", "--screenshot-dir"}, 1, {"Missing value for --screenshot-dir"}},
        {{"--smoke-system-locale", "fi"}, 1, {}},
        {{"--smoke-system-locale", "EN"}, 1, {}},
        {{"--smoke-system-locale", "pt"}, 1, {}},
        {{"--smoke-system-locale", "zh-hans"}, 1, {}},
        {{"--smoke-system-locale", "fi", "--version"}, 1, {}},
        {{"--smoke-system-locale", "--version"}, 1, {}},
        {{"--daily", "2026-02-30"}, 1, {"Not a date: 2026-02-30 (write it as YYYY-MM-DD, from 1970-01-01 on)"}},
        {{"--daily", "tomorrow"}, 1, {"Not a date: tomorrow (write it as YYYY-MM-DD, from 1970-01-01 on)"}},
        {{"--replay"}, 1, {"Missing value for --replay"}},
    };
    for (const Case& c : cases) {
        const Parsed parsed = parse(c.arguments);
        // Joins the arguments so that a failing case names the argument list it came from.
        std::string shown;
        for (const char* argument : c.arguments)
            shown += std::string(argument) + " ";
        // Every case here must end the run, so exitCode must be present before its value is read.
        ASSERT_TRUE(parsed.commandLine.exitCode.has_value()) << shown;
        EXPECT_EQ(*parsed.commandLine.exitCode, c.exitCode) << shown;
        EXPECT_EQ(parsed.log, c.log) << shown;
    }
}

// With no arguments the locale is "en" and both flags are off. --screenshot-dir alone turns
// smokeTest on and takes the next argument verbatim, even "--play" or a non-ASCII path. For a
// repeated option the later value wins, and repeating a flag does nothing more.
TEST(CommandLine, OptionsForTheGame) {
    struct Case {
        std::vector<const char*> arguments;
        bool smokeTest;
        bool play;
        std::string locale;
        std::string screenshotDir;
    };
    const std::vector<Case> cases = {
        {{}, false, false, "en", ""},
        {{"--play"}, false, true, "en", ""},
        {{"--smoke-test"}, true, false, "en", ""},
        {{"--screenshot-dir", "/tmp/shots"}, true, false, "en", "/tmp/shots"},
        {{"--screenshot-dir", "--play"}, true, false, "en", "--play"},
        {{"--smoke-system-locale", "ru"}, false, false, "ru", ""},
        {{"--smoke-system-locale", "de"}, false, false, "de", ""},
        {{"--smoke-system-locale", "pt-BR"}, false, false, "pt-BR", ""},
        {{"--smoke-system-locale", "zh-Hans"}, false, false, "zh-Hans", ""},
        {{"--smoke-system-locale", "ko"}, false, false, "ko", ""},
        {{"--smoke-system-locale", "ru", "--smoke-system-locale", "en"}, false, false, "en", ""},
        {{"--screenshot-dir", "a", "--screenshot-dir", "b", "--play", "--play"}, true, true, "en", "b"},
        {{"--smoke-test", "--smoke-system-locale", "ru", "--screenshot-dir", "кадры"}, true, false, "ru", "кадры"},
    };
    for (const Case& c : cases) {
        const Parsed parsed = parse(c.arguments);
        // None of these cases ends the run or logs anything.
        EXPECT_FALSE(parsed.commandLine.exitCode.has_value());
        EXPECT_TRUE(parsed.log.empty());
        const brimvale::LaunchOptions& options = parsed.commandLine.options;
        EXPECT_EQ(options.smokeTest, c.smokeTest);
        EXPECT_EQ(options.play, c.play);
        EXPECT_EQ(options.smokeSystemLocale, c.locale);
        EXPECT_EQ(options.screenshotDir, c.screenshotDir);
    }
}

// --daily without a date leaves dailyDate empty, and the tests do not say what the game does then.
// The following "--play" is not taken as a date, unlike --replay's value. --daily does not set
// play by itself, and the leap day 2024-02-29 is accepted.
TEST(CommandLine, TheDailyBattleOfADayOrOfToday) {
    struct Case {
        std::vector<const char*> arguments;
        std::optional<brimvale::CalendarDate> date;
        bool play;
    };
    const std::vector<Case> cases = {
        {{"--daily"}, std::nullopt, false},
        {{"--daily", "2026-12-13"}, brimvale::CalendarDate{2026, 12, 13}, false},
        {{"--daily", "--play"}, std::nullopt, true},
        {{"--play", "--daily", "2024-02-29"}, brimvale::CalendarDate{2024, 2, 29}, true},
    };
    for (const Case& c : cases) {
        const Parsed parsed = parse(c.arguments);
        // The argument count is streamed so that a failure can be traced to its case.
        ASSERT_FALSE(parsed.commandLine.exitCode.has_value()) << c.arguments.size();
        EXPECT_TRUE(parsed.commandLine.options.daily);
        EXPECT_EQ(parsed.commandLine.options.dailyDate, c.date);
        EXPECT_EQ(parsed.commandLine.options.play, c.play);
    }
}

// --replay takes the next argument whatever it is, even "--play". A second --replay replaces the
// first, and without --replay the path stays empty.
TEST(CommandLine, ReplayTakesTheNextArgumentAsItsFile) {
    const struct {
        std::vector<const char*> arguments;
        std::string replayPath;
    } cases[] = {
        {{"--replay", "last.brimreplay"}, "last.brimreplay"},
        {{"--replay", "--play"}, "--play"},
        {{"--replay", "a", "--replay", "b"}, "b"},
        {{"--play"}, ""},
    };
    for (const auto& c : cases) {
        const Parsed parsed = parse(c.arguments);
        EXPECT_FALSE(parsed.commandLine.exitCode.has_value());
        EXPECT_EQ(parsed.commandLine.options.replayPath, c.replayPath);
    }
}
