#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "battle/replay/replay_recorder.h"

// The folder of kept replays: every battle of a second or more, named by when it ended, its map and its
// outcome, so the folder sorts by time and a victory is found at a glance.
namespace brimvale {

inline constexpr const char* kReplayExtension = ".brimreplay";
inline constexpr std::size_t kKeptReplays = 50;

// "victory", "defeat" or "undecided".
const char* replayOutcomeName(Outcome outcome);
// "2026-12-13_11-30-05_map07_victory.brimreplay".
std::string replayFileName(const std::tm& localTime, std::int32_t map, Outcome outcome);

// Writes the replay atomically into `folder` (created when missing) under its name, "-2", "-3" ... added
// when that name is taken, then prunes the folder. The path written, or empty with `error` set.
std::optional<std::filesystem::path> keepReplay(const std::filesystem::path& folder, const RecordedReplay& replay,
                                                const std::tm& localTime, std::string& error);

// Keeps the newest kKeptReplays replays and every victory; removes the other replays.
void pruneReplays(const std::filesystem::path& folder, std::size_t kept = kKeptReplays);

}  // namespace brimvale
