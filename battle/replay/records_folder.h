#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "battle/replay/records.h"
#include "battle/replay/replay_format.h"

namespace brimvale {

// What the records take of a replay's header; a daily mark counts only when the seed and map are that day's.
RecordedBattle recordedBattle(const ReplayHeader& header, std::string file);

// Every kept replay of `folder` whose header reads whole and undamaged, oldest first (the names begin with
// the time). A damaged or foreign file is skipped with one line to `log`; a missing folder holds none.
std::vector<RecordedBattle> readRecordedBattles(const std::filesystem::path& folder,
                                                const std::function<void(const std::string&)>& log);

// The records of the kept replays in `folder`, read afresh.
RecordsTable readRecordsFolder(const std::filesystem::path& folder, const CalendarDate& today,
                               const std::function<void(const std::string&)>& log);

}  // namespace brimvale
