#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "battle/replay/records_folder.h"
#include "battle/replay/replay_recorder.h"

// The folder of kept replays: every battle of a second or more, named by when it ended, its map and its
// outcome, so a victory is found at a glance. The game removes only files it wrote itself, and keeps the
// folder bounded: the newest kKeptReplays replays, the newest kKeptVictories victories, every replay that
// holds a map's record and the best daily battle of each of the last kKeptDailyDays days.
namespace brimvale {

inline constexpr const char* kReplayExtension = ".brimreplay";
inline constexpr std::size_t kKeptReplays = 50;
inline constexpr std::size_t kKeptVictories = 100;
inline constexpr std::int64_t kKeptDailyDays = 366;

// "victory", "defeat" or "undecided".
const char* replayOutcomeName(Outcome outcome);
// "2026-12-13_11-30-05_map07_victory.brimreplay".
std::string replayFileName(const std::tm& localTime, std::int32_t map, Outcome outcome);

// Writes the replay atomically into `folder` (created when missing) under its name, "-2", "-3" ... added
// when that name is taken (also by another game at the same moment: nothing is ever overwritten), enters it
// in the records index and prunes the folder. The path written, or empty with `error` set.
std::optional<std::filesystem::path> keepReplay(const std::filesystem::path& folder, const RecordedReplay& replay,
                                                const std::tm& localTime, const ReplayVerifier& verifier,
                                                const std::function<void(const std::string&)>& log,
                                                std::string& error, ReplayFolderMemo* memo = nullptr);

// The replays pruning removes from `replays` (a folder's scan, oldest first) under the rule above; never
// `keep`, never a file the game did not write.
std::vector<std::filesystem::path> replaysToPrune(const std::vector<FolderReplay>& replays,
                                                  const std::filesystem::path& keep);

// Removes what replaysToPrune names; each file that cannot be removed is one line to `log`.
void pruneReplays(const std::filesystem::path& folder, const std::filesystem::path& keep,
                  const ReplayVerifier& verifier, const std::function<void(const std::string&)>& log,
                  ReplayFolderMemo* memo = nullptr);

}  // namespace brimvale
