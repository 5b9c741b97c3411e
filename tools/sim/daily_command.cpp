/*
 * Prints the seed and map of the daily battle for a date given on the command line, or for the
 * current UTC day when none is given.
 */
#include <cstdio>
#include <ctime>
#include <string>

#include "battle/replay/daily_battle.h"
#include "tools/sim/commands.h"

namespace brimvale::simtool {

// daily [YYYY-MM-DD]: the seed and map of a day's daily battle, today's (UTC) without a date.
int dailyCommand(std::span<const std::string> args) {
    // More than one argument is a usage error; a single unreadable date gets its own message
    // instead of the usage text, but the same exit code 2.
    if (args.size() > 1) {
        printUsage();
        return 2;
    }
    CalendarDate date = utcDate(std::time(nullptr));
    if (args.size() == 1) {
        const auto parsed = parseCalendarDate(args[0]);
        if (!parsed) {
            std::fprintf(stderr, "brimvale-sim: '%s' is not a date written as YYYY-MM-DD from 1970-01-01 on\n",
                         args[0].c_str());
            return 2;
        }
        date = *parsed;
    }
    const DailyBattle battle = dailyBattle(date);
    std::printf("daily %s\nseed %u\nmap %d\n", formatCalendarDate(date).c_str(), static_cast<unsigned>(battle.seed),
                static_cast<int>(battle.mapChoice));
    return 0;
}

}  // namespace brimvale::simtool
