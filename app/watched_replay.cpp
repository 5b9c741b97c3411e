#include "app/watched_replay.h"

#include "app/battle_frame.h"
#include "battle/sim/battle_queries.h"
#include "battle/view/battle_view.h"

namespace brimvale {
namespace {

// A slow frame plays at most this many recorded steps, so a hitch never turns into a long catch-up.
constexpr int kMaxStepsPerFrame = 32;

}  // namespace

std::optional<Screen> advanceWatchedBattle(BattleView& view, WatchedReplay& watched, Screen frameScreen,
                                           Screen screenNow, float frameDelta, float speed) {
    if (battleStepFor(frameScreen, screenNow) == BattleStepKind::None) {
        return std::nullopt;
    }
    const Battle& battle = view.battle();
    ReplayPlayer& player = watched.player;
    if (player.finished()) {
        watched.secondsOwed = 0.0;
        if (battle.outcome == Outcome::Running) {
            return Screen::MainMenu;
        }
        // The player left during the aftermath: the prompt comes as it would have.
        return screenNow == Screen::Aftermath ? std::optional<Screen>(Screen::ResultPrompt) : std::nullopt;
    }
    watched.secondsOwed += static_cast<double>(frameDelta) * speed;
    for (int taken = 0; taken < kMaxStepsPerFrame && watched.secondsOwed > 0.0 && !player.finished(); ++taken) {
        const ReplayStep& step = player.take();
        view.battleFrameStep(step.dt, step.move, step.dashHeld);
        watched.secondsOwed -= step.dt;
        if (screenNow == Screen::Playing && battle.outcome != Outcome::Running) {
            return Screen::Aftermath;
        }
        if (screenNow == Screen::Aftermath && aftermathComplete(battle)) {
            return Screen::ResultPrompt;
        }
    }
    if (watched.secondsOwed > 0.0) {
        watched.secondsOwed = 0.0;
    }
    return std::nullopt;
}

}  // namespace brimvale
