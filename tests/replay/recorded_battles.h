#pragma once

#include <cstdint>
#include <optional>

#include "battle/replay/records.h"

namespace brimvale::testing {

// A kept battle as the records see it, in one line of a test's table.
inline RecordedBattle recorded(const char* file, std::int32_t map, std::int32_t outcome, double elapsed,
                               std::int32_t kills, std::optional<CalendarDate> daily = std::nullopt) {
    RecordedBattle battle;
    battle.file = file;
    battle.map = map;
    battle.outcome = outcome;
    battle.elapsed = elapsed;
    battle.kills = kills;
    battle.daily = daily;
    return battle;
}

}  // namespace brimvale::testing
