#include <cinttypes>
#include <cstdio>
#include <optional>
#include <string>

#include "battle/replay/replay_check.h"
#include "battle/replay/replay_format.h"
#include "battle/replay/replay_player.h"
#include "battle/sim/battle.h"
#include "battle/sim/digest.h"
#include "tools/sim/commands.h"
#include "tools/sim/headless_run.h"

namespace brimvale::simtool {

// replay FILE [--balance DIR]: plays a replay headless and checks that it is the battle it records. Exit 0
// when the outcome, elapsed time, kills, level and final digest are the recorded ones; 1 with the cause (not a
// file, a damaged file, other tables, another game version, the first field that differs); 2 on bad usage.
// The steps are inflated a block at a time as they are played, so no file costs more than itself to refuse.
int replayCommand(std::span<const std::string> args) {
    std::optional<std::string> path;
    std::optional<std::string> balanceDirectory;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--balance" && i + 1 < args.size()) {
            balanceDirectory = args[++i];
        } else if (!path && !args[i].starts_with("--")) {
            path = args[i];
        } else {
            printUsage();
            return 2;
        }
    }
    if (!path) {
        printUsage();
        return 2;
    }

    std::string error;
    const std::optional<std::vector<std::uint8_t>> bytes = readReplayBytes(*path, error);
    const std::optional<ReplayView> replay = bytes ? checkReplay(*bytes, error) : std::nullopt;
    if (!replay) {
        std::fprintf(stderr, "Unable to play the replay '%s': %s\n", path->c_str(), error.c_str());
        return 1;
    }
    static Battle battle;  // large; kept off the stack
    if (balanceDirectory && !battle.loadBalance(*balanceDirectory, error)) {
        std::fprintf(stderr, "Unable to load battle balance: %s\n", error.c_str());
        return 1;
    }
    const std::string incompatible = replayIncompatibility(
        replay->header, battle, balanceDirectory ? "" : "; give them with --balance DIR");
    if (!incompatible.empty()) {
        std::fprintf(stderr, "Unable to play the replay '%s': %s\n", path->c_str(), incompatible.c_str());
        return 1;
    }
    // A daily mark the seed and map do not bear out claims a day's battle it is not.
    if (replay->header.daily && !isDailyBattleOf(replay->header)) {
        std::fprintf(stderr, "Unable to play the replay '%s': it is marked as the daily battle of %s, which it is not\n",
                     path->c_str(), formatCalendarDate(*replay->header.daily).c_str());
        return 1;
    }
    const ReplayVerification verification = verifyReplay(battle, *replay);
    if (verification.verdict == ReplayVerdict::Damaged) {
        std::fprintf(stderr, "Unable to play the replay '%s': %s\n", path->c_str(), verification.why.c_str());
        return 1;
    }
    printBattleResult(stdout, battle);
    if (verification.verdict != ReplayVerdict::Same) {
        std::fprintf(stderr,
                     "The replay '%s' is not the battle it records: %s. The file was changed after it was "
                     "recorded, or this build plays battles differently\n",
                     path->c_str(), verification.why.c_str());
        return 1;
    }
    if (replay->header.daily) {
        std::printf("daily %s\n", formatCalendarDate(*replay->header.daily).c_str());
    }
    return 0;
}

}  // namespace brimvale::simtool
