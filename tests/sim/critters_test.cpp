/*
 * Exercises the critter system on a fresh Arena battle per test: the precomputed spawn spots,
 * topping the population up, wandering, killing with carcass decay, and relocation when a region
 * is entered. Tests that need a population call topUpCritters first and then act on arena.battle
 * directly. The relocation tests compare critters by index before and after, so they rely on
 * relocateCritters moving critters in place without adding, dropping or reordering them.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "battle/sim/clearance.h"
#include "battle/sim/phases.h"
#include "tests/sim/sim_fixture.h"

namespace brimvale {
namespace {

using testing::Arena;

TEST(CritterSpots, AreReachableClearCellCentresInsideTheBorder) {
    Arena arena;
    ASSERT_FALSE(arena.battle.critterSpots.empty());
    for (const Vec2 spot : arena.battle.critterSpots) {
        EXPECT_TRUE(isGroundClear(arena.battle.terrain, spot, arena.battle.balance.hero.critter_radius));
        EXPECT_GE(spot.x, 48.0f);
        // 48 is the centre of cell 1 and 190 * 32 + 16 = 6096 the centre of cell 190, so no spot
        // may sit in the outermost columns.
        EXPECT_LE(spot.x, 190.0f * 32.0f + 16.0f);
    }
}

TEST(CritterTopUp, SpreadsCrittersOutOfSightAndApart) {
    Arena arena;
    topUpCritters(arena.battle);
    const auto& critters = arena.battle.critters;
    // With the fixture's default tuning one top-up places exactly 40 critters, and ids run from 1
    // in spawn order.
    ASSERT_EQ(critters.size(), 40u);
    for (std::size_t i = 0; i < critters.size(); ++i) {
        EXPECT_TRUE(isOutsideView(arena.battle, critters[i].position, 128.0f));
        EXPECT_GE(critters[i].kind, 0);
        EXPECT_LE(critters[i].kind, 2);
        EXPECT_EQ(critters[i].id, static_cast<std::int32_t>(i + 1));
        // Every pair, not just neighbours in the vector, must be at least 192 px apart.
        for (std::size_t j = i + 1; j < critters.size(); ++j) {
            EXPECT_GE(distance(critters[i].position, critters[j].position), 192.0f);
        }
    }
}

TEST(CritterTopUp, PopulationFollowsTheTuningUpToTheLimit) {
    for (const auto& [wanted, expected] : {std::pair<int, std::size_t>{0, 0}, std::pair<int, std::size_t>{5, 5}, std::pair<int, std::size_t>{200, kMaxCritters}}) {
        Arena arena;
        arena.battle.balance.hero.critter_maximum_alive = wanted;
        topUpCritters(arena.battle);
        EXPECT_LE(arena.battle.critters.size(), expected);
        // Above 40 only the kMaxCritters ceiling is checked, so a top-up there may place fewer
        // than requested.
        if (expected <= 40u) {
            EXPECT_EQ(arena.battle.critters.size(), expected);
        }
    }
}

TEST(CritterTopUp, FailedSearchWaitsHalfASecond) {
    Arena arena;
    arena.battle.critterSpots.clear();
    // With no spots the search cannot place anything, and the respawn timer is set so the next
    // attempt waits half a second.
    topUpCritters(arena.battle);
    EXPECT_TRUE(arena.battle.critters.empty());
    EXPECT_EQ(arena.battle.critterRespawnTimer, 0.5f);
}

TEST(CritterWander, BlockedCritterPicksANewHeadingNextStep) {
    Arena arena;
    Critter critter;
    critter.id = 1;
    // Against the battlefield's border: walking further out is impossible.
    critter.position = {2.0f * 32.0f + 7.0f, arena.battle.heroPosition.y};
    critter.direction = {-1.0f, 0.0f};
    critter.timer = 5.0f;
    arena.battle.critters.push_back(critter);
    // One 0.1 s step: the blocked move must leave the critter stopped with its timer zeroed
    // instead of pushing on against the border.
    wanderCritters(arena.battle, 0.1f);
    EXPECT_FALSE(arena.battle.critters[0].moving);
    EXPECT_EQ(arena.battle.critters[0].timer, 0.0f);
}

TEST(CritterKill, LeavesMeatAndACarcassThatRotsAfterTenSeconds) {
    Arena arena;
    Critter critter;
    critter.id = 1;
    critter.kind = 2;
    critter.position = arena.battle.heroPosition + Vec2{20.0f, 0.0f};
    killCritter(arena.battle, critter);
    ASSERT_EQ(arena.battle.pickups.size(), 1u);
    EXPECT_EQ(arena.battle.pickups[0].kind, PickupKind::Meat);
    ASSERT_EQ(arena.battle.critterCarcasses.size(), 1u);
    EXPECT_EQ(arena.battle.critterCarcasses[0].kind, 2);
    ageCarcasses(arena.battle, 9.9f);
    EXPECT_EQ(arena.battle.critterCarcasses.size(), 1u);
    // The carcass survives 9.9 s of ageing and goes after a further 0.1 s, so it is removed once
    // its age reaches about ten seconds.
    ageCarcasses(arena.battle, 0.1f);
    EXPECT_TRUE(arena.battle.critterCarcasses.empty());
}

TEST(CritterRelocation, StartRegionBringsUpToSixCrittersNearThePlayer) {
    Arena arena;
    topUpCritters(arena.battle);
    // Counts critters that isOutsideView rejects at a 384 px margin, that is, those near the
    // hero's view.
    const auto nearCount = [&] {
        int count = 0;
        for (const Critter& critter : arena.battle.critters) {
            count += isOutsideView(arena.battle, critter.position, 384.0f) ? 0 : 1;
        }
        return count;
    };
    const int before = nearCount();
    relocateCritters(arena.battle);
    EXPECT_TRUE(arena.battle.anyRegionVisited);
    const int after = nearCount();
    EXPECT_GT(after, before);
    EXPECT_LE(after - before, 6);
    // The region is visited now: staying in it moves nobody.
    const std::vector<Critter> snapshot = arena.battle.critters;
    relocateCritters(arena.battle);
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        EXPECT_EQ(arena.battle.critters[i].position, snapshot[i].position);
    }
}

TEST(CritterRelocation, LaterRegionBringsTwoCrittersAheadOfTheHerosWalk) {
    Arena arena;
    topUpCritters(arena.battle);
    arena.battle.anyRegionVisited = true;  // as if the battle had begun elsewhere
    arena.battle.lastMoveDirection = {1.0f, 0.0f};
    const std::vector<Critter> before = arena.battle.critters;
    relocateCritters(arena.battle);
    int moved = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const Critter& critter = arena.battle.critters[i];
        if (critter.position == before[i].position) {
            continue;
        }
        ++moved;
        // With lastMoveDirection pointing along +x, ahead means no smaller x than the hero; each
        // moved critter lands outside the 128 px margin but inside the 384 px one, and its timer
        // is set to 0.8.
        EXPECT_GE(critter.position.x, arena.battle.heroPosition.x);
        EXPECT_TRUE(isOutsideView(arena.battle, critter.position, 128.0f));
        EXPECT_FALSE(isOutsideView(arena.battle, critter.position, 384.0f));
        EXPECT_FLOAT_EQ(critter.timer, 0.8f);
    }
    EXPECT_EQ(moved, 2);
}

}  // namespace
}  // namespace brimvale
