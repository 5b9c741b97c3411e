/*
 * Tests missile firing, flight, deflection and explosions through fireProjectile,
 * updateProjectiles, missileDamage and explode on a fresh Arena. Most tests place a shooter at an
 * offset from the hero, fire once, and step the flight with a fixed dt. They then check the
 * projectile list, the hero's health and the counted events. Some tests change balance values such
 * as spread_degrees before firing, since firing reads them. flownInTheOpen repeats the flight's
 * sub-stepping, so predicted positions can be compared exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battle/sim/phases.h"
#include "battle/sim/projectiles.h"
#include "tests/sim/sim_fixture.h"

namespace brimvale {
namespace {

using testing::Arena;

// Returns the angle in radians between the two directions. The clamp keeps rounding from pushing
// the dot product past ±1, where acos would return NaN.
float angleBetween(Vec2 a, Vec2 b) { return std::acos(std::clamp(dot(normalize(a), normalize(b)), -1.0f, 1.0f)); }

// Runs 200 shots for a spread of 0 and then 9 degrees. The widest angle between an axe's velocity
// and the line to the hero must stay within the spread, with 0.0005 rad of slack. For 9 degrees it
// must also pass 80% of the spread (7.2 degrees), which shows the random spread is really used.
// Every shot keeps a speed of 160.
TEST(Firing, SpreadStaysWithinTheTypesDegrees) {
    for (const float spread : {0.0f, 9.0f}) {
        Arena arena;
        arena.battle.balance.enemies[enemyIndex(EnemyId::TrollAxethrower)].spread_degrees = spread;
        const std::size_t t = arena.add(EnemyId::TrollAxethrower, {150.0f, 40.0f});
        float widest = 0.0f;
        for (int k = 0; k < 200; ++k) {
            fireProjectile(arena.battle, arena.enemy(t));
            const Projectile& axe = arena.battle.projectiles.back();
            widest = std::max(widest, angleBetween(axe.velocity, arena.battle.heroPosition - axe.position));
            EXPECT_FLOAT_EQ(length(axe.velocity), 160.0f);
        }
        EXPECT_LE(widest, spread * 3.14159265f / 180.0f + 0.0005f);
        if (spread > 0.0f) {
            EXPECT_GT(widest, spread * 0.8f * 3.14159265f / 180.0f);
        }
    }
}

// resize fills the list to kMaxProjectiles with default projectiles. Once it is full, firing adds
// nothing and emits no launch event.
TEST(Firing, NoShotWhileFiveHundredTwelveMissilesFly) {
    Arena arena;
    const std::size_t t = arena.add(EnemyId::TrollAxethrower, {150.0f, 0.0f});
    arena.battle.projectiles.resize(kMaxProjectiles);
    fireProjectile(arena.battle, arena.enemy(t));
    EXPECT_EQ(arena.battle.projectiles.size(), kMaxProjectiles);
    EXPECT_EQ(arena.countEvents(BattleEventType::ProjectileLaunched), 0);
}

TEST(Firing, EliteTrollThrowsLargerFasterAxesThatTakeAShareOfHealth) {
    Arena arena;
    const std::size_t t = arena.add(EnemyId::TrollAxethrower, {100.0f, 0.0f});
    arena.enemy(t).elite = true;
    arena.enemy(t).scale = 1.4f;
    fireProjectile(arena.battle, arena.enemy(t));
    const Projectile& axe = arena.battle.projectiles.back();
    EXPECT_FLOAT_EQ(length(axe.velocity), 160.0f * 1.5f);
    EXPECT_FLOAT_EQ(axe.radius, 5.5f * 1.4f);
    EXPECT_FLOAT_EQ(missileDamage(arena.battle, axe), 50.0f * 0.2f);
}

// A troll 10 px away fires, and the very first update carries the axe into the hero. It deals 8
// damage (50 → 42) and the axe leaves the list.
TEST(Flight, PointBlankShotHitsInTheStepItWasFired) {
    Arena arena;
    const std::size_t t = arena.add(EnemyId::TrollAxethrower, {10.0f, 0.0f});
    fireProjectile(arena.battle, arena.enemy(t));
    updateProjectiles(arena.battle, 0.016f);
    EXPECT_TRUE(arena.battle.projectiles.empty());
    EXPECT_EQ(arena.battle.heroHealth, 50.0f - 8.0f);
}

// A spear that meets the hero while invulnerable is removed without damage. The timer stays at
// 0.3, so the hit neither restarts it and updateProjectiles does not run it down.
TEST(Flight, SpearDuringInvulnerabilityIsConsumedWithoutHarm) {
    Arena arena;
    const std::size_t s = arena.add(EnemyId::Spearman, {10.0f, 0.0f});
    arena.battle.invulnerabilityTimer = 0.3f;
    fireProjectile(arena.battle, arena.enemy(s));
    updateProjectiles(arena.battle, 0.016f);
    EXPECT_TRUE(arena.battle.projectiles.empty());
    EXPECT_EQ(arena.battle.heroHealth, 50.0f);
    EXPECT_EQ(arena.battle.invulnerabilityTimer, 0.3f);
}

// A catapult and a dragon each fire once from 60 px away. Events are cleared after firing, so only
// flight events are counted. Up to 100 updates of 0.02 s (2 s in all) run until the missile is
// gone. Each shot must leave exactly one explosion and hurt the hero, but only the catapult's
// boulder emits ExplosionStarted.
TEST(Flight, BouldersAnnounceTheirBlastAndFireballsDoNot) {
    for (const EnemyId shooter : {EnemyId::Catapult, EnemyId::Dragon}) {
        Arena arena;
        const std::size_t c = arena.add(shooter, {60.0f, 0.0f});
        fireProjectile(arena.battle, arena.enemy(c));
        arena.battle.events.clear();
        for (int k = 0; k < 100 && !arena.battle.projectiles.empty(); ++k) {
            updateProjectiles(arena.battle, 0.02f);
        }
        EXPECT_TRUE(arena.battle.projectiles.empty());
        EXPECT_EQ(arena.battle.explosions.size(), 1u);
        EXPECT_EQ(arena.countEvents(BattleEventType::ExplosionStarted), shooter == EnemyId::Catapult ? 1 : 0);
        EXPECT_LT(arena.battle.heroHealth, 50.0f);
    }
}

// The axe does not move, so only its lifetime can remove it. After 0.05 s, 0.05 s of its 0.1 s is
// left. After another 0.06 s, 0.11 s in total has passed and the axe is removed.
TEST(Flight, ExpiresAtTheEndOfItsLifetime) {
    Arena arena;
    Projectile axe;
    axe.id = 1;
    axe.kind = ProjectileKind::Axe;
    axe.position = arena.battle.heroPosition + Vec2{100.0f, 0.0f};
    axe.velocity = {0.0f, 0.0f};
    axe.radius = 5.0f;
    axe.damage = 8.0f;
    axe.lifetime = 0.1f;
    arena.battle.projectiles.push_back(axe);
    updateProjectiles(arena.battle, 0.05f);
    EXPECT_EQ(arena.battle.projectiles.size(), 1u);
    updateProjectiles(arena.battle, 0.06f);
    EXPECT_TRUE(arena.battle.projectiles.empty());
}

// Where a missile in the open is after one step: sub-steps of at most 3 px, each adding velocity * dt / count.
Vec2 flownInTheOpen(Vec2 position, Vec2 velocity, float dt) {
    // Sets the sub-step count to ceil(distance / 3), with at least 1. For example, 120 px/s for
    // 0.05 s covers 6 px in 2 sub-steps; -400, 30 px/s for 0.02 s covers about 8.02 px in 3; and
    // zero velocity still takes 1.
    const int count = std::max(static_cast<int>(std::ceil(length(velocity) * dt / 3.0f)), 1);
    for (int s = 0; s < count; ++s) {
        position = position + velocity * dt / static_cast<float>(count);
    }
    return position;
}

// A missile keeps what it derived from its velocity and the step length only while both stay the same.
TEST(Flight, FollowsANewVelocityAndANewStepLength) {
    Arena arena;
    Projectile spear;
    spear.id = 1;
    spear.kind = ProjectileKind::Spear;
    // Starts the spear at (-200, -150) from the hero, far enough that its short path never meets
    // him and it stays in the list for every step.
    spear.position = arena.battle.heroPosition + Vec2{-200.0f, -150.0f};
    spear.velocity = {120.0f, 0.0f};
    spear.radius = 4.0f;
    spear.damage = 8.0f;
    spear.lifetime = 10.0f;
    arena.battle.projectiles.push_back(spear);
    struct Step {
        Vec2 velocity;
        float dt;
    };
    // Each velocity and step length is used twice in a row, so the second step tests reuse of the
    // derived values and each change tests that they are worked out again. Going by
    // flownInTheOpen, the counts are 2, 2, 2 (4.5 px), 1 (1.8 px), 3 and 3.
    const Step steps[] = {{{120.0f, 0.0f}, 0.05f}, {{120.0f, 0.0f}, 0.05f}, {{0.0f, -90.0f}, 0.05f},
                          {{0.0f, -90.0f}, 0.02f}, {{-400.0f, 30.0f}, 0.02f}, {{-400.0f, 30.0f}, 0.02f}};
    Vec2 expected = spear.position;
    for (const Step& step : steps) {
        Projectile& flying = arena.battle.projectiles.at(0);
        flying.velocity = step.velocity;
        expected = flownInTheOpen(expected, step.velocity, step.dt);
        updateProjectiles(arena.battle, step.dt);
        ASSERT_EQ(arena.battle.projectiles.size(), 1u);
        // The check uses exact equality, which holds only if updateProjectiles adds velocity × dt
        // / count the same number of times in the same order.
        EXPECT_EQ(arena.battle.projectiles[0].position, expected) << step.velocity.x << "," << step.velocity.y;
    }
}

// The hero is set to the deflect level and given a swing clock and direction pointing at the
// troll. With no spread, the axe flies straight into the swing. After one update it must be
// deflected, moving in +x, with zero damage.
TEST(Deflection, TurnsTheMissileAlongTheSwingAndItNeverHurtsAgain) {
    Arena arena;
    arena.battle.heroLevel = arena.battle.balance.hero.deflect_level;
    arena.battle.attackClock = 0.2f;
    arena.battle.swingHitTime = 0.15f;
    arena.battle.attackDirection = {1.0f, 0.0f};
    const std::size_t t = arena.add(EnemyId::TrollAxethrower, {40.0f, 0.0f});
    arena.battle.balance.enemies[enemyIndex(EnemyId::TrollAxethrower)].spread_degrees = 0.0f;
    fireProjectile(arena.battle, arena.enemy(t));
    updateProjectiles(arena.battle, 0.02f);
    ASSERT_EQ(arena.battle.projectiles.size(), 1u);
    Projectile& axe = arena.battle.projectiles[0];
    EXPECT_TRUE(axe.deflected);
    EXPECT_GT(axe.velocity.x, 0.0f);
    EXPECT_EQ(axe.damage, 0.0f);
    // Sent straight back through the hero, it passes harmlessly.
    arena.battle.attackClock = 0.0f;
    axe.position = arena.battle.heroPosition + Vec2{20.0f, 0.0f};
    axe.velocity = {-160.0f, 0.0f};
    for (int k = 0; k < 10; ++k) {
        updateProjectiles(arena.battle, 0.02f);
    }
    EXPECT_EQ(arena.battle.heroHealth, 50.0f);
}

// The explosion list is already full, so nothing is added to it. The hero, 40 px from the centre,
// still takes the 12 damage (50 → 38), and ExplosionStarted is still emitted once.
TEST(Explosion, HurtsAcrossItsRadiusButRecordsOnlyWhileRoomRemains) {
    Arena arena;
    arena.battle.explosions.resize(kMaxExplosions);
    explode(arena.battle, arena.battle.heroPosition + Vec2{40.0f, 0.0f}, 34.0f, 12.0f, true, PassMode::Missile);
    EXPECT_EQ(arena.battle.explosions.size(), kMaxExplosions);
    EXPECT_EQ(arena.battle.heroHealth, 38.0f);
    EXPECT_EQ(arena.countEvents(BattleEventType::ExplosionStarted), 1);
}

}  // namespace
}  // namespace brimvale
