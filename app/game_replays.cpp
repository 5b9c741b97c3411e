#include "app/game_replays.h"

#include <ctime>
#include <string>
#include <utility>

#include "battle/replay/replay_folder.h"
#include "engine/log.h"

namespace brimvale {

GameReplays::GameReplays(std::filesystem::path replayFolder) : folder(std::move(replayFolder)) {}

void GameReplays::battleStarted(const Battle& battle, std::int32_t mapChoice) {
    battleEnded(battle);
    recording.begin(battle, mapChoice);
}

void GameReplays::watchingStarted(const Battle& battle) { battleEnded(battle); }

void GameReplays::battleEnded(const Battle& battle) {
    if (!recording.recording()) {
        return;
    }
    std::optional<RecordedReplay> finished = recording.finish(battle);
    if (!finished || finished->header.elapsed < kMinKeptReplaySeconds) {
        return;
    }
    if (!folder.empty()) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        std::string error;
        if (!keepReplay(folder, *finished, local, error)) {
            engine::log("Unable to save the replay: %s", error.c_str());
        }
    }
    last = std::move(finished);
}

}  // namespace brimvale
