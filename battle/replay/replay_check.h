#pragma once

#include <string>

#include "battle/replay/replay_format.h"
#include "battle/sim/battle.h"

namespace brimvale {

enum class ReplayVerdict {
    Same,          // the battle the file records, to the last bit: outcome, figures and final digest
    Differs,       // a whole file that plays to another battle
    Damaged,       // its steps do not inflate, or hold steps the game never takes
    Incompatible,  // another game version or other balance tables: it cannot be checked here
};

struct ReplayVerification {
    ReplayVerdict verdict = ReplayVerdict::Damaged;
    // One sentence saying why when it is not the same battle, naming the field that differs first.
    std::string why;
};

// Plays a checked replay on `battle` a block of steps at a time (its steps are never all held) as the game's
// frame loop does, and compares the end with the header: outcome, elapsed time, kills, level, final digest.
ReplayVerification verifyReplay(Battle& battle, const ReplayView& replay);

// Only inflates the steps, for callers that trust the battle and need to know the file is whole.
ReplayVerification inflateReplay(const ReplayView& replay);

// A battle kept for checking replays, on the tables it was given. Heavy: make one and reuse it.
class ReplayChecker {
public:
    explicit ReplayChecker(const BattleBalance& balance);
    ~ReplayChecker();
    ReplayChecker(const ReplayChecker&) = delete;
    ReplayChecker& operator=(const ReplayChecker&) = delete;

    ReplayVerification check(const ReplayView& replay);
    // What makes this checker's verdicts: the game version and the tables' digest.
    std::string identity() const;

private:
    std::unique_ptr<Battle> battle;
};

}  // namespace brimvale
