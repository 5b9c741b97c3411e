#include <cinttypes>
#include <cstdio>
#include <optional>
#include <string>

#include "battle/replay/replay_format.h"
#include "battle/replay/replay_player.h"
#include "battle/sim/battle.h"
#include "battle/sim/digest.h"
#include "tools/sim/commands.h"
#include "tools/sim/headless_run.h"

namespace brimvale::simtool {

// replay FILE [--balance DIR]: plays a replay headless and checks that it is the battle it records. Exit 0
// when the final digest is the recorded one; 1 with the cause (a damaged file, other tables, another game
// version, another digest); 2 on bad usage.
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
    const std::optional<Replay> replay = readReplayFile(*path, error);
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
    playReplay(battle, *replay);
    printBattleResult(stdout, battle);
    const std::uint64_t digest = battleDigest(battle);
    if (digest != replay->header.finalDigest || battle.outcome != replay->header.outcome) {
        std::fprintf(stderr,
                     "The replay '%s' ends with another digest: %016" PRIx64 " (%s), recorded %016" PRIx64
                     " (%s); the rules have changed since it was recorded\n",
                     path->c_str(), digest, outcomeName(battle.outcome), replay->header.finalDigest,
                     outcomeName(replay->header.outcome));
        return 1;
    }
    if (replay->header.daily) {
        std::printf("daily %s\n", formatCalendarDate(*replay->header.daily).c_str());
    }
    return 0;
}

}  // namespace brimvale::simtool
