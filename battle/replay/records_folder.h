#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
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

// What one game remembers of its replays folder between reads: the last scan, good while the folder's listing
// is unchanged (its modification time), so that a read at every visit of map selection costs one look at the
// folder, and keeping a replay adds to it instead of reading thousands of files again. A file another program
// rewrites in place, under a name it keeps, shows at the next change of the listing.
struct ReplayFolderMemo {
    struct Impl;
    std::shared_ptr<Impl> impl;
};

// Every regular *.brimreplay file of `folder`, oldest first; new or changed files are checked with `verifier`
// and each refusal is logged once, in one line. A missing folder holds none; nothing here throws or blocks.
std::vector<FolderReplay> scanReplayFolder(const std::filesystem::path& folder, const ReplayVerifier& verifier,
                                           const std::function<void(const std::string&)>& log,
                                           ReplayFolderMemo* memo = nullptr);

// The same, as the memo now holds it: no copy of a large folder's list.
const std::vector<FolderReplay>& scanReplayFolder(const std::filesystem::path& folder, const ReplayVerifier& verifier,
                                                  const std::function<void(const std::string&)>& log,
                                                  ReplayFolderMemo& memo);

// The battles of the verified replays of `folder`, oldest first.
std::vector<RecordedBattle> readRecordedBattles(const std::filesystem::path& folder, const ReplayVerifier& verifier,
                                                const std::function<void(const std::string&)>& log,
                                                ReplayFolderMemo* memo = nullptr);

// The records of the verified replays in `folder`.
RecordsTable readRecordsFolder(const std::filesystem::path& folder, const CalendarDate& today,
                               const ReplayVerifier& verifier, const std::function<void(const std::string&)>& log,
                               ReplayFolderMemo* memo = nullptr);

// The game has just kept `path`, the replay of the battle it played: it is entered in the index as verified,
// without playing it again.
void noteKeptReplay(const std::filesystem::path& path, const ReplayHeader& header,
                    const std::function<void(const std::string&)>& log, ReplayFolderMemo* memo = nullptr);

// The modification time of a folder's listing, in nanoseconds; -1 when it cannot be looked at.
std::int64_t folderListingStamp(const std::filesystem::path& folder);

// Forgets what `memo` holds unless it is the scan of `folder` as the folder is now, by the same verifier.
void checkReplayFolderMemo(ReplayFolderMemo& memo, const std::filesystem::path& folder,
                           const ReplayVerifier& verifier);

// After removing `removed` from a folder whose scan `memo` holds: the memo without them, stamped anew.
void forgetRemovedReplays(ReplayFolderMemo& memo, const std::vector<std::filesystem::path>& removed);

}  // namespace brimvale
