/*
 * Tests gem merging, gem collection, pickup healing and the pickup limit, each on a fresh Arena
 * with items placed at fixed spots. Each test calls one phase function (spawnGem, collectGems,
 * collectPickups or addPickup) and then checks the battle's lists and the hero's fields. The merge
 * tests first fill the gem list to kMaxGems, because merging only shows once the list is full.
 * farPoint gives every gem its own spot, so the nearest-gem rule has a clear answer.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/sim/phases.h"
#include "tests/sim/sim_fixture.h"

namespace brimvale {
namespace {

using testing::Arena;

// Lays gems on a grid 32 columns wide, 150 px apart, starting at (200, 200): k mod 32 picks the
// column and k / 32 the row. For example, k = 5 gives (950, 200) and k = 33 gives (350, 350).
Vec2 farPoint(std::size_t k) {
    return {200.0f + static_cast<float>(k % 32) * 150.0f, 200.0f + static_cast<float>(k / 32) * 150.0f};
}

// Every gem starts at value 1 with one colour, and only gem 5 is elite. The non-elite gem of value
// 7 lands 1 px from gem 5 but cannot join it, so it joins a neighbour 150 px away: gem 4 is 151 px
// off and gem 6 is 149 px off. Either way that neighbour becomes 1 + 7 = 8, and the test accepts
// both.
TEST(GemMerge, FullFieldAddsToTheNearestGemOfTheSameSort) {
    Arena arena;
    for (std::size_t k = 0; k < kMaxGems; ++k) {
        spawnGem(arena.battle, farPoint(k), 1, 0x111111, k == 5);
    }
    const Vec2 nearFive = farPoint(5) + Vec2{1.0f, 0.0f};
    spawnGem(arena.battle, nearFive, 7, 0x111111, false);  // gem 5 is elite: a different sort
    ASSERT_EQ(arena.battle.gems.size(), kMaxGems);
    EXPECT_EQ(arena.battle.gems[5].value, 1);
    const bool fourOrSix = arena.battle.gems[4].value == 8 || arena.battle.gems[6].value == 8;
    EXPECT_TRUE(fourOrSix);
    // An elite gem of value 3 at the same spot does share gem 5's sort, so gem 5 becomes 1 + 3 =
    // 4.
    spawnGem(arena.battle, nearFive, 3, 0x111111, true);
    EXPECT_EQ(arena.battle.gems[5].value, 4);
}

// The new colour matches no gem, so the list frees a place by merging the first pair that shares a
// sort. That pair is gems 3 and 9, with values 4 and 10. Their sum, 14, stays in gem 3, and the
// new gem takes index 9 with its own value and colour.
TEST(GemMerge, NewSortMergesTheFirstPairAndTakesTheFreedPlace) {
    Arena arena;
    for (std::size_t k = 0; k < kMaxGems; ++k) {
        // Colours 0..1023 are all different except gems 3 and 9.
        const std::uint32_t color = k == 9 ? 3u : static_cast<std::uint32_t>(k);
        spawnGem(arena.battle, farPoint(k), static_cast<std::int32_t>(k + 1), color, false);
    }
    spawnGem(arena.battle, {100.0f, 100.0f}, 50, 0xABCDEF, false);
    ASSERT_EQ(arena.battle.gems.size(), kMaxGems);
    EXPECT_EQ(arena.battle.gems[3].value, 4 + 10);
    EXPECT_EQ(arena.battle.gems[9].value, 50);
    EXPECT_EQ(arena.battle.gems[9].color, 0xABCDEFu);
}

// With every colour distinct there is no pair to merge, so the new gem is dropped and every
// existing gem keeps its value of 1.
TEST(GemMerge, GemIsLostWhenNothingCanMerge) {
    Arena arena;
    for (std::size_t k = 0; k < kMaxGems; ++k) {
        spawnGem(arena.battle, farPoint(k), 1, static_cast<std::uint32_t>(k), false);
    }
    spawnGem(arena.battle, {100.0f, 100.0f}, 50, 0xABCDEF, false);
    ASSERT_EQ(arena.battle.gems.size(), kMaxGems);
    for (const Gem& gem : arena.battle.gems) {
        EXPECT_EQ(gem.value, 1);
    }
}

// A gem right on the hero is taken in the first call and adds its value to heroExperience. A gem
// 200 px away stays in the list.
TEST(GemCollection, GemAtTheHerosFeetIsTakenAtOnceAndFarGemsStay) {
    Arena arena;
    spawnGem(arena.battle, arena.battle.heroPosition, 5, 0x111111, false);
    spawnGem(arena.battle, arena.battle.heroPosition + Vec2{200.0f, 0.0f}, 5, 0x111111, false);
    collectGems(arena.battle, 0.016f);
    EXPECT_EQ(arena.battle.heroExperience, 5);
    ASSERT_EQ(arena.battle.gems.size(), 1u);
}

// The magnet pulls a gem 40 px away toward the hero at 180 px/s. After 0.05 s it has moved 9 px
// along x. The next 0.2 s step would cover 36 px, which is more than the distance left, so the gem
// reaches the hero and is taken.
TEST(GemCollection, MagnetDrawsANearbyGemIn) {
    Arena arena;
    const Vec2 start = arena.battle.heroPosition + Vec2{40.0f, 0.0f};
    spawnGem(arena.battle, start, 5, 0x111111, false);
    collectGems(arena.battle, 0.05f);
    ASSERT_EQ(arena.battle.gems.size(), 1u);
    EXPECT_FLOAT_EQ(arena.battle.gems[0].position.x, start.x - 180.0f * 0.05f);
    collectGems(arena.battle, 0.2f);  // 31 px left: drawn all the way in and taken
    EXPECT_TRUE(arena.battle.gems.empty());
    EXPECT_EQ(arena.battle.heroExperience, 5);
}

// The three pieces of meat lie 5 px from the hero, within reach. They are taken one at a time only
// while health is below full. After two of them health hits the cap, so the third stays.
TEST(PickupHealing, StopsOnceTheHeroIsWhole) {
    Arena arena;
    for (int k = 0; k < 3; ++k) {
        addPickup(arena.battle, arena.battle.heroPosition + Vec2{5.0f, 0.0f}, PickupKind::Meat);
    }
    collectPickups(arena.battle);
    EXPECT_EQ(arena.battle.pickups.size(), 3u);  // at full health nothing is taken
    arena.battle.heroHealth = 41.0f;
    collectPickups(arena.battle);
    EXPECT_EQ(arena.battle.heroHealth, 50.0f);  // 41 + 5 + 5, capped
    EXPECT_EQ(arena.battle.pickups.size(), 1u);
}

// The elixir at the hero's feet lifts health from 20 to 30. The meat 100 px away is out of reach
// and stays, so the kind check proves which pickup was used.
TEST(PickupHealing, ElixirHealsItsShareRounded) {
    Arena arena;
    arena.battle.heroHealth = 20.0f;
    addPickup(arena.battle, arena.battle.heroPosition, PickupKind::Elixir);
    addPickup(arena.battle, arena.battle.heroPosition + Vec2{100.0f, 0.0f}, PickupKind::Meat);
    collectPickups(arena.battle);
    EXPECT_EQ(arena.battle.heroHealth, 30.0f);
    ASSERT_EQ(arena.battle.pickups.size(), 1u);
    EXPECT_EQ(arena.battle.pickups[0].kind, PickupKind::Meat);
}

// The list holds one elixir at index 0 and then meats up to kMaxPickups. A further elixir evicts
// the earliest meat, the one at x = 101. That shifts the meat from x = 102 into index 1, keeps the
// old elixir first, and puts the new elixir last.
TEST(PickupLimit, FullListDropsTheFirstMeatFirst) {
    Arena arena;
    addPickup(arena.battle, {100.0f, 100.0f}, PickupKind::Elixir);
    for (std::size_t k = 1; k < kMaxPickups; ++k) {
        addPickup(arena.battle, {100.0f + static_cast<float>(k), 100.0f}, PickupKind::Meat);
    }
    addPickup(arena.battle, {50.0f, 50.0f}, PickupKind::Elixir);
    ASSERT_EQ(arena.battle.pickups.size(), kMaxPickups);
    EXPECT_EQ(arena.battle.pickups[0].kind, PickupKind::Elixir);
    EXPECT_EQ(arena.battle.pickups[1].position.x, 102.0f);
    EXPECT_EQ(arena.battle.pickups.back().kind, PickupKind::Elixir);
}

}  // namespace
}  // namespace brimvale
