#pragma once

#include <memory>
#include <optional>

#include "app/screen.h"
#include "battle/replay/replay_player.h"

namespace brimvale {

class BattleRunner;

// Holding Tab or a gamepad's right shoulder plays a replay this many times faster.
inline constexpr float kFastReplaySpeed = 4.0f;

// A replay being watched in the game: its recorded steps take the place of the player, paced in real time. The
// recording is shared with whoever keeps it for watching again; its steps are never copied.
struct WatchedReplay {
    explicit WatchedReplay(std::shared_ptr<const Replay> replay) : player(std::move(replay)) {}

    ReplayPlayer player;
    double secondsBanked = 0.0;  // real time not yet played as recorded steps
};

// The watched battle's part of one frame, on the screens that step a battle as battleStepFor says. The frame's
// time (at most 0.1 s of it) times `speed` is banked, and recorded steps are played through the runner, as
// the game plays its own, while the bank holds the next one's length as the simulation takes it (pacedStep-
// Seconds: a step whose recorded length is not finite, not positive or too long can neither stall the watch
// nor make it wait); the rest stays banked and sets where the frame is drawn between two steps. Returns the
// screen the steps lead to: Aftermath when the outcome was decided, ResultPrompt once the aftermath has played,
// and MainMenu when the recording ends on a battle left undecided. A decided battle whose recording has ended
// waits on its result prompt.
std::optional<Screen> advanceWatchedBattle(BattleRunner& runner, WatchedReplay& watched, Screen frameScreen,
                                           Screen screenNow, float frameDelta, float speed);

}  // namespace brimvale
