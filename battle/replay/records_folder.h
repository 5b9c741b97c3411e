#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "battle/replay/records.h"
#include "battle/replay/replay_check.h"
#include "battle/replay/replay_format.h"

namespace brimvale {

// The name of the small index the records keep in a replays folder: each file's verdict and figures, keyed by
// its size, modification time and identity on the disk, so a folder of thousands of replays is not played
// again at every battle end. Rebuilt when missing or damaged, written atomically.
inline constexpr const char* kRecordsIndexName = ".records-index";

// How the records check a replay they have not seen before (a ReplayChecker in the game and the tool).
struct ReplayVerifier {
    std::function<ReplayVerification(const ReplayView&)> check;
    // Verdicts of Incompatible are remembered only for this identity (a game version and its tables).
    std::string identity;
};

// What the records take of a replay's header; a daily mark counts only when the seed and map are that day's.
RecordedBattle recordedBattle(const ReplayHeader& header, std::string file);

// "2026-12-13_11-30-05_map07_victory.brimreplay", with "-2" and on: a name the game gives its replays.
bool isGameReplayName(const std::string& name);

// One replay file in a folder, as the records and the pruning see it.
struct FolderReplay {
    std::filesystem::path path;
    std::int64_t modifiedNs = 0;  // when it was written: the game writes a replay once, when its battle ends
    bool ours = false;            // the game's naming and a header of a format it reads
    bool counted = false;         // verified: the battle it records
    RecordedBattle battle;        // its figures, when its header reads
};

// Every regular *.brimreplay file of `folder`, oldest first; new or changed files are checked with `verifier`
// and each refusal is logged once, in one line. A missing folder holds none; nothing here throws or blocks.
std::vector<FolderReplay> scanReplayFolder(const std::filesystem::path& folder, const ReplayVerifier& verifier,
                                           const std::function<void(const std::string&)>& log);

// The battles of the verified replays of `folder`, oldest first.
std::vector<RecordedBattle> readRecordedBattles(const std::filesystem::path& folder, const ReplayVerifier& verifier,
                                                const std::function<void(const std::string&)>& log);

// The records of the verified replays in `folder`.
RecordsTable readRecordsFolder(const std::filesystem::path& folder, const CalendarDate& today,
                               const ReplayVerifier& verifier, const std::function<void(const std::string&)>& log);

// The game has just kept `path`, the replay of the battle it played: it is entered in the index as verified,
// without playing it again.
void noteKeptReplay(const std::filesystem::path& path, const ReplayHeader& header,
                    const std::function<void(const std::string&)>& log);

}  // namespace brimvale
