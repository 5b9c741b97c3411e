#include "battle/replay/records_folder.h"

#include <algorithm>
#include <system_error>

#include "battle/replay/replay_folder.h"

namespace brimvale {

RecordedBattle recordedBattle(const ReplayHeader& header, std::string file) {
    RecordedBattle battle;
    battle.file = std::move(file);
    battle.map = header.map;
    battle.outcome = static_cast<std::int32_t>(header.outcome);
    battle.elapsed = header.elapsed;
    battle.kills = header.kills;
    battle.level = header.level;
    if (isDailyBattleOf(header)) {
        battle.daily = header.daily;
    }
    return battle;
}

std::vector<RecordedBattle> readRecordedBattles(const std::filesystem::path& folder,
                                                const std::function<void(const std::string&)>& log) {
    std::vector<std::filesystem::path> files;
    std::error_code listed;
    for (std::filesystem::directory_iterator it(folder, listed), end; !listed && it != end; it.increment(listed)) {
        if (it->path().extension() == kReplayExtension) {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
    std::vector<RecordedBattle> battles;
    battles.reserve(files.size());
    for (const std::filesystem::path& file : files) {
        std::string error;
        const std::optional<ReplayHeader> header = readReplayHeaderFile(file.string(), error);
        if (!header) {
            if (log) {
                log("Skipping the replay '" + file.string() + "' in the records: " + error);
            }
            continue;
        }
        battles.push_back(recordedBattle(*header, file.string()));
    }
    return battles;
}

RecordsTable readRecordsFolder(const std::filesystem::path& folder, const CalendarDate& today,
                               const std::function<void(const std::string&)>& log) {
    return buildRecords(readRecordedBattles(folder, log), today);
}

}  // namespace brimvale
