/*
 * Replays a recorded battle and checks that it ends the way its header says. eachStep inflates the
 * compressed steps block by block. verifyReplay resets a Battle with the header's seed and map,
 * feeds it every step, then compares outcome, elapsed time, kills, level and final digest in that
 * order. inflateReplay only checks that the stream decodes. ReplayChecker owns one Battle with a
 * given balance, refuses incompatible or falsely daily replays before playing them, and reports an
 * identity made of the game version and the balance digest.
 */
#include "battle/replay/replay_check.h"

#include <array>
#include <cinttypes>
#include <cstdio>
#include <optional>

#include "battle/replay/replay_folder.h"
#include "battle/replay/replay_player.h"
#include "battle/replay/step_compressor.h"
#include "battle/sim/battle_queries.h"
#include "battle/sim/digest.h"

namespace brimvale {
namespace {

std::string seconds(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.6f s", value);
    return text;
}

// The field a replay's header and the battle it played disagree on first, in one sentence; empty when none.
std::string firstDifference(const ReplayHeader& header, const Battle& battle) {
    // Because "kills" is plural, it takes "differ"; every other field takes "differs".
    const auto differs = [](const std::string& field, const std::string& recorded, const std::string& played) {
        return "the " + field + (field == "kills" ? " differ" : " differs") + ": the file says " + recorded +
               ", the battle ends with " + played;
    };
    if (header.outcome != battle.outcome) {
        return differs("outcome", replayOutcomeName(header.outcome), replayOutcomeName(battle.outcome));
    }
    // The time is compared exactly, so any deviation counts as a difference.
    if (header.elapsed != battle.elapsed) {
        return differs("elapsed time", seconds(header.elapsed), seconds(battle.elapsed));
    }
    if (header.kills != battle.kills) {
        return differs("kills", std::to_string(header.kills), std::to_string(battle.kills));
    }
    if (header.level != battle.heroLevel) {
        return differs("level", std::to_string(header.level), std::to_string(battle.heroLevel));
    }
    // The digest is checked last, so a mismatch in a readable field is reported before the opaque
    // digest.
    const std::uint64_t digest = battleDigest(battle);
    if (header.finalDigest != digest) {
        char text[64];
        std::snprintf(text, sizeof text, "%016" PRIx64 " and %016" PRIx64, header.finalDigest, digest);
        return std::string("the battle it plays ends in another state (digests ") + text + ")";
    }
    return {};
}

// Hands every step of the replay to `take`, a block at a time; the damage that stopped it, if any.
template <typename Take>
std::optional<std::string> eachStep(const ReplayView& replay, Take take) {
    StepInflater steps(replay.payload, replay.header.stepCount, replay.header.formatVersion,
                       replay.header.stepSeconds);
    std::array<ReplayStep, kReplayBlockSteps> block{};
    std::string error;
    // next returns the number of steps it filled, zero at the end of the stream and a negative
    // number on damage. Only the first n entries of the block are valid.
    for (long n; (n = steps.next(block, error)) != 0;) {
        if (n < 0) {
            return "damaged: " + error;
        }
        for (long i = 0; i < n; ++i) {
            take(block[static_cast<std::size_t>(i)]);
        }
    }
    return std::nullopt;
}

}  // namespace

ReplayVerification verifyReplay(Battle& battle, const ReplayView& replay) {
    battle.reset(replay.header.seed, replay.header.mapChoice);
    // reportCameraView is called once before the first step and again after each step, in the same
    // order at every check.
    reportCameraView(battle);
    const std::optional<std::string> damage = eachStep(replay, [&battle](const ReplayStep& step) {
        battle.step(step.dt, step.move, step.dashHeld);
        reportCameraView(battle);
    });
    if (damage) {
        return {ReplayVerdict::Damaged, *damage};
    }
    std::string why = firstDifference(replay.header, battle);
    return why.empty() ? ReplayVerification{ReplayVerdict::Same, {}}
                       : ReplayVerification{ReplayVerdict::Differs, std::move(why)};
}

ReplayVerification inflateReplay(const ReplayView& replay) {
    const std::optional<std::string> damage = eachStep(replay, [](const ReplayStep&) {});
    return damage ? ReplayVerification{ReplayVerdict::Damaged, *damage} : ReplayVerification{ReplayVerdict::Same, {}};
}

ReplayChecker::ReplayChecker(const BattleBalance& balance) : battle(std::make_unique<Battle>()) {
    battle->replaceBalance(balance);
}

ReplayChecker::~ReplayChecker() = default;

ReplayVerification ReplayChecker::check(const ReplayView& replay) {
    // Incompatibility is checked first, so a replay from another game version or balance is not
    // played on this battle.
    const std::string incompatible = replayIncompatibility(replay.header, *battle, "");
    if (!incompatible.empty()) {
        return {ReplayVerdict::Incompatible, incompatible};
    }
    // A daily mark that isDailyBattleOf rejects makes the file differ without playing it.
    if (replay.header.daily && !isDailyBattleOf(replay.header)) {
        return {ReplayVerdict::Differs, "it is marked as the daily battle of " +
                                            formatCalendarDate(*replay.header.daily) + ", which it is not"};
    }
    return verifyReplay(*battle, replay);
}

std::string ReplayChecker::identity() const {
    char text[64];
    // The game version and a 16-digit hex balance digest are joined. A change in either gives a
    // new identity, so remembered incompatible verdicts are judged again.
    std::snprintf(text, sizeof text, "%s/%016" PRIx64, replayGameVersion(), balanceDigest(battle->balance));
    return text;
}

}  // namespace brimvale
