#pragma once

#include "battle/replay/daily_battle.h"

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>

namespace brimvale {

inline constexpr std::int32_t kRecordMapCount = 20;

// What the records need of one kept replay: its file, for the proof, and its battle's result.
struct RecordedBattle {
    std::string file;
    std::int32_t map = 0;      // the battlefield played, 0 to 19
    std::int32_t outcome = 0;  // 0 undecided, 1 victory, 2 defeat
    double elapsed = 0.0;      // seconds on the battle clock
    std::int32_t kills = 0;
    std::int32_t level = 1;
    std::optional<CalendarDate> daily;  // the day whose daily battle this was
};

// One record with the replay that proves it.
struct Record {
    double value = 0.0;
    std::string file;
};

struct MapRecords {
    std::int32_t battles = 0;
    std::int32_t victories = 0;
    std::optional<Record> longestSurvival;  // seconds, over every battle
    std::optional<Record> fastestVictory;   // seconds, over victories
    std::optional<Record> mostKills;
};

struct DailyRecords {
    std::optional<RecordedBattle> todaysBest;
    std::int32_t daysPlayed = 0;
    // Consecutive days with a daily battle, ending today, or yesterday while today's is not played yet.
    std::int32_t streak = 0;
};

struct RecordsTable {
    std::array<MapRecords, kRecordMapCount> maps{};
    DailyRecords daily;
};

// Which result ranks higher on a map or a day: a victory above any other outcome, a faster victory above a
// slower one, otherwise a longer survival; ties keep the first.
bool betterResult(const RecordedBattle& a, const RecordedBattle& b);

// Battles with a map outside 0 to 19 are not counted. Equal records keep the earlier battle in `battles`, so
// list them oldest first.
RecordsTable buildRecords(std::span<const RecordedBattle> battles, const CalendarDate& today);

// The files of the replays that hold a map's record: pruning keeps them, so a record keeps its proof.
std::set<std::string> recordHolders(const RecordsTable& table);

// The record a battle just set, measured against the records before it; the most telling one when it set
// several (fastest victory, then longest survival, then most kills). A map's first battle sets no record but a
// first victory there.
enum class NewRecord { None, FastestVictory, LongestSurvival, MostKills };
NewRecord newRecord(const MapRecords& before, const RecordedBattle& battle);

}  // namespace brimvale
