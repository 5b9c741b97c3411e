/*
 * Keeps one recording at a time: starting or watching a battle first closes whatever recording is
 * running, and closing a recording that lasted long enough works out the record it set, writes it
 * to the replay folder and keeps it as the last battle. Reading records and writing replays share
 * one checker, built on first use, and one folder memo, so both work from the same verification
 * state.
 */
#include "app/game_replays.h"

#include <ctime>
#include <string>
#include <utility>

#include "battle/replay/records_folder.h"
#include "battle/replay/replay_folder.h"
#include "engine/log.h"

namespace brimvale {

GameReplays::GameReplays(std::filesystem::path replayFolder) : folder(std::move(replayFolder)) {}

void GameReplays::battleStarted(const Battle& battle, std::int32_t mapChoice) {
    battleEnded(battle);
    news = RecordNews{};
    recording.begin(battle, mapChoice);
}

void GameReplays::watchingStarted(const Battle& battle) {
    battleEnded(battle);
    news = RecordNews{};
}

void GameReplays::battleEnded(const Battle& battle) {
    if (!recording.recording()) {
        return;
    }
    std::optional<RecordedReplay> finished = recording.finish(battle);
    // A replay shorter than kMinKeptReplaySeconds is dropped entirely: it sets no news, writes no
    // file, and the previous last battle stays in place.
    if (!finished || finished->header.elapsed < kMinKeptReplaySeconds) {
        return;
    }
    const std::time_t now = std::time(nullptr);
    const auto log = [](const std::string& line) { engine::log("%s", line.c_str()); };
    // The table is read before this replay is written, so the news compares the battle only with
    // replays kept earlier; with no folder the table is empty.
    const RecordsTable before = readRecords(battle, utcDate(now), log);
    const std::int32_t map = finished->header.map;
    news = RecordNews{newRecord(before.maps[static_cast<std::size_t>(map)], recordedBattle(finished->header, "")), map};
    if (!folder.empty()) {
        std::tm local{};
        localtime_r(&now, &local);
        std::string error;
        if (!keepReplay(folder, *finished, local, verifierFor(battle), log, error, &memo)) {
            engine::log("Unable to save the replay: %s", error.c_str());
        }
    }
    last = std::move(finished);
}

ReplayVerifier GameReplays::verifierFor(const Battle& battle) {
    if (!checker) {
        checker = std::make_unique<ReplayChecker>(battle.balance);
    }
    ReplayChecker* check = checker.get();
    return ReplayVerifier{[check](const ReplayView& replay) { return check->check(replay); }, check->identity()};
}

RecordsTable GameReplays::readRecords(const Battle& battle, const CalendarDate& today,
                                      const std::function<void(const std::string&)>& log) {
    if (folder.empty()) {
        return {};
    }
    return readRecordsFolder(folder, today, verifierFor(battle), log, &memo);
}

}  // namespace brimvale
