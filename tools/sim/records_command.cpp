#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "battle/replay/records_folder.h"
#include "battle/replay/replay_check.h"
#include "battle/sim/battle.h"
#include "tools/sim/commands.h"

namespace brimvale::simtool {

namespace {

// The game's preference folder, as SDL names it on Linux: $XDG_DATA_HOME, else ~/.local/share, then the
// organisation and the game.
std::optional<std::filesystem::path> gamePreferenceFolder() {
    std::filesystem::path data;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] != '\0') {
        data = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        data = std::filesystem::path(home) / ".local" / "share";
    } else {
        return std::nullopt;
    }
    return data / "Quillmoor" / "Brimvale";
}

std::string timeOrDash(const std::optional<Record>& record) {
    if (!record) {
        return "-";
    }
    // Verified records are finite and within a battle's length; the bound only keeps the cast defined.
    const long seconds = static_cast<long>(std::clamp(record->value, 0.0, 1.0e9));
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld", seconds / 60, seconds % 60);
    return text;
}

}  // namespace

// records [--folder DIR]: the records table of a preference folder (its replays are in DIR/replays), the
// game's own without one. Damaged replays are named on stderr and not counted.
int recordsCommand(std::span<const std::string> args) {
    std::optional<std::filesystem::path> folder;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--folder" && i + 1 < args.size() && !folder) {
            folder = args[++i];
        } else {
            printUsage();
            return 2;
        }
    }
    if (!folder) {
        folder = gamePreferenceFolder();
        if (!folder) {
            std::fprintf(stderr, "brimvale-sim: neither XDG_DATA_HOME nor HOME names the game's folder; use --folder\n");
            return 1;
        }
    }
    const CalendarDate today = utcDate(std::time(nullptr));
    // Replays are counted once they verify on the game's own tables.
    static const Battle battle;  // large; kept off the stack
    ReplayChecker checker(battle.balance);
    const ReplayVerifier verifier{[&checker](const ReplayView& replay) { return checker.check(replay); },
                                  checker.identity()};
    const RecordsTable table = readRecordsFolder(*folder / "replays", today, verifier, [](const std::string& line) {
        std::fprintf(stderr, "%s\n", line.c_str());
    });
    std::printf("map\tbattles\tvictories\tlongest\tfastest\tkills\n");
    for (std::size_t map = 0; map < table.maps.size(); ++map) {
        const MapRecords& m = table.maps[map];
        std::printf("%zu\t%d\t%d\t%s\t%s\t%s\n", map, static_cast<int>(m.battles), static_cast<int>(m.victories),
                    timeOrDash(m.longestSurvival).c_str(), timeOrDash(m.fastestVictory).c_str(),
                    m.mostKills ? std::to_string(static_cast<long>(m.mostKills->value)).c_str() : "-");
    }
    const DailyRecords& daily = table.daily;
    std::printf("daily\t%s\tdays %d\tstreak %d\tbest today %s\n", formatCalendarDate(today).c_str(),
                static_cast<int>(daily.daysPlayed), static_cast<int>(daily.streak),
                daily.todaysBest ? (std::string(daily.todaysBest->outcome == 1 ? "victory " : "survived ") +
                                    timeOrDash(Record{daily.todaysBest->elapsed, {}}))
                                       .c_str()
                                 : "-");
    return 0;
}

}  // namespace brimvale::simtool
