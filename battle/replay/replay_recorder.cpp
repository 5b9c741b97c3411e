/*
 * ReplayRecorder gathers one battle between begin and finish. begin clears the steps and takes the
 * seed, map and tables from the battle. record adds each step while active. finish fills in the
 * results and encodes the file.
 */
#include "battle/replay/replay_recorder.h"

#include <algorithm>

#include "battle/sim/battle_queries.h"
#include "battle/sim/digest.h"

namespace brimvale {

void ReplayRecorder::begin(const Battle& battle, std::int32_t mapChoice) {
    steps.reset();
    header = ReplayHeader{};
    header.seed = battle.seed;
    header.mapChoice = mapChoice;
    header.map = mapIndex(battle);
    header.balanceDigest = balanceDigest(battle.balance);
    header.gameVersion = replayGameVersion();
    // Clearing the overflow lets a later battle be recorded after one that overflowed.
    active = true;
    overflowed = false;
}

void ReplayRecorder::record(float dt, Vec2 move, bool dashHeld) {
    // The simulation takes no step longer than kMaxStepSeconds; the step kept is the one it took.
    if (active && !steps.add(ReplayStep{std::min(dt, kMaxStepSeconds), move, dashHeld})) {
        // Once a step cannot be added, finish returns nothing for this battle.
        overflowed = true;
    }
}

std::optional<RecordedReplay> ReplayRecorder::finish(const Battle& battle) {
    if (!active) {
        return std::nullopt;
    }
    // Recording ends before the overflow test, so a second finish also returns nothing.
    active = false;
    if (overflowed) {
        return std::nullopt;
    }
    header.stepCount = steps.count();
    header.outcome = battle.outcome;
    header.elapsed = battle.elapsed;
    header.kills = battle.kills;
    header.level = battle.heroLevel;
    header.finalDigest = battleDigest(battle);
    const std::span<const std::uint8_t> payload = steps.finish();
    // These are read after steps.finish, once every step is known.
    header.formatVersion = steps.formatVersion();
    header.stepSeconds = steps.stepSeconds();
    RecordedReplay recorded{header, encodeReplayHeader(header, payload)};
    recorded.bytes.insert(recorded.bytes.end(), payload.begin(), payload.end());
    return recorded;
}

}  // namespace brimvale
