#pragma once

#include <optional>

#include "app/screen.h"
#include "battle/replay/replay_player.h"

namespace brimvale {

struct BattleView;

// Holding Tab or a gamepad's right shoulder plays a replay this many times faster.
inline constexpr float kFastReplaySpeed = 4.0f;

// A replay being watched in the game: its recorded steps take the place of the player and the measured frame
// time, paced in real time by what each frame's time is worth.
struct WatchedReplay {
    explicit WatchedReplay(Replay replay) : player(std::move(replay)) {}

    ReplayPlayer player;
    double secondsOwed = 0.0;  // frame time not yet played as recorded steps
};

// The watched battle's part of one frame, on the screens that step a battle as battleStepFor says: recorded
// steps worth `frameDelta` × `speed` seconds, each through the battle view as the game steps. Returns the
// screen they lead to: Aftermath when the outcome was decided, ResultPrompt once the aftermath has played, and
// MainMenu when the recording ends on a battle left undecided. A decided battle whose recording has ended waits
// on its result prompt.
std::optional<Screen> advanceWatchedBattle(BattleView& view, WatchedReplay& watched, Screen frameScreen,
                                           Screen screenNow, float frameDelta, float speed);

}  // namespace brimvale
