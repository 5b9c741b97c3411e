/*
 * Turns a list of recorded battles into per-map records and daily-battle statistics, and says
 * which record one new battle set. buildRecords walks the battles once, updating each map's
 * counters and best values and collecting the distinct daily days, then counts the streak backward
 * from today. recordHolders gathers the files behind the held records. newRecord compares a battle
 * with a map's records as they stood before it.
 */
#include "battle/replay/records.h"

#include <algorithm>

namespace brimvale {

namespace {

// The comparison is strictly greater, so an equal value keeps the earlier record and its file. An
// empty record takes the first value offered.
void keepHigher(std::optional<Record>& record, double value, const std::string& file) {
    if (!record || value > record->value) {
        record = Record{value, file};
    }
}

}  // namespace

bool betterResult(const RecordedBattle& a, const RecordedBattle& b) {
    const bool aWon = a.outcome == 1;
    const bool bWon = b.outcome == 1;
    if (aWon != bWon) {
        return aWon;
    }
    // When both are victories, the shorter time wins. When neither is, the longer survival wins,
    // whether the result is undecided or a defeat. Equal times return false, so the current holder
    // stays.
    return aWon ? a.elapsed < b.elapsed : a.elapsed > b.elapsed;
}

RecordsTable buildRecords(std::span<const RecordedBattle> battles, const CalendarDate& today) {
    RecordsTable table;
    std::set<std::int64_t> dailyDays;
    for (const RecordedBattle& battle : battles) {
        // A battle with an out-of-range map is skipped before the daily check, so it counts toward
        // neither the map records nor the days played.
        if (battle.map < 0 || battle.map >= kRecordMapCount) {
            continue;
        }
        MapRecords& map = table.maps[static_cast<std::size_t>(battle.map)];
        ++map.battles;
        keepHigher(map.longestSurvival, battle.elapsed, battle.file);
        keepHigher(map.mostKills, static_cast<double>(battle.kills), battle.file);
        if (battle.outcome == 1) {
            ++map.victories;
            if (!map.fastestVictory || battle.elapsed < map.fastestVictory->value) {
                map.fastestVictory = Record{battle.elapsed, battle.file};
            }
        }
        if (battle.daily) {
            dailyDays.insert(daysSinceEpoch(*battle.daily));
            // Only a battle marked with today's date competes for today's best. Because
            // betterResult is false on a tie, the earlier battle keeps the place.
            if (*battle.daily == today &&
                (!table.daily.todaysBest || betterResult(battle, *table.daily.todaysBest))) {
                table.daily.todaysBest = battle;
            }
        }
    }
    table.daily.daysPlayed = static_cast<std::int32_t>(dailyDays.size());
    std::int64_t day = daysSinceEpoch(today);
    // If today has no daily battle yet, the streak counts from yesterday. Example: with days
    // today-1 and today-2 played, the streak is 2. With only today-2 played, day becomes today-1,
    // which is absent, so the streak is 0.
    if (!dailyDays.contains(day)) {
        --day;
    }
    while (dailyDays.contains(day)) {
        ++table.daily.streak;
        --day;
    }
    return table;
}

std::set<std::string> recordHolders(const RecordsTable& table) {
    std::set<std::string> files;
    for (const MapRecords& map : table.maps) {
        for (const std::optional<Record>* record : {&map.longestSurvival, &map.fastestVictory, &map.mostKills}) {
            if (*record) {
                files.insert((*record)->file);
            }
        }
    }
    return files;
}

NewRecord newRecord(const MapRecords& before, const RecordedBattle& battle) {
    // This is tested before the empty-map check, so a map's first victory still counts as a
    // record.
    if (battle.outcome == 1 && (!before.fastestVictory || battle.elapsed < before.fastestVictory->value)) {
        return NewRecord::FastestVictory;
    }
    // A map's first battle sets no survival or kill record, because there was nothing to beat.
    if (before.battles == 0) {
        return NewRecord::None;
    }
    if (before.longestSurvival && battle.elapsed > before.longestSurvival->value) {
        return NewRecord::LongestSurvival;
    }
    if (before.mostKills && static_cast<double>(battle.kills) > before.mostKills->value) {
        return NewRecord::MostKills;
    }
    return NewRecord::None;
}

}  // namespace brimvale
