/*
 * Checks that battleDigest, a 64-bit summary of a Battle, comes out the same for the same seed and
 * inputs, and changes when any part of the state changes. play drives a battle the way the frame
 * loop does: reset, report the camera view, then step and report again each frame, and finally
 * take the digest. The tests compare digests from separate or reused battles. They also apply
 * single changes to copies of one battle and check that every change moves the digest.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "battle/sim/battle.h"
#include "battle/sim/battle_queries.h"
#include "battle/sim/digest.h"

namespace brimvale {
namespace {

// Each step covers one sixtieth of a second.
constexpr float kStep = 1.0f / 60.0f;

// Plays a battle like the frame loop: a circling hero who dashes now and then, the view reported after
// every step.
std::uint64_t play(Battle& battle, std::uint32_t seed, std::int32_t map, int steps) {
    battle.reset(seed, map);
    battle.heroLevel = 12;  // dash unlocked
    reportCameraView(battle);
    for (int i = 0; i < steps; ++i) {
        const float angle = static_cast<float>(i) * 0.01f;
        // The move direction turns 0.01 rad per step. Dash is held when (i / 30) % 7 is 0, that is
        // for steps 0–29, 210–239 and so on: 30 of every 210 steps.
        battle.step(kStep, {std::cos(angle), std::sin(angle)}, (i / 30) % 7 == 0);
        reportCameraView(battle);
    }
    return battleDigest(battle);
}

// Battle b first plays a different seed and map. Matching digests, hero position and rng therefore
// show that reset wipes all earlier history.
TEST(Determinism, SameSeedAndInputsGiveTheSameDigest) {
    auto a = std::make_unique<Battle>();
    auto b = std::make_unique<Battle>();
    const std::uint64_t first = play(*a, 555, -1, 1200);
    // The second battle has a history of its own before it is reset.
    play(*b, 9, 3, 300);
    EXPECT_EQ(play(*b, 555, -1, 1200), first);
    EXPECT_EQ(a->heroPosition, b->heroPosition);
    EXPECT_EQ(a->rng, b->rng);
}

// One battle is reused for all three seeds, so each run also relies on reset.
TEST(Determinism, DifferentSeedsDiffer) {
    auto battle = std::make_unique<Battle>();
    const std::uint64_t one = play(*battle, 1, 4, 120);
    const std::uint64_t two = play(*battle, 2, 4, 120);
    const std::uint64_t zero = play(*battle, 0, 4, 120);
    EXPECT_NE(one, two);
    EXPECT_NE(zero, one);  // same generator state, but the terrain and colours use the seed itself
}

// The base battle holds at least one element of every collection, so a change to any of them has
// something to act on. Each change is applied to its own copy and compared with the one base
// digest.
TEST(Digest, EveryKindOfStateChangesIt) {
    auto battle = std::make_unique<Battle>();
    battle->reset(31, 8);
    spawnEnemy(*battle, EnemyId::Grunt, battle->heroPosition + Vec2{100.0f, 0.0f}, 1.0f, 1.0f);
    battle->gems.push_back(Gem{{10.0f, 10.0f}, 3, 0xFFFFFF, 0});
    battle->corpses.push_back(Corpse{});
    battle->projectiles.push_back(Projectile{});
    battle->explosions.push_back(Explosion{});
    battle->critters.push_back(Critter{});
    battle->critterCarcasses.push_back(CritterCarcass{});
    battle->pickups.push_back(Pickup{});
    const std::uint64_t base = battleDigest(*battle);
    // Removing a spawn entry and clearing the events are included, so the digest must depend on
    // the lengths of these collections and not only on their values.
    const std::function<void(Battle&)> changes[] = {
        [](Battle& b) { b.heroPosition.x += 0.5f; },
        [](Battle& b) { b.elapsed += 1e-9; },
        [](Battle& b) { b.outcomeClock = 1.0; },
        [](Battle& b) { b.rng ^= 1u; },
        [](Battle& b) { b.outcomeRng ^= 1u; },
        [](Battle& b) { b.dashHeldLastStep = true; },
        [](Battle& b) { b.visitedRegions[77] = true; },
        [](Battle& b) { b.relocationCursor = 3; },
        [](Battle& b) { b.slainDaemon = Enemy{}; },
        [](Battle& b) { b.enemies[0].steer.y = 0.25f; },
        [](Battle& b) { b.enemies[0].bossProgress = 0.5; },
        [](Battle& b) { b.enemies[0].summonerId = 4; },
        [](Battle& b) { b.gems[0].value = 4; },
        [](Battle& b) { b.corpses[0].age = 1.0f; },
        [](Battle& b) { b.projectiles[0].deflected = true; },
        [](Battle& b) { b.explosions[0].age = 0.1f; },
        [](Battle& b) { b.critters[0].timer = 0.1f; },
        [](Battle& b) { b.critterCarcasses[0].facing = 3; },
        [](Battle& b) { b.pickups[0].kind = PickupKind::Elixir; },
        [](Battle& b) { b.scheduledSpawned[0] = 1; },
        [](Battle& b) { b.critterSpots.push_back({1.0f, 1.0f}); },
        [](Battle& b) { b.events.clear(); },
        [](Battle& b) { b.terrain.tiles[500] += 1; },
        [](Battle& b) { b.nav.distance[1000] += 1; },
        [](Battle& b) { b.crowd.maxRadius[1] = 3.0f; },
        [](Battle& b) { b.balance.hero.dash_distance += 1.0f; },
        [](Battle& b) { b.balance.hero.attack_range_rank[7] += 1.0f; },
        [](Battle& b) { b.balance.enemies[3].projectile_speed += 1.0f; },
        [](Battle& b) { b.balance.enemies[0].name_en += "!"; },
        [](Battle& b) { b.balance.waves[14].duration += 1.0f; },
        [](Battle& b) { b.balance.spawns.back().weight += 1; },
        [](Battle& b) { b.balance.spawns.pop_back(); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        // A fresh copy for each change means no earlier change can mask or cause a difference.
        auto copy = std::make_unique<Battle>(*battle);
        changes[i](*copy);
        EXPECT_NE(battleDigest(*copy), base) << "change " << i;
    }
}

}  // namespace
}  // namespace brimvale
