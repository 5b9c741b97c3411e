/*
 * Tests the necrolyte's raising and the warlock's summoning. canRaise decides corpse by corpse,
 * and raiseDead turns each eligible corpse into a skeleton and removes it. canSummon counts the
 * warlock's own living elementals against a limit of 12 and requires the warlock to be on screen.
 * summon places one elemental near it and records an event. corpseOf builds corpses with only the
 * fields these rules read.
 */
#include <gtest/gtest.h>

#include "battle/sim/enemy_casting.h"
#include "battle/sim/phases.h"
#include "tests/sim/sim_fixture.h"

namespace brimvale {
namespace {

using testing::Arena;

// Only kind, position, age and scale are set; every other field keeps its default.
Corpse corpseOf(EnemyId kind, Vec2 position, float age) {
    Corpse corpse;
    corpse.kind = kind;
    corpse.position = position;
    corpse.age = age;
    corpse.scale = 1.0f;
    return corpse;
}

struct RaiseCase {
    EnemyId kind;
    float age;
    Vec2 offsetFromHero;
    bool raisable;
};

class NecromancerRaising : public ::testing::TestWithParam<RaiseCase> {};

// Every case uses a necrolyte at (150, 0) from the hero, and only the corpse's kind, age and
// offset vary.
TEST_P(NecromancerRaising, OnlyRipeCorpsesOfLivingKindsAwayFromTheHero) {
    const RaiseCase c = GetParam();
    Arena arena;
    const std::size_t n = arena.add(EnemyId::Necrolyte, {150.0f, 0.0f});
    const Corpse corpse = corpseOf(c.kind, arena.battle.heroPosition + c.offsetFromHero, c.age);
    EXPECT_EQ(canRaise(arena.battle, arena.enemy(n), corpse), c.raisable);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, NecromancerRaising,
    ::testing::Values(RaiseCase{EnemyId::Grunt, 1.0f, {100.0f, 60.0f}, true},
                      RaiseCase{EnemyId::Peon, 0.525f, {100.0f, 60.0f}, true},
                      RaiseCase{EnemyId::Grunt, 0.5f, {100.0f, 60.0f}, false},   // too fresh
                      RaiseCase{EnemyId::Grunt, 10.0f, {100.0f, 60.0f}, false},  // gone
                      RaiseCase{EnemyId::GoblinSapper, 0.52f, {100.0f, 60.0f}, false},
                      RaiseCase{EnemyId::Dragon, 0.52f, {100.0f, 60.0f}, false},
                      RaiseCase{EnemyId::FireElemental, 0.52f, {100.0f, 60.0f}, false},
                      RaiseCase{EnemyId::Daemon, 0.9f, {100.0f, 60.0f}, false},
                      RaiseCase{EnemyId::Catapult, 1.0f, {100.0f, 60.0f}, false},
                      RaiseCase{EnemyId::Skeleton, 1.0f, {100.0f, 60.0f}, false},
                      RaiseCase{EnemyId::Grunt, 1.0f, {10.0f, 0.0f}, false},     // at the hero's feet
                      RaiseCase{EnemyId::Grunt, 1.0f, {-100.0f, 0.0f}, false}));  // beyond 180 px

// Two ripe corpses (a grunt and an ogre) and one only 0.1 s old. The two ripe ones become
// skeletons at indices 1 and 2, carrying the necrolyte's id and colour, and only the fresh corpse
// remains.
TEST(NecromancerRaising, RaisesSkeletonsOfItsOwnColourAndRemovesTheCorpses) {
    Arena arena;
    const std::size_t n = arena.add(EnemyId::Necrolyte, {150.0f, 0.0f});
    arena.enemy(n).color = 5;
    arena.battle.corpses.push_back(corpseOf(EnemyId::Grunt, arena.battle.heroPosition + Vec2{100.0f, 60.0f}, 1.0f));
    arena.battle.corpses.push_back(corpseOf(EnemyId::Ogre, arena.battle.heroPosition + Vec2{100.0f, -60.0f}, 1.0f));
    arena.battle.corpses.push_back(corpseOf(EnemyId::Grunt, arena.battle.heroPosition + Vec2{100.0f, 60.0f}, 0.1f));
    raiseDead(arena.battle, arena.enemy(n));
    ASSERT_EQ(arena.battle.enemies.size(), 3u);
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(arena.enemy(i).kind, EnemyId::Skeleton);
        EXPECT_EQ(arena.enemy(i).summonerId, arena.enemy(n).id);
        EXPECT_EQ(arena.enemy(i).color, 5u);
    }
    ASSERT_EQ(arena.battle.corpses.size(), 1u);
    EXPECT_EQ(arena.battle.corpses[0].age, 0.1f);
    ASSERT_EQ(arena.countEvents(BattleEventType::Raised), 1);
    // A single Raised event covers the whole cast, and its b equals the two skeletons raised.
    EXPECT_EQ(arena.battle.events.back().b, 2);
}

// A grunt standing 5 px from the corpse stops it being raised: no skeleton appears, the corpse
// stays and no event is recorded.
TEST(NecromancerRaising, NoSkeletonRisesUnderAStandingEnemy) {
    Arena arena;
    const std::size_t n = arena.add(EnemyId::Necrolyte, {150.0f, 0.0f});
    arena.add(EnemyId::Grunt, {105.0f, 60.0f});
    arena.battle.corpses.push_back(corpseOf(EnemyId::Grunt, arena.battle.heroPosition + Vec2{100.0f, 60.0f}, 1.0f));
    raiseDead(arena.battle, arena.enemy(n));
    EXPECT_EQ(arena.battle.enemies.size(), 2u);
    EXPECT_EQ(arena.battle.corpses.size(), 1u);
    EXPECT_EQ(arena.countEvents(BattleEventType::Raised), 0);
}

// Twelve elementals carrying this warlock's id reach the limit. Changing one to another summoner's
// id, or killing it, frees a place again.
TEST(Summoner, StopsAtItsOwnLimitAndIgnoresOtherSummonersElementals) {
    Arena arena;
    const std::size_t w = arena.add(EnemyId::Warlock, {150.0f, 0.0f});
    const std::int32_t warlockId = arena.enemy(w).id;
    EXPECT_TRUE(canSummon(arena.battle, arena.enemy(w)));
    for (int k = 0; k < 12; ++k) {
        const std::size_t e = arena.add(EnemyId::FireElemental, {-150.0f, static_cast<float>(k) * 5.0f});
        arena.enemy(e).summonerId = warlockId;
    }
    EXPECT_FALSE(canSummon(arena.battle, arena.enemy(w)));
    arena.enemy(1).summonerId = warlockId + 100;  // belongs to another warlock now
    EXPECT_TRUE(canSummon(arena.battle, arena.enemy(w)));
    arena.enemy(1).summonerId = warlockId;
    arena.enemy(1).health = 0.0f;  // a dead elemental no longer counts
    EXPECT_TRUE(canSummon(arena.battle, arena.enemy(w)));
}

TEST(Summoner, CallsAnElementalBesideItselfOnScreenOnly) {
    Arena arena;
    const std::size_t w = arena.add(EnemyId::Warlock, {150.0f, 0.0f});
    summon(arena.battle, arena.enemy(w));
    ASSERT_EQ(arena.battle.enemies.size(), 2u);
    const Enemy& elemental = arena.enemy(1);
    EXPECT_EQ(elemental.kind, EnemyId::FireElemental);
    EXPECT_EQ(elemental.summonerId, arena.enemy(w).id);
    // The new elemental must land within 68 px of the warlock, with 0.01 allowed for rounding.
    EXPECT_LE(distance(elemental.position, arena.enemy(w).position), 12.0f + 8.0f + 12.0f + 36.0f + 0.01f);
    EXPECT_EQ(arena.countEvents(BattleEventType::Summoned), 1);

    // A warlock 200 px below the hero is off screen and cannot summon.
    Arena offScreen;
    const std::size_t far = offScreen.add(EnemyId::Warlock, {0.0f, 200.0f});
    EXPECT_FALSE(canSummon(offScreen.battle, offScreen.enemy(far)));
}

// Nothing is summoned in the first 0.01 s. By 0.81 s the windup has ended and exactly one
// elemental and one Summoned event have appeared.
TEST(Summoner, CastsAtTheEndOfItsWindup) {
    Arena arena;
    arena.add(EnemyId::Warlock, {150.0f, 0.0f});
    updateEnemies(arena.battle, 0.01f);
    EXPECT_EQ(arena.battle.enemies.size(), 1u);
    updateEnemies(arena.battle, 0.8f);
    EXPECT_EQ(arena.battle.enemies.size(), 2u);
    EXPECT_EQ(arena.countEvents(BattleEventType::Summoned), 1);
}

}  // namespace
}  // namespace brimvale
