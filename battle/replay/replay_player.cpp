/*
 * Checks whether a replay can run on this build and these tables, then plays it without any
 * display. replayIncompatibility compares the game version and then the tables' digest. playReplay
 * resets the battle and reports the camera's view after the reset and after every step.
 */
#include "battle/replay/replay_player.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "battle/sim/battle_queries.h"
#include "battle/sim/digest.h"

namespace brimvale {

std::string replayIncompatibility(const ReplayHeader& header, const Battle& battle, const std::string& balanceHint) {
    // The game version is compared first, so another build is named before its tables are
    // compared.
    if (header.gameVersion != replayGameVersion()) {
        return "recorded by Brimvale " + printableText(header.gameVersion) + ", this is Brimvale " +
               replayGameVersion();
    }
    if (header.balanceDigest != balanceDigest(battle.balance)) {
        char digests[96];
        // Both digests are printed as 16 hex digits.
        std::snprintf(digests, sizeof digests, " (tables %016" PRIx64 ", these are %016" PRIx64 ")",
                      header.balanceDigest, balanceDigest(battle.balance));
        return std::string("recorded with other balance tables") + digests + balanceHint;
    }
    return {};
}

float pacedStepSeconds(float dt) {
    // The test !(dt > 0) also rejects NaN; isfinite rejects infinity.
    if (!std::isfinite(dt) || !(dt > 0.0f)) {
        return 0.0f;
    }
    return std::min(dt, kMaxStepSeconds);
}

void playReplay(Battle& battle, const Replay& replay) {
    battle.reset(replay.header.seed, replay.header.mapChoice);
    reportCameraView(battle);
    for (const ReplayStep& step : replay.steps) {
        battle.step(step.dt, step.move, step.dashHeld);
        reportCameraView(battle);
    }
}

}  // namespace brimvale
