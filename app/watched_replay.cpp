#include "app/watched_replay.h"

#include <cmath>

#include "app/battle_frame.h"
#include "battle/runner/battle_runner.h"
#include "battle/sim/battle_queries.h"
#include "battle/view/battle_view.h"

namespace brimvale {
namespace {

// A frame plays at most this many recorded steps, so a hitch never turns into a long catch-up and recorded
// steps that take no time still end.
constexpr int kMaxStepsPerFrame = 32;

// Where the frame is drawn: the banked share of the next recorded step, or the battle as it is once the
// recording has ended or the next step takes no time.
void drawBetween(BattleRunner& runner, const WatchedReplay& watched) {
    const ReplayPlayer& player = watched.player;
    const float next = player.finished() ? 0.0f : pacedStepSeconds(player.peek().dt);
    runner.drawBetweenSteps(next > 0.0f ? static_cast<float>(watched.secondsBanked / next) : 1.0f);
}

}  // namespace

std::optional<Screen> advanceWatchedBattle(BattleRunner& runner, WatchedReplay& watched, Screen frameScreen,
                                           Screen screenNow, float frameDelta, float speed) {
    if (battleStepFor(frameScreen, screenNow) == BattleStepKind::None) {
        runner.holdFrame();
        return std::nullopt;
    }
    const Battle& battle = runner.battleView().battle();
    ReplayPlayer& player = watched.player;
    if (player.finished()) {
        watched.secondsBanked = 0.0;
        drawBetween(runner, watched);
        if (battle.outcome == Outcome::Running) {
            return Screen::MainMenu;
        }
        // The player left during the aftermath: the prompt comes as it would have.
        return screenNow == Screen::Aftermath ? std::optional<Screen>(Screen::ResultPrompt) : std::nullopt;
    }
    const float frame = std::isfinite(frameDelta) && frameDelta > 0.0f ? std::fmin(frameDelta, kLongestBankedFrame) : 0.0f;
    const float pace = std::isfinite(speed) && speed > 0.0f ? speed : 1.0f;
    watched.secondsBanked += static_cast<double>(frame) * static_cast<double>(pace);
    std::optional<Screen> next;
    int taken = 0;
    while (!next && taken < kMaxStepsPerFrame && !player.finished()) {
        const float length = pacedStepSeconds(player.peek().dt);
        if (watched.secondsBanked < static_cast<double>(length) - kStepTolerance) {
            break;
        }
        const ReplayStep& step = player.take();
        runner.playStep(step.dt, step.move, step.dashHeld);
        watched.secondsBanked -= static_cast<double>(length);
        ++taken;
        if (screenNow == Screen::Playing && battle.outcome != Outcome::Running) {
            next = Screen::Aftermath;
        } else if (screenNow == Screen::Aftermath && aftermathComplete(battle)) {
            next = Screen::ResultPrompt;
        }
    }
    // Steps the frame could not play are let go rather than owed, so the bank never grows without end.
    if (taken == kMaxStepsPerFrame || watched.secondsBanked < 0.0) {
        watched.secondsBanked = 0.0;
    }
    drawBetween(runner, watched);
    return next;
}

}  // namespace brimvale
