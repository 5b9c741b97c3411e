#pragma once

#include <optional>
#include <span>
#include <string>

#include "battle/replay/daily_battle.h"

namespace brimvale {

inline constexpr const char* kGameVersion = "0.1.2";

// How the game was asked to run. The self-test fields matter only with smokeTest.
struct LaunchOptions {
    bool smokeTest = false;
    bool play = false;
    // --daily: straight into a day's daily battle; without a date, today's (UTC) when the game starts.
    bool daily = false;
    std::optional<CalendarDate> dailyDate;
    std::string smokeSystemLocale = "en";
    std::string screenshotDir;
    std::string replayPath;  // --replay: watch this replay instead of playing
};

// The command line read: either options to start the game with, or the exit code main returns at once
// (--version, --help, or an error already logged).
struct CommandLine {
    LaunchOptions options;
    std::optional<int> exitCode;
};

// Reads the arguments that follow the executable's name, left to right.
CommandLine parseCommandLine(std::span<const char* const> arguments);

} // namespace brimvale
