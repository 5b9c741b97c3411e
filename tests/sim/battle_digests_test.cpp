#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "battle/sim/battle.h"
#include "battle/sim/battle_queries.h"
#include "battle/sim/digest.h"
#include "tools/drivers/pilot.h"
#include "tools/drivers/stress_battle.h"

// Whole battles whose digests were recorded once and must never change: any change to the simulation that
// alters a single float of a single battle fails here, whatever it was meant to speed up or tidy. A battle
// that should play differently after a change of rules gets its new digest recorded with
// `brimvale-sim run --seed S --map M --input I --seconds T` together with that change.
namespace brimvale {
namespace {

using simtool::Pilot;
using simtool::PilotKind;

constexpr float kStep = 1.0f / 60.0f;

struct RecordedBattle {
    std::uint32_t seed;
    std::int32_t map;
    PilotKind input;
    double seconds;
    std::uint64_t digest;
};

// Played as brimvale-sim run plays: step, then the camera's view report, with the pilot's input while the
// outcome is open, until the time is up or the aftermath of the outcome has played.
std::uint64_t play(Battle& battle, Pilot& pilot, const RecordedBattle& recorded) {
    battle.reset(recorded.seed, recorded.map);
    pilot = Pilot{};
    pilot.kind = recorded.input;
    reportCameraView(battle);
    while (!aftermathComplete(battle) && (battle.outcome != Outcome::Running || battle.elapsed < recorded.seconds)) {
        Vec2 move;
        bool dashHeld = false;
        if (battle.outcome == Outcome::Running) {
            pilot.choose(battle, kStep, move, dashHeld);
        }
        battle.step(kStep, move, dashHeld);
        reportCameraView(battle);
    }
    return battleDigest(battle);
}

// Veteran battles on several maps, three of them played to their end (seed 8: the hero falls in the sixth
// wave; seeds 1 and 2: the daemon falls after the fifteenth), and the simpler inputs, each from a different seed
// and map. One test case each, so that they run side by side.
constexpr RecordedBattle kRecorded[] = {
    {8, -1, PilotKind::Veteran, 600.0, 0x429e8b538d84053eull},
    {1, -1, PilotKind::Veteran, 600.0, 0x5a5e3b7787836a1full},
    {2, -1, PilotKind::Veteran, 600.0, 0xd5798a6592e739b4ull},
    {3, 12, PilotKind::Veteran, 120.0, 0xd237c9c07acb4254ull},
    {21, 17, PilotKind::Veteran, 90.0, 0x1d00bed4d4b55170ull},
    {5, -1, PilotKind::Simple, 90.0, 0x503c4be1e3fb8352ull},
    {6, 9, PilotKind::Idle, 150.0, 0xa51993cf9b21bdfdull},
    {7, 19, PilotKind::East, 60.0, 0x7e88ccadd3c8dcfeull},
    {11, 4, PilotKind::Circle, 90.0, 0x1963381892963b65ull},
};

class RecordedBattles : public ::testing::TestWithParam<RecordedBattle> {};

TEST_P(RecordedBattles, PlayUnchanged) {
    const RecordedBattle& recorded = GetParam();
    auto battle = std::make_unique<Battle>();
    auto pilot = std::make_unique<Pilot>();
    EXPECT_EQ(play(*battle, *pilot, recorded), recorded.digest);
}

INSTANTIATE_TEST_SUITE_P(BattleDigests, RecordedBattles, ::testing::ValuesIn(kRecorded),
                         [](const ::testing::TestParamInfo<RecordedBattle>& info) {
                             return std::string(simtool::pilotName(info.param.input)) + "_seed" +
                                    std::to_string(info.param.seed);
                         });

// The stress battle of brimvale-sim bench keeps every container at its limit, where the full-list rules
// (gem merges, refused missiles, evictions) decide what happens.
TEST(BattleDigests, SaturatedBattlePlaysUnchanged) {
    auto battle = std::make_unique<Battle>();
    simtool::StressBattle saturator = simtool::startStressBattle(*battle, 3);
    for (int i = 0; i < 600 && battle->outcome == Outcome::Running; ++i) {
        saturator.fill(*battle);
        const float angle = static_cast<float>(i) * 0.01f;
        battle->step(kStep, {std::cos(angle), std::sin(angle)}, false);
        reportCameraView(*battle);
    }
    EXPECT_EQ(battle->outcome, Outcome::Running);
    EXPECT_EQ(battleDigest(*battle), 0x7588cce48a336926ull);
}

}  // namespace
}  // namespace brimvale
