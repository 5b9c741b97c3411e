#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "app/screen_flow.h"
#include "battle/replay/records_folder.h"
#include "battle/replay/replay_check.h"
#include "battle/replay/replay_recorder.h"

namespace brimvale {

struct Battle;

// The game's replays: every battle is recorded from its reset (the battle view hands each step to the
// recorder), and when it ends (victory or defeat shown, restart, main menu, quit) it is written into the
// replays folder beside the settings, unless it lasted under a second. A failed write logs one line; the game
// goes on. The last finished battle stays in memory for "Watch replay".
class GameReplays {
public:
    // An empty folder keeps no files (the self-test); battles are still recorded for "Watch replay".
    explicit GameReplays(std::filesystem::path folder);

    ReplayRecorder& recorder() { return recording; }
    // A new battle was reset with this map choice: the recording of the one before ends first.
    void battleStarted(const Battle& battle, std::int32_t mapChoice);
    // A battle being watched, not played: nothing is recorded until the next battleStarted.
    void watchingStarted(const Battle& battle);
    // Ends the recording, if one runs, and keeps it. Safe to call every frame.
    void battleEnded(const Battle& battle);
    // The battle that ended last, recorded in full.
    const std::optional<RecordedReplay>& lastBattle() const { return last; }
    // The record the battle that ended last set, measured against the kept replays before it; none for a
    // battle watched or too short to keep.
    const RecordNews& lastNews() const { return news; }
    const std::filesystem::path& replayFolder() const { return folder; }
    // The records of the kept replays, each counted once it has verified against `battle`'s tables.
    RecordsTable readRecords(const Battle& battle, const CalendarDate& today,
                             const std::function<void(const std::string&)>& log);
    void setReplayFolder(std::filesystem::path replayFolder) { folder = std::move(replayFolder); }

private:
    ReplayVerifier verifierFor(const Battle& battle);

    std::filesystem::path folder;
    // Made when first needed, on the tables of the battle it first checks for: it holds a battle of its own.
    std::unique_ptr<ReplayChecker> checker;
    ReplayFolderMemo memo;
    ReplayRecorder recording;
    std::optional<RecordedReplay> last;
    RecordNews news;
};

}  // namespace brimvale
