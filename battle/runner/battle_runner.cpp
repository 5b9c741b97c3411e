#include "battle/runner/battle_runner.h"

#include <cmath>

#include "battle/replay/replay_recorder.h"
#include "battle/sim/battle.h"
#include "battle/sim/battle_queries.h"
#include "battle/view/battle_view.h"

namespace brimvale {
namespace {

constexpr int kMostStepsPerFrame = 6;
// The real time one step stands for. The step the battle takes is this rounded to a float; banking the exact
// sixtieth keeps the rounding from adding up, so frames that meet a step boundary in real time meet it here.
constexpr double kStepRealSeconds = 1.0 / 60.0;

}  // namespace

BattleRunner::BattleRunner(BattleView& battleView) : view(battleView), restartsSeen(battleView.restarts) {}

void BattleRunner::followRestarts() {
    if (view.restarts != restartsSeen) {
        restartsSeen = view.restarts;
        bank = 0.0;
        dashPending = false;
    }
}

int BattleRunner::playFrame(float frameSeconds, Vec2 move, bool dashPressed) {
    followRestarts();
    const float counted = std::isfinite(frameSeconds) && frameSeconds > 0.0f ? std::fmin(frameSeconds, kLongestBankedFrame)
                                                                              : 0.0f;
    bank += static_cast<double>(counted);
    dashPending = dashPending || dashPressed;
    const double stepLength = kStepRealSeconds;
    int steps = 0;
    while (steps < kMostStepsPerFrame && bank >= stepLength - kStepTolerance) {
        const bool running = view.battle().outcome == Outcome::Running;
        playStep(kBattleStepSeconds, running ? move : Vec2{}, running && dashPending);
        dashPending = false;
        bank -= stepLength;
        ++steps;
    }
    if (bank >= stepLength) {
        bank = 0.0;  // never reached with capped frames; a bank that still holds a step would only grow
    }
    drawBetweenSteps(static_cast<float>(bank / stepLength));
    return steps;
}

void BattleRunner::holdFrame() {
    followRestarts();
    dashPending = false;
}

void BattleRunner::step(Vec2 move, bool dashHeld) {
    playStep(kBattleStepSeconds, move, dashHeld);
    drawBetweenSteps(1.0f);
}

void BattleRunner::playStep(float dt, Vec2 move, bool dashHeld) {
    followRestarts();
    Battle& battle = view.battle();
    const HudStepStart start = view.beforeStep(battle);
    if (recorder != nullptr) {
        recorder->record(dt, move, dashHeld);
    }
    battle.step(dt, move, dashHeld);
    reportCameraView(battle);
    view.afterStep(battle, start);
}

void BattleRunner::drawBetweenSteps(float fraction) { view.motion.setFraction(fraction); }

}  // namespace brimvale
