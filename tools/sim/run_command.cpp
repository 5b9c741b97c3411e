/*
 * Parses the run command's arguments strictly as name and value pairs into RunOptions, then drives
 * one headless battle. Balance tables are loaded if given, the battle is reset from the seed and
 * map choice, a recorder is begun from that reset state, and playHeadless steps the battle with
 * the chosen pilot. The result is printed before any replay is written, so a failed write still
 * leaves the result on stdout. The battle, recorder and pilot are function statics, so a second
 * call in the same process reuses them.
 */
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "battle/sim/battle.h"
#include "engine/files/atomic_file.h"
#include "battle/sim/battle_queries.h"
#include "tools/drivers/arguments.h"
#include "tools/drivers/pilot.h"
#include "tools/sim/commands.h"
#include "tools/sim/headless_run.h"

namespace brimvale::simtool {
namespace {

// Defaults for absent flags: map choice -1 passed to reset as given, 60 battle seconds, the
// battle's own step length and the idle pilot; the seed default is never used because parseOptions
// demands --seed.
struct RunOptions {
    std::uint32_t seed = 0;
    std::int32_t mapChoice = -1;
    double seconds = 60.0;
    float dt = kBattleStepSeconds;
    PilotKind input = PilotKind::Idle;
    std::optional<std::string> balanceDirectory;
    std::optional<std::string> recordPath;
};

std::optional<RunOptions> parseOptions(std::span<const std::string> args) {
    RunOptions options;
    bool haveSeed = false;
    // Arguments are taken two at a time, so every flag needs a value; a flag standing last makes i
    // + 1 reach args.size() and refuses the whole command line.
    for (std::size_t i = 0; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) {
            return std::nullopt;
        }
        const std::string& name = args[i];
        const std::string& value = args[i + 1];
        // A repeated flag is accepted and its last value wins, since each branch only overwrites
        // its field.
        if (name == "--seed") {
            const auto seed = parseInteger<std::uint32_t>(value);
            if (!seed) return std::nullopt;
            options.seed = *seed;
            haveSeed = true;
        } else if (name == "--map") {
            const auto map = parseInteger<std::int32_t>(value);
            if (!map) return std::nullopt;
            options.mapChoice = *map;
        } else if (name == "--seconds") {
            const auto seconds = parseNumber(value);
            if (!seconds || *seconds < 0.0 || *seconds > 1.0e6) return std::nullopt;
            options.seconds = *seconds;
        } else if (name == "--dt") {
            // Below 0.1 ms a run would take forever; above 0.1 s the step caps it anyway.
            const auto dt = parseNumber(value);
            if (!dt || *dt < 0.0001 || *dt > 1.0) return std::nullopt;
            options.dt = static_cast<float>(*dt);
        } else if (name == "--input") {
            const auto input = parsePilot(value);
            if (!input) return std::nullopt;
            options.input = *input;
        } else if (name == "--balance") {
            options.balanceDirectory = value;
        } else if (name == "--record") {
            options.recordPath = value;
        } else {
            return std::nullopt;
        }
    }
    // --seed is the one required flag: "--map 3 --seconds 10" parses up to here and is then
    // refused.
    if (!haveSeed) {
        return std::nullopt;
    }
    return options;
}

}  // namespace

// run --seed S [--map M] [--seconds T] [--dt D] [--input ...] [--balance DIR] [--record FILE]: a headless
// battle driven like the game's frame loop (step, then the camera's view report), with its result and digest,
// and with --record its replay.
int runCommand(std::span<const std::string> args) {
    const std::optional<RunOptions> parsed = parseOptions(args);
    if (!parsed) {
        printUsage();
        return 2;
    }
    const RunOptions& options = *parsed;

    static Battle battle;  // large; kept off the stack
    if (options.balanceDirectory) {
        std::string error;
        if (!battle.loadBalance(*options.balanceDirectory, error)) {
            std::fprintf(stderr, "Unable to load battle balance: %s\n", error.c_str());
            return 1;
        }
    }
    // The reset follows loadBalance, so the battle is rebuilt with those tables loaded, and
    // precedes recorder.begin, so the recorder starts from the reset state.
    battle.reset(options.seed, options.mapChoice);
    // The recorder is begun on every run, but playHeadless only receives it when --record was
    // given; otherwise it gets a null pointer.
    static ReplayRecorder recorder;
    recorder.begin(battle, options.mapChoice);
    static Pilot pilot;  // the veteran's view holds a battlefield-sized grid
    pilot.kind = options.input;
    playHeadless(battle, pilot, options.seconds, options.dt, {}, options.recordPath ? &recorder : nullptr);
    printBattleResult(stdout, battle);
    if (options.recordPath) {
        const std::optional<RecordedReplay> recorded = recorder.finish(battle);
        // The preset text is what gets printed when finish returns nothing; replaceFileAtomically
        // receives the same string and may put its own cause there.
        std::string error = "the battle is too long to record";
        if (!recorded || !engine::replaceFileAtomically(*options.recordPath, recorded->bytes, error)) {
            std::fprintf(stderr, "Unable to write the replay: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace brimvale::simtool
