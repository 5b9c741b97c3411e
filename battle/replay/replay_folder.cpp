/*
 * Stores a finished replay's bytes in the replay folder and keeps that folder bounded. keepReplay
 * creates the folder and refreshes the memo when one is given. It then creates the file atomically
 * under the first free name, enters the file with noteKeptReplay and calls pruneReplays.
 * pruneReplays scans the folder, through the memo when there is one, and removes what
 * replaysToPrune names. replaysToPrune only decides: it reads a scan and never touches the disk.
 */
#include "battle/replay/replay_folder.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <system_error>
#include <vector>

#include "engine/files/atomic_file.h"

namespace brimvale {

// Running, and any other value that is neither Victory nor Defeat, gives "undecided".
const char* replayOutcomeName(Outcome outcome) {
    switch (outcome) {
    case Outcome::Victory: return "victory";
    case Outcome::Defeat: return "defeat";
    default: return "undecided";
    }
}

std::string replayFileName(const std::tm& t, std::int32_t map, Outcome outcome) {
    char name[96];
    // tm_year counts from 1900 and tm_mon from 0, so tm_year 126 and tm_mon 11 print as "2026-12".
    // Map 7 prints as "map07". A name longer than the buffer is cut by snprintf.
    std::snprintf(name, sizeof name, "%04d-%02d-%02d_%02d-%02d-%02d_map%02d_%s%s", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, static_cast<int>(map), replayOutcomeName(outcome),
                  kReplayExtension);
    return name;
}

std::optional<std::filesystem::path> keepReplay(const std::filesystem::path& folder, const RecordedReplay& replay,
                                                const std::tm& localTime, const ReplayVerifier& verifier,
                                                const std::function<void(const std::string&)>& log,
                                                std::string& error, ReplayFolderMemo* memo) {
    // create_directories reports no error when the folder already exists.
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) {
        error = "cannot create '" + folder.string() + "': " + made.message();
        return std::nullopt;
    }
    const std::string name = replayFileName(localTime, replay.header.map, replay.header.outcome);
    // The stem is the name without its extension, so a suffix goes before the extension, as in
    // "..._victory-2.brimreplay".
    const std::string stem = name.substr(0, name.size() - std::string(kReplayExtension).size());
    if (memo) {
        checkReplayFolderMemo(*memo, folder, verifier);
    }
    // Names are tried in order: the plain name, then "-2" up to "-999". Only Exists moves on to
    // the next name. Failed returns with whatever createFileAtomically put in `error`.
    for (int n = 1; n < 1000; ++n) {
        const std::filesystem::path path =
            folder / (n == 1 ? name : stem + "-" + std::to_string(n) + kReplayExtension);
        switch (engine::createFileAtomically(path, replay.bytes, error)) {
        case engine::CreateResult::Exists: continue;
        case engine::CreateResult::Failed: return std::nullopt;
        case engine::CreateResult::Created:
            // The new file is entered before pruning and passed as `keep`, so the pruning it
            // starts never removes it.
            noteKeptReplay(path, replay.header, log, memo);
            pruneReplays(folder, path, verifier, log, memo);
            return path;
        }
    }
    // Reached only when all 999 names already exist.
    error = "every name for '" + name + "' is taken in '" + folder.string() + "'";
    return std::nullopt;
}

std::vector<std::filesystem::path> replaysToPrune(const std::vector<FolderReplay>& replays,
                                                  const std::filesystem::path& keep) {
    // Only files marked ours can be removed. The others still count for records and daily days
    // below.
    std::vector<const FolderReplay*> ours;
    for (const FolderReplay& replay : replays) {
        if (replay.ours) {
            ours.push_back(&replay);
        }
    }
    // `keep` starts the kept set, so it survives every rule below.
    std::set<std::filesystem::path> kept = {keep};
    // Newest first: the scan is oldest first.
    std::reverse(ours.begin(), ours.end());
    std::size_t victories = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        const FolderReplay& replay = *ours[i];
        const bool victory = replay.counted && replay.battle.outcome == 1;
        // The 50 newest are kept whatever they are. Beyond them, a counted victory is kept while
        // fewer than kKeptVictories newer victories were seen. With 100 newer victories, the 101st
        // newest is removed unless another rule keeps it.
        if (i < kKeptReplays || (victory && victories < kKeptVictories)) {
            kept.insert(replay.path);
        }
        victories += victory ? 1 : 0;
    }
    // Records and daily bests are drawn from every counted replay, ours or not, but removal acts
    // only on ours.
    std::vector<RecordedBattle> counted;
    for (const FolderReplay& replay : replays) {
        if (replay.counted) {
            counted.push_back(replay.battle);
        }
    }
    // A record keeps its proof whatever its age; the day does not matter for a map's records.
    for (const std::string& holder : recordHolders(buildRecords(counted, CalendarDate{}))) {
        kept.insert(holder);
    }
    // The best daily battle of each recent day keeps the days played and the streak.
    std::map<std::int64_t, const RecordedBattle*> bestOfDay;
    for (const RecordedBattle& battle : counted) {
        if (battle.daily) {
            // The map is keyed by day number, so it is ordered oldest day first. A new key starts
            // as nullptr, which marks the day's first battle.
            const RecordedBattle*& best = bestOfDay[daysSinceEpoch(*battle.daily)];
            if (best == nullptr || betterResult(battle, *best)) {
                best = &battle;
            }
        }
    }
    std::int64_t days = 0;
    // Walking from the newest key keeps the best battle of each of the latest kKeptDailyDays days
    // that hold a counted daily battle. The pointers still point into `counted` because that
    // vector is not changed after it is filled.
    for (auto it = bestOfDay.rbegin(); it != bestOfDay.rend() && days < kKeptDailyDays; ++it, ++days) {
        kept.insert(it->second->file);
    }
    std::vector<std::filesystem::path> removed;
    for (const FolderReplay* replay : ours) {
        if (!kept.contains(replay->path)) {
            removed.push_back(replay->path);
        }
    }
    return removed;
}

void pruneReplays(const std::filesystem::path& folder, const std::filesystem::path& keep,
                  const ReplayVerifier& verifier, const std::function<void(const std::string&)>& log,
                  ReplayFolderMemo* memo) {
    std::vector<FolderReplay> scanned;
    const std::vector<FolderReplay>& replays =
        memo ? scanReplayFolder(folder, verifier, log, *memo) : (scanned = scanReplayFolder(folder, verifier, log));
    const std::vector<std::filesystem::path> removed = replaysToPrune(replays, keep);
    for (const std::filesystem::path& path : removed) {
        std::error_code failed;
        // Removing with an error_code reports a failure without throwing. A file already gone is
        // not a failure, and one failure does not stop the loop.
        std::filesystem::remove(path, failed);
        if (failed && log) {
            log("Unable to remove the old replay '" + path.string() + "': " + failed.message());
        }
    }
    // The memo is given the list, so later scans through it do not carry these files.
    if (memo) {
        forgetRemovedReplays(*memo, removed);
    }
}

}  // namespace brimvale
