/*
 * Turns the command line into launch options in one left-to-right pass. Options that take a value
 * consume the next argument, --version and --help stop parsing at once with exit code 0, and any
 * unknown or malformed argument stops it with exit code 1. A repeated option overwrites its
 * earlier value.
 */
#include "app/launch_options.h"

#include "engine/languages.h"
#include "engine/log.h"

#include <string_view>

namespace brimvale {

namespace {

constexpr const char* kUsage =
    "Brimvale: --version | --play | --daily [YYYY-MM-DD] | --replay FILE | --smoke-test "
    "[--smoke-system-locale en|ru|de|fr|es|pt-BR|it|pl|tr|uk|zh-Hans|ja|ko] [--screenshot-dir PATH]";

// The options keep their defaults; main returns this code without starting the game.
CommandLine exitWith(int code) {
    CommandLine result;
    result.exitCode = code;
    return result;
}

} // namespace

CommandLine parseCommandLine(std::span<const char* const> arguments) {
    CommandLine result;
    LaunchOptions& options = result.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // A null entry reads as an empty name and so ends up as an unknown argument.
        const char* argument = arguments[i] != nullptr ? arguments[i] : "";
        const std::string_view name = argument;
        if (name == "--version") {
            engine::log("Brimvale %s", kGameVersion);
            return exitWith(0);
        }
        if (name == "--help") {
            engine::log("%s", kUsage);
            return exitWith(0);
        }
        if (name == "--play") {
            options.play = true;
        } else if (name == "--daily") {
            options.daily = true;
            // An optional date follows; another option after --daily leaves it today's.
            if (i + 1 < arguments.size() && arguments[i + 1] != nullptr &&
                std::string_view(arguments[i + 1]).rfind("--", 0) != 0) {
                // For example "--daily --play" keeps today's battle, while a following word that
                // is not an option is taken as the date and must parse.
                ++i;
                options.dailyDate = parseCalendarDate(arguments[i]);
                if (!options.dailyDate) {
                    engine::log("Not a date: %s (write it as YYYY-MM-DD, from 1970-01-01 on)", arguments[i]);
                    return exitWith(1);
                }
            }
        } else if (name == "--smoke-test") {
            options.smokeTest = true;
        } else if (name == "--smoke-system-locale" || name == "--screenshot-dir" || name == "--replay") {
            // The next argument is the value whatever it looks like, even when it begins with "--".
            if (i + 1 >= arguments.size()) {
                engine::log("Missing value for %s", argument);
                return exitWith(1);
            }
            ++i;
            const std::string value = arguments[i] != nullptr ? arguments[i] : "";
            if (name == "--replay") {
                options.replayPath = value;
            } else if (name == "--screenshot-dir") {
                options.screenshotDir = value;
                // A screenshot folder turns the self-test on as well, whichever order the options
                // come in.
                options.smokeTest = true;
            } else {
                options.smokeSystemLocale = value;
                // The locale must name a known language code; anything else ends parsing with code
                // 1.
                if (!engine::languageOfCode(value))
                    return exitWith(1);
            }
        } else {
            engine::log("Unknown argument: %s", argument);
            return exitWith(1);
        }
    }
    return result;
}

} // namespace brimvale
