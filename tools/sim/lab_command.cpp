/*
 * Runs the balance lab: it parses name-value options into settings, loads one set of balance
 * tables (two with --compare), opens the CSV file and creates the replay folder before any battle,
 * then plays every seed once per set of tables. Each run's report goes to stdout, followed by a
 * comparison when there are two runs, and a timing line goes to stderr. The CSV and the PNG plot
 * are written last. The exit code is 2 for bad options, 1 for any load, output or replay-writing
 * failure, and 0 otherwise.
 */
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "battle/rules/balance.h"
#include "tools/drivers/arguments.h"
#include "tools/sim/commands.h"
#include "tools/sim/lab_battles.h"
#include "tools/sim/lab_plot.h"
#include "tools/sim/lab_report.h"

namespace brimvale::simtool {
namespace {

// Parsed lab options: the settings already hold parseOptions' defaults, and each optional path
// stays empty unless its option was given.
struct LabOptions {
    LabSettings settings;
    std::optional<std::string> balanceDirectory;
    std::optional<std::string> compareDirectory;
    std::optional<std::string> csvPath;
    std::optional<std::string> plotPath;
};

// "A-B" or a single seed "A".
bool parseSeeds(const std::string& text, LabSettings& settings) {
    const std::size_t dash = text.find('-');
    // "5-9" splits into "5" and "9"; for "7" the dash is npos, so substr(0, npos) is the whole
    // text and last reuses first, giving a single seed.
    const auto first = parseInteger<std::uint32_t>(text.substr(0, dash));
    const auto last = dash == std::string::npos ? first : parseInteger<std::uint32_t>(text.substr(dash + 1));
    // A million battles is more than any machine plays in a day; it keeps the count inside size_t math.
    if (!first || !last || *last < *first || *last - *first >= 1000000u) {
        return false;
    }
    settings.firstSeed = *first;
    settings.lastSeed = *last;
    return true;
}

// Arguments come in name-value pairs. A trailing name without a value, an unknown name or a bad
// value gives nullopt. A repeated name keeps its last value.
std::optional<LabOptions> parseOptions(std::span<const std::string> args) {
    LabOptions options;
    options.settings.firstSeed = 1;
    options.settings.lastSeed = 200;
    // hardware_concurrency may report 0 when it cannot tell; the max keeps at least one thread.
    options.settings.threads = std::max(std::thread::hardware_concurrency(), 1u);
    for (std::size_t i = 0; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) {
            return std::nullopt;
        }
        const std::string& name = args[i];
        const std::string& value = args[i + 1];
        if (name == "--seeds") {
            if (!parseSeeds(value, options.settings)) return std::nullopt;
        } else if (name == "--input") {
            const auto input = parsePilot(value);
            if (!input) return std::nullopt;
            options.settings.input = *input;
        } else if (name == "--seconds") {
            const auto seconds = parseNumber(value);
            // Negative or over-large durations are refused; 0 and 1e6 themselves are accepted.
            if (!seconds || *seconds < 0.0 || *seconds > 1.0e6) return std::nullopt;
            options.settings.seconds = *seconds;
        } else if (name == "--threads") {
            const auto threads = parseInteger<unsigned>(value);
            if (!threads || *threads < 1 || *threads > 256) return std::nullopt;
            options.settings.threads = *threads;
        } else if (name == "--balance") {
            options.balanceDirectory = value;
        } else if (name == "--compare") {
            options.compareDirectory = value;
        } else if (name == "--csv") {
            options.csvPath = value;
        } else if (name == "--plot") {
            options.plotPath = value;
        } else if (name == "--replays") {
            options.settings.replayFolder = value;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// The tables of a folder, or the built-in ones; false after printing the loader's message.
bool loadTables(const std::optional<std::string>& directory, BattleBalance& balance) {
    // Starts from the built-in tables, so with no directory those are the result.
    balance = defaultBattleBalance();
    if (!directory) {
        return true;
    }
    std::string message;
    if (!loadBattleBalance(*directory, balance, message)) {
        std::fprintf(stderr, "Unable to load battle balance: %s\n", message.c_str());
        return false;
    }
    return true;
}

}  // namespace

// lab [--seeds A-B] [--input I] [--balance DIR] [--compare DIR] [--seconds T] [--threads N] [--csv FILE]
// [--plot FILE.png] [--replays DIR]: many battles in parallel, with a readable report of how they went.
int labCommand(std::span<const std::string> args) {
    const std::optional<LabOptions> parsed = parseOptions(args);
    if (!parsed) {
        printUsage();
        return 2;
    }
    const LabOptions& options = *parsed;
    std::vector<LabRun> runs;
    // The second slot exists only with --compare and is filled from that folder.
    std::vector<BattleBalance> tables(options.compareDirectory ? 2 : 1);
    // The || short-circuits, so the compare folder is loaded only after the first tables loaded.
    if (!loadTables(options.balanceDirectory, tables[0]) ||
        (options.compareDirectory && !loadTables(options.compareDirectory, tables[1]))) {
        return 1;
    }
    // Open the outputs before hours of battles, so a wrong path fails at once.
    std::FILE* csv = nullptr;
    if (options.csvPath) {
        csv = std::fopen(options.csvPath->c_str(), "wb");
        if (csv == nullptr) {
            std::fprintf(stderr, "Unable to write '%s'\n", options.csvPath->c_str());
            return 1;
        }
    }

    if (!options.settings.replayFolder.empty()) {
        std::error_code made;
        // create_directories succeeds on a folder that already exists; only a real error sets
        // made.
        std::filesystem::create_directories(options.settings.replayFolder, made);
        if (made) {
            std::fprintf(stderr, "Unable to create '%s': %s\n", options.settings.replayFolder.c_str(),
                         made.message().c_str());
            return 1;
        }
    }

    // The wall time covers playing both runs, not parsing, loading or report writing.
    const auto start = std::chrono::steady_clock::now();
    // A run without --balance is labelled "built-in" in the report, CSV and plot.
    runs.push_back({options.balanceDirectory.value_or("built-in"), playLabBattles(tables[0], options.settings)});
    if (options.compareDirectory) {
        // The compared tables' lost battles sit beside the first run's, told apart by their names.
        LabSettings compared = options.settings;
        compared.replayPrefix = "compare-";
        runs.push_back({*options.compareDirectory, playLabBattles(tables[1], compared)});
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    for (const LabRun& run : runs) {
        printLabReport(stdout, run, options.settings);
        std::fputc('\n', stdout);
    }
    if (runs.size() == 2) {
        printLabComparison(stdout, runs[0], runs[1]);
    }
    // Flushed so the report is out before the stderr summary when both reach one terminal.
    std::fflush(stdout);
    std::size_t battles = 0;
    for (const LabRun& run : runs) {
        battles += run.battles.size();
    }
    std::fprintf(stderr, "played %zu battles in %.1f s on %u threads\n", battles, wall, options.settings.threads);

    // Any battle whose replay could not be written makes the exit code 1; once set, it stays 1.
    int code = 0;
    for (const LabRun& run : runs) {
        for (const LabBattle& battle : run.battles) {
            code = battle.replayWriteFailed ? 1 : code;
        }
    }
    if (csv != nullptr) {
        writeLabCsv(csv, runs);
        // fclose also reports failures of buffered writes that writeLabCsv could not see.
        if (std::fclose(csv) != 0) {
            std::fprintf(stderr, "Unable to write '%s'\n", options.csvPath->c_str());
            code = 1;
        }
    }
    if (options.plotPath) {
        std::string error;
        if (!drawLabPlot(*options.plotPath, runs, options.settings.seconds, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            code = 1;
        }
    }
    return code;
}

}  // namespace brimvale::simtool
