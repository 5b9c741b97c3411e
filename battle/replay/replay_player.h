#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "battle/replay/replay_format.h"

namespace brimvale {

// Feeds a replay's recorded steps back, one at a time, to whatever steps the battle (the game's frame loop,
// with its presentation, or the headless check below). The steps are shared, never copied: a replay watched
// again plays from the same one copy.
class ReplayPlayer {
public:
    explicit ReplayPlayer(std::shared_ptr<const Replay> recorded) : replay(std::move(recorded)) {}

    const ReplayHeader& header() const { return replay->header; }
    const std::shared_ptr<const Replay>& recording() const { return replay; }
    bool finished() const { return next >= replay->steps.size(); }
    // The next recorded step, without taking it; only while not finished.
    const ReplayStep& peek() const { return replay->steps[next]; }
    // The next recorded step; only while not finished.
    const ReplayStep& take() { return replay->steps[next++]; }
    std::size_t position() const { return next; }

private:
    std::shared_ptr<const Replay> replay;
    std::size_t next = 0;
};

// The time a recorded step of `dt` seconds moves the battle by, as the simulation takes it: at most its
// longest step, and nothing for a length that is not finite or not positive (such a step does not advance).
float pacedStepSeconds(float dt);

// Why a replay cannot be the battle it records on this game and these tables, in one sentence; empty when it
// can. `balanceHint` is added to the tables' sentence (e.g. how to supply the right ones).
std::string replayIncompatibility(const ReplayHeader& header, const Battle& battle, const std::string& balanceHint);

// Resets `battle` as the replay was and plays every recorded step as the game's frame loop does (step, then
// the camera's view report). The battle keeps its own balance.
void playReplay(Battle& battle, const Replay& replay);

}  // namespace brimvale
