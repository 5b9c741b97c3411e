#include "tools/sim/headless_run.h"

#include "battle/sim/battle_queries.h"

namespace brimvale::simtool {

void playHeadless(Battle& battle, Pilot& pilot, double seconds, float dt,
                  const std::function<void(const Battle&)>& afterStep) {
    reportCameraView(battle);
    while (!aftermathComplete(battle) && (battle.outcome != Outcome::Running || battle.elapsed < seconds)) {
        Vec2 move;
        bool dashHeld = false;
        if (battle.outcome == Outcome::Running) {
            pilot.choose(battle, dt, move, dashHeld);
        }
        battle.step(dt, move, dashHeld);
        reportCameraView(battle);
        if (afterStep) {
            afterStep(battle);
        }
    }
}

}  // namespace brimvale::simtool
