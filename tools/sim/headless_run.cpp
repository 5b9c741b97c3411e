/*
 * Runs a freshly reset battle to its end under a Pilot, optionally recording and observing each
 * step, and prints the summary lines of a finished battle, ending with its digest in hexadecimal.
 */
#include "tools/sim/headless_run.h"

#include <cinttypes>

#include "battle/sim/battle_queries.h"
#include "battle/sim/digest.h"

namespace brimvale::simtool {

void playHeadless(Battle& battle, Pilot& pilot, double seconds, float dt,
                  const std::function<void(const Battle&)>& afterStep, ReplayRecorder* recorder) {
    reportCameraView(battle);
    // While the battle is running it stops once elapsed reaches seconds; once an outcome is set it
    // keeps stepping past that limit until the aftermath has played.
    while (!aftermathComplete(battle) && (battle.outcome != Outcome::Running || battle.elapsed < seconds)) {
        Vec2 move;
        bool dashHeld = false;
        // After the outcome the pilot is not asked and its clock stops; the step then gets the
        // default move and no dash.
        if (battle.outcome == Outcome::Running) {
            pilot.choose(battle, dt, move, dashHeld);
        }
        // Recorded before the step, with the very dt and input the step receives.
        if (recorder != nullptr) {
            recorder->record(dt, move, dashHeld);
        }
        battle.step(dt, move, dashHeld);
        reportCameraView(battle);
        if (afterStep) {
            afterStep(battle);
        }
    }
}

const char* outcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Victory: return "victory";
        case Outcome::Defeat: return "defeat";
        // Any other value, Running included, prints as "running".
        default: return "running";
    }
}

void printBattleResult(std::FILE* out, const Battle& battle) {
    std::fprintf(out, "map %d\n", static_cast<int>(mapIndex(battle)));
    std::fprintf(out, "outcome %s\n", outcomeName(battle.outcome));
    std::fprintf(out, "elapsed %.3f\n", static_cast<double>(elapsedTime(battle)));
    std::fprintf(out, "kills %d\n", static_cast<int>(battle.kills));
    std::fprintf(out, "level %d\n", static_cast<int>(battle.heroLevel));
    std::fprintf(out, "health %g\n", static_cast<double>(battle.heroHealth));
    std::fprintf(out, "enemies %zu\n", battle.enemies.size());
    std::fprintf(out, "gems %zu\n", battle.gems.size());
    // Always 16 hex digits, zero-padded.
    std::fprintf(out, "digest %016" PRIx64 "\n", battleDigest(battle));
}

}  // namespace brimvale::simtool
