/*
 * Checks that a battle recorded through ReplayRecorder, once decoded and played into a second
 * Battle, reaches the digest stored in its header, and that one changed input gives a different
 * battle. It also checks that replayIncompatibility names a balance or version mismatch, that
 * finish gives a replay only after a matching begin, and that the recorder's held bytes stay
 * bounded over long play. recordBattle drives the recorder in the game's order: reset, camera
 * report, begin, then for each step record, step and report again. Each test reuses function-local
 * static Battles and relies on reset or playReplay to start each case.
 */
#include "battle/replay/replay_recorder.h"

#include <gtest/gtest.h>

#include "battle/replay/replay_player.h"
#include "battle/sim/battle_queries.h"
#include "battle/sim/digest.h"
#include "tests/replay/replay_steps.h"

namespace brimvale {
namespace {

// Records `steps` of a battle as the game does (step, then the camera's report) and returns the recording.
RecordedReplay recordBattle(Battle& battle, std::uint32_t seed, std::int32_t mapChoice,
                            const std::vector<ReplayStep>& steps, ReplayRecorder& recorder) {
    battle.reset(seed, mapChoice);
    reportCameraView(battle);
    recorder.begin(battle, mapChoice);
    for (const ReplayStep& step : steps) {
        // Each input is recorded before the battle consumes it, with the same values, so the
        // stream holds exactly what the simulation was given.
        recorder.record(step.dt, step.move, step.dashHeld);
        battle.step(step.dt, step.move, step.dashHeld);
        reportCameraView(battle);
    }
    // finish gives nothing when no recording is open. The expectation flags that, and an empty
    // RecordedReplay lets the comparisons below fail visibly instead of crashing.
    std::optional<RecordedReplay> recorded = recorder.finish(battle);
    EXPECT_TRUE(recorded.has_value());
    return recorded ? *recorded : RecordedReplay{};
}

TEST(ReplayRecorder, PlayingTheRecordingAgainIsTheSameBattle) {
    static Battle battle;
    static Battle again;
    ReplayRecorder recorder;
    struct Case {
        std::uint32_t seed;
        std::int32_t mapChoice;
        bool analog;
    };
    for (const Case& c : {Case{8, -1, false}, Case{0, 3, true}, Case{123456, 19, false}}) {
        const RecordedReplay recorded = recordBattle(battle, c.seed, c.mapChoice,
                                                     testing::playerSteps(40.0, 60.0, c.analog, c.seed), recorder);
        // The header is filled from the battle's state at finish, so each field must match the
        // live battle exactly.
        EXPECT_EQ(recorded.header.finalDigest, battleDigest(battle));
        EXPECT_EQ(recorded.header.map, mapIndex(battle));
        EXPECT_EQ(recorded.header.kills, battle.kills);
        EXPECT_EQ(recorded.header.elapsed, battle.elapsed);
        std::string error;
        const std::optional<Replay> replay = decodeReplay(recorded.bytes, error);
        ASSERT_TRUE(replay.has_value()) << error;
        // An empty string means the replay fits this build and these balance tables.
        EXPECT_EQ(replayIncompatibility(replay->header, again, ""), "");
        playReplay(again, *replay);
        EXPECT_EQ(battleDigest(again), recorded.header.finalDigest) << "seed " << c.seed;
    }
}

TEST(ReplayRecorder, ADifferentStepIsADifferentBattle) {
    static Battle battle;
    static Battle again;
    ReplayRecorder recorder;
    const RecordedReplay recorded = recordBattle(battle, 9, -1, testing::playerSteps(20.0, 60.0, false), recorder);
    std::string error;
    std::optional<Replay> replay = decodeReplay(recorded.bytes, error);
    ASSERT_TRUE(replay.has_value()) << error;
    // Twenty seconds at about 60 Hz gives roughly 1,200 steps, so step 100 exists. A quarter-unit
    // nudge to one step's input must change the final digest.
    replay->steps[100].move.x += 0.25f;
    playReplay(again, *replay);
    EXPECT_NE(battleDigest(again), recorded.header.finalDigest);
}

TEST(ReplayRecorder, OtherTablesAndOtherVersionsAreNamed) {
    static Battle battle;
    ReplayHeader header;
    header.gameVersion = replayGameVersion();
    header.balanceDigest = balanceDigest(battle.balance);
    EXPECT_EQ(replayIncompatibility(header, battle, ""), "");
    // Flipping only the lowest bit is enough to count as other tables.
    header.balanceDigest ^= 1;
    EXPECT_NE(replayIncompatibility(header, battle, "").find("recorded with other balance tables"),
              std::string::npos);
    header.gameVersion = "0.0.9";
    EXPECT_NE(replayIncompatibility(header, battle, "").find("recorded by Brimvale 0.0.9"), std::string::npos);
}

TEST(ReplayRecorder, FinishWithoutBeginGivesNothing) {
    static Battle battle;
    ReplayRecorder recorder;
    // A record call before begin is dropped, so finish still has nothing to return.
    recorder.record(0.016f, Vec2{}, false);
    EXPECT_FALSE(recorder.finish(battle).has_value());
    recorder.begin(battle, -1);
    EXPECT_TRUE(recorder.finish(battle).has_value());
    // The first finish closes the recording, so a second finish returns nothing.
    EXPECT_FALSE(recorder.finish(battle).has_value());
}

TEST(ReplayRecorder, SixHundredSecondsAt144HzHoldUnderTwoMegabytes) {
    static Battle battle;
    ReplayRecorder recorder;
    recorder.begin(battle, -1);
    // This is measured after begin, so the printed figure shows what the recorder holds before any
    // step.
    const std::size_t before = recorder.heldBytes();
    for (const ReplayStep& step : testing::playerSteps(600.0, 144.0, true)) {
        recorder.record(step.dt, step.move, step.dashHeld);
    }
    // 600 s at 144 Hz is about 86,400 analog steps. 2u << 20 is 2 MiB.
    EXPECT_LT(recorder.heldBytes(), 2u << 20);
    std::printf("recorder holds %zu bytes before, %zu after 600 s at 144 Hz\n", before, recorder.heldBytes());
}

}  // namespace
}  // namespace brimvale
