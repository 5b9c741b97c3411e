/*
 * Tests enemy behaviour in updateEnemies and resolveDeaths, plus a full Battle::step for how a
 * step ends. The behaviours covered are timed attacks, melee hits, explosions, death drops, the
 * daemon's win and loss, charges and dashes, sidestepping, knockback, recovery and corpse ageing.
 * Each test sets timers on an enemy in a fresh Arena and advances time in chosen steps to hit the
 * thresholds it checks. blockCell edits the terrain, and refreshNavigation then rebuilds the
 * navigation field. Blocking must come before refreshing, because the field is built from the
 * terrain as it stands.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/sim/clearance.h"
#include "battle/sim/enemy_queries.h"
#include "battle/sim/navigation.h"
#include "battle/sim/phases.h"
#include "tests/sim/sim_fixture.h"

namespace brimvale {
namespace {

using testing::Arena;

// Turns a cell into an obstacle block and lets the navigation field see it.
void blockCell(Battle& battle, int cx, int cy) {
    // Marks the cell both not walkable and an obstacle, then rebuilds the clear rings so the data
    // derived from the terrain matches the edit.
    battle.terrain.walkable[static_cast<std::size_t>(cellIndex(cx, cy))] = 0;
    battle.terrain.cellClass[static_cast<std::size_t>(cellIndex(cx, cy))] = CellClass::Obstacle;
    refreshClearRings(battle.terrain);
}

void refreshNavigation(Battle& battle) {
    // The field is cleared first, so updateNav builds it fresh around the hero's current position.
    battle.nav.clear();
    updateNav(battle.nav, battle.terrain, battle.heroPosition);
}

CellCoord cellOf(Vec2 p) {
    // Cells are 32 px wide. floor keeps negative coordinates in the cell below rather than
    // rounding toward zero: x = -1 gives cell -1, not 0.
    return {static_cast<std::int32_t>(std::floor(p.x / 32.0f)), static_cast<std::int32_t>(std::floor(p.y / 32.0f))};
}

// One timing case: the attack clock before the step, the step length, shots already fired and the
// total expected afterwards.
struct BurstCase {
    float clockBefore;
    float dt;
    int shotsBefore;
    int expectedShots;
};

class SpearmanBurst : public ::testing::TestWithParam<BurstCase> {};

// The spearman throws at wind-up 0.27 and again 0.16 later; a long step may release both.
TEST_P(SpearmanBurst, FiresAtWindupAndAfterTheInterval) {
    const BurstCase c = GetParam();
    Arena arena;
    const std::size_t i = arena.add(EnemyId::Spearman, {100.0f, 0.0f});
    arena.enemy(i).attackClock = c.clockBefore;
    arena.enemy(i).attackCooldown = 5.0f;
    arena.enemy(i).shotsFired = c.shotsBefore;
    updateEnemies(arena.battle, c.dt);
    EXPECT_EQ(arena.enemy(i).shotsFired, c.expectedShots);
    // Each new spear adds one projectile and one launch event, so both must equal the shots added
    // in this step.
    EXPECT_EQ(static_cast<int>(arena.battle.projectiles.size()), c.expectedShots - c.shotsBefore);
    EXPECT_EQ(arena.countEvents(BattleEventType::ProjectileLaunched), c.expectedShots - c.shotsBefore);
}

INSTANTIATE_TEST_SUITE_P(Timing, SpearmanBurst,
                         ::testing::Values(BurstCase{0.20f, 0.05f, 0, 0},   // 0.25: still winding up
                                           BurstCase{0.20f, 0.08f, 0, 1},   // 0.28: first spear
                                           BurstCase{0.30f, 0.10f, 1, 1},   // 0.40: second not yet due
                                           BurstCase{0.40f, 0.05f, 1, 2},   // 0.45: second spear
                                           BurstCase{0.34f, 0.10f, 0, 2}));  // 0.44: both in one step

// A grunt 15 px away starts its attack in the first 0.01 s step. The 0.3 s step then passes the
// windup. The hit takes 10 of the hero's 50 health only if he has not moved 60 px away first.
TEST(EnemyMelee, HitsOnlyWhenTheHeroIsStillInRangeAtTheWindup) {
    for (const bool heroLeaves : {false, true}) {
        Arena arena;
        const std::size_t i = arena.add(EnemyId::Grunt, {15.0f, 0.0f});
        updateEnemies(arena.battle, 0.01f);
        ASSERT_GT(arena.enemy(i).attackClock, 0.0f);
        if (heroLeaves) {
            arena.battle.heroPosition.x -= 60.0f;
        }
        updateEnemies(arena.battle, 0.3f);
        EXPECT_EQ(arena.battle.heroHealth, heroLeaves ? 50.0f : 40.0f) << "hero leaves: " << heroLeaves;
    }
}

// updateEnemies neither lets the hit through nor counts down the hero's invulnerability timer:
// after 0.31 s it is still 0.2.
TEST(EnemyMelee, InvulnerableHeroTakesNothingAndKeepsHisTimer) {
    Arena arena;
    arena.add(EnemyId::Grunt, {15.0f, 0.0f});
    arena.battle.invulnerabilityTimer = 0.2f;
    updateEnemies(arena.battle, 0.01f);
    updateEnemies(arena.battle, 0.3f);
    EXPECT_EQ(arena.battle.heroHealth, 50.0f);
    EXPECT_EQ(arena.battle.invulnerabilityTimer, 0.2f);
}

// A sapper 20 px away bursts once its windup passes and does 34 damage. resolveDeaths then removes
// it, and it gives no kill, gem or corpse.
TEST(Sapper, ExplodesWithoutRewardButHurtsTheHero) {
    Arena arena;
    arena.add(EnemyId::GoblinSapper, {20.0f, 0.0f});
    updateEnemies(arena.battle, 0.01f);
    updateEnemies(arena.battle, 0.3f);
    EXPECT_EQ(arena.battle.heroHealth, 50.0f - 34.0f);
    EXPECT_EQ(arena.battle.explosions.size(), 1u);
    EXPECT_EQ(arena.countEvents(BattleEventType::ExplosionStarted), 1);
    resolveDeaths(arena.battle);
    EXPECT_TRUE(arena.battle.enemies.empty());
    EXPECT_EQ(arena.battle.kills, 0);
    EXPECT_TRUE(arena.battle.gems.empty());
    EXPECT_TRUE(arena.battle.corpses.empty());
}

// A catapult's death leaves an explosion of radius 24 that does not hurt the hero 10 px away. It
// still counts as a kill and drops a gem worth 45, but leaves no corpse.
TEST(Catapult, DeathLeavesAHarmlessExplosionAndNoCorpse) {
    Arena arena;
    const std::size_t i = arena.add(EnemyId::Catapult, {10.0f, 0.0f});
    arena.enemy(i).health = 0.0f;
    resolveDeaths(arena.battle);
    EXPECT_TRUE(arena.battle.corpses.empty());
    ASSERT_EQ(arena.battle.explosions.size(), 1u);
    EXPECT_EQ(arena.battle.explosions[0].radius, 24.0f);
    EXPECT_EQ(arena.countEvents(BattleEventType::ExplosionStarted), 1);
    EXPECT_EQ(arena.battle.heroHealth, 50.0f);
    EXPECT_EQ(arena.battle.kills, 1);
    ASSERT_EQ(arena.battle.gems.size(), 1u);
    EXPECT_EQ(arena.battle.gems[0].value, 45);
}

// The gem lands exactly where the grunt died (hero plus 100, 0), and the corpse keeps the grunt's
// kind.
TEST(EnemyDeath, LeavesACorpseAndAGemOfItsColour) {
    Arena arena;
    const std::size_t i = arena.add(EnemyId::Grunt, {100.0f, 0.0f});
    arena.enemy(i).health = 0.0f;
    resolveDeaths(arena.battle);
    ASSERT_EQ(arena.battle.corpses.size(), 1u);
    EXPECT_EQ(arena.battle.corpses[0].kind, EnemyId::Grunt);
    ASSERT_EQ(arena.battle.gems.size(), 1u);
    EXPECT_EQ(arena.battle.gems[0].color, 0x8DDD61u);
    EXPECT_EQ(arena.battle.gems[0].position, (arena.battle.heroPosition + Vec2{100.0f, 0.0f}));
}

TEST(EnemyDeath, EliteDropsAnElixirAndAGoldenGemBesideIt) {
    Arena arena;
    const std::size_t i = arena.add(EnemyId::Grunt, {100.0f, 0.0f});
    arena.enemy(i).elite = true;
    arena.enemy(i).health = 0.0f;
    resolveDeaths(arena.battle);
    ASSERT_EQ(arena.battle.pickups.size(), 1u);
    EXPECT_EQ(arena.battle.pickups[0].kind, PickupKind::Elixir);
    ASSERT_EQ(arena.battle.gems.size(), 1u);
    const Gem& gem = arena.battle.gems[0];
    EXPECT_EQ(gem.color, 0xF4D76Bu);
    EXPECT_EQ(gem.elite, 1u);
    EXPECT_EQ(gem.value, 2);  // 20 % of the 12 needed at level 1, rounded
    // The gem lies 20 px from the elixir, within 0.001 px.
    EXPECT_NEAR(distance(gem.position, arena.battle.pickups[0].position), 20.0f, 0.001f);
}

// daemonId must hold this enemy's id for its death to count as the daemon slain. slainDaemon keeps
// a copy of the dead daemon, and the outcome stays Running until the step finishes.
TEST(Daemon, DeathCountsAsAKillDropsItsGemAndLeavesNoCorpse) {
    Arena arena;
    const std::size_t i = arena.add(EnemyId::Daemon, {100.0f, 0.0f});
    arena.battle.daemonId = arena.enemy(i).id;
    arena.enemy(i).health = 0.0f;
    resolveDeaths(arena.battle);
    EXPECT_TRUE(arena.battle.daemonSlain);
    ASSERT_TRUE(arena.battle.slainDaemon.has_value());
    EXPECT_EQ(arena.battle.slainDaemon->kind, EnemyId::Daemon);
    EXPECT_TRUE(arena.battle.corpses.empty());
    EXPECT_EQ(arena.battle.kills, 1);
    ASSERT_EQ(arena.battle.gems.size(), 1u);
    EXPECT_EQ(arena.battle.gems[0].value, 160);
    EXPECT_EQ(arena.battle.outcome, Outcome::Running);  // victory waits for the end of the step
}

// Only a full step decides the outcome, so here the daemon's death becomes Victory.
TEST(Daemon, SlainDaemonWinsAtTheEndOfTheStep) {
    Arena arena;
    const std::size_t i = arena.add(EnemyId::Daemon, {200.0f, 0.0f});
    arena.battle.daemonId = arena.enemy(i).id;
    arena.enemy(i).health = 0.0f;
    arena.battle.step(0.016f, {0.0f, 0.0f}, false);
    EXPECT_EQ(arena.battle.outcome, Outcome::Victory);
}

// The daemon dies in the same step as the sapper bursts on a hero with 5 health. Health stops at 0
// rather than going negative, and Defeat takes precedence over the slain daemon.
TEST(Daemon, HeroFallingInTheSameStepLoses) {
    Arena arena;
    const std::size_t daemon = arena.add(EnemyId::Daemon, {200.0f, 0.0f});
    arena.battle.daemonId = arena.enemy(daemon).id;
    arena.enemy(daemon).health = 0.0f;
    const std::size_t sapper = arena.add(EnemyId::GoblinSapper, {20.0f, 0.0f});
    arena.enemy(sapper).attackClock = 0.245f;  // bursts within this step
    arena.battle.heroHealth = 5.0f;
    arena.battle.step(0.016f, {0.0f, 0.0f}, false);
    EXPECT_TRUE(arena.battle.daemonSlain);
    EXPECT_EQ(arena.battle.heroHealth, 0.0f);
    EXPECT_EQ(arena.battle.outcome, Outcome::Defeat);
}

// A raider 200 px away enters charge state 1 at 0.45 of its speed. After 0.5 s in all (50 steps of
// 0.01) it is in state 2 at charge_speed_multiplier. After 121 more steps (1.71 s) it is back to
// state 0 at normal speed, with a cooldown that has counted down less than 0.05.
TEST(Charge, WindsUpSlowlyThenRunsFastThenCoolsDown) {
    Arena arena;
    const std::size_t i = arena.add(EnemyId::Raider, {200.0f, 0.0f});
    const EnemyType& raider = enemyType(arena.battle, EnemyId::Raider);
    updateEnemies(arena.battle, 0.01f);
    EXPECT_EQ(arena.enemy(i).chargeState, 1);
    EXPECT_FLOAT_EQ(enemySpeed(arena.battle, arena.enemy(i)), raider.speed * 0.45f);
    for (int s = 0; s < 49; ++s) {
        updateEnemies(arena.battle, 0.01f);
    }
    EXPECT_EQ(arena.enemy(i).chargeState, 2);
    EXPECT_FLOAT_EQ(enemySpeed(arena.battle, arena.enemy(i)), raider.speed * raider.charge_speed_multiplier);
    for (int s = 0; s < 121; ++s) {
        updateEnemies(arena.battle, 0.01f);
    }
    EXPECT_EQ(arena.enemy(i).chargeState, 0);
    EXPECT_GT(arena.enemy(i).chargeCooldown, raider.charge_cooldown - 0.05f);
    EXPECT_FLOAT_EQ(enemySpeed(arena.battle, arena.enemy(i)), raider.speed);
}

// At 30 px the raider is too close, and 230 px below the hero it is off screen, so no charge
// starts in either case.
TEST(Charge, DoesNotStartOffScreenOrTooClose) {
    for (const Vec2 offset : {Vec2{30.0f, 0.0f}, Vec2{0.0f, 230.0f}}) {
        Arena arena;
        const std::size_t i = arena.add(EnemyId::Raider, offset);
        updateEnemies(arena.battle, 0.01f);
        EXPECT_EQ(arena.enemy(i).chargeState, 0) << offset.x << "," << offset.y;
    }
}

// A daemon 150 px to the hero's right winds up in place for about 70 steps of 0.01 s. It then
// flies dash_speed × dash_duration to the left, give or take 4 px. On the way it passes through
// the hero and hits once for 10 of his 50 health, and afterwards its dash and attack cooldowns are
// reset.
TEST(DaemonDash, WindsUpFliesThroughTheHeroOnceAndCoolsDown) {
    Arena arena;
    const std::size_t i = arena.add(EnemyId::Daemon, {150.0f, 0.0f});
    const EnemyType& daemon = enemyType(arena.battle, EnemyId::Daemon);
    updateEnemies(arena.battle, 0.01f);
    EXPECT_EQ(arena.enemy(i).dashState, 1);
    EXPECT_EQ(arena.enemy(i).facing, 6u);
    const Vec2 start = arena.enemy(i).position;
    int windup = 0;
    // The post-increment counts the steps spent winding up. The cap of 200 makes a stuck state
    // fail the test instead of looping forever.
    while (arena.enemy(i).dashState == 1 && windup++ < 200) {
        updateEnemies(arena.battle, 0.01f);
        EXPECT_EQ(arena.enemy(i).position, start);
    }
    EXPECT_NEAR(windup, 70, 1);
    EXPECT_EQ(arena.enemy(i).dashState, 2);
    int steps = 0;
    while (arena.enemy(i).dashState == 2 && steps++ < 200) {
        updateEnemies(arena.battle, 0.01f);
    }
    EXPECT_EQ(arena.enemy(i).dashState, 0);
    EXPECT_NEAR(start.x - arena.enemy(i).position.x, daemon.dash_speed * daemon.dash_duration, 4.0f);
    EXPECT_EQ(arena.battle.heroHealth, 40.0f);  // a fifth of 50, once
    EXPECT_FLOAT_EQ(arena.enemy(i).dashCooldown, daemon.dash_cooldown);
    EXPECT_GE(arena.enemy(i).attackCooldown, daemon.cooldown - 0.01f);
}

// Two trolls with one attack done and one axe thrown finish their attack in this 0.02 s step. That
// raises attacksDone to 2 and starts a 1.1 s sidestep.
TEST(Reposition, AlternatesSidesByAttackCountAndId) {
    Arena arena;
    const std::size_t a = arena.add(EnemyId::TrollAxethrower, {150.0f, 0.0f});
    const std::size_t b = arena.add(EnemyId::TrollAxethrower, {-150.0f, 0.0f});
    for (const std::size_t i : {a, b}) {
        arena.enemy(i).attacksDone = 1;
        arena.enemy(i).attackClock = 0.59f;
        arena.enemy(i).shotsFired = 1;
        arena.enemy(i).attackCooldown = 5.0f;
    }
    updateEnemies(arena.battle, 0.02f);
    for (const std::size_t i : {a, b}) {
        const Enemy& troll = arena.enemy(i);
        ASSERT_EQ(troll.attacksDone, 2);
        EXPECT_FLOAT_EQ(troll.repositionTimer, 1.1f);
        const Vec2 u = normalize(arena.battle.heroPosition - troll.position);
        const Vec2 left{-u.y, u.x};
        // The side is chosen from (attacksDone / 2 + id) % 2. For example, with attacksDone 2 and
        // id 3 the value is 4, which is even, so the troll steps to the left of its line to the
        // hero. The step also leans toward the hero (dot > 0.1).
        const float expectedSide = ((2 / 2) + troll.id) % 2 == 0 ? 1.0f : -1.0f;
        EXPECT_GT(dot(troll.repositionDirection, left) * expectedSide, 0.9f);
        EXPECT_GT(dot(troll.repositionDirection, u), 0.1f);
    }
    // Consecutive ids take opposite sides relative to their own line to the hero.
    EXPECT_NE(arena.enemy(a).id % 2, arena.enemy(b).id % 2);
}

// A warlock with a long cooldown stands still on screen, so only the knockback moves it.
TEST(Knockback, CoversTheWholeDisplacementFastestAtTheStart) {
    Arena arena;
    const float duration = arena.battle.balance.hero.knockback_duration;
    const std::size_t i = arena.add(EnemyId::Warlock, {100.0f, 0.0f});
    arena.enemy(i).attackCooldown = 100.0f;
    arena.enemy(i).knockback = {40.0f, 0.0f};
    arena.enemy(i).knockbackTimer = duration;
    const float startX = arena.enemy(i).position.x;
    updateEnemies(arena.battle, duration * 0.5f);
    EXPECT_NEAR(arena.enemy(i).position.x - startX, 30.0f, 0.01f);  // 40 x (1 - 1/4)
    updateEnemies(arena.battle, duration);
    EXPECT_NEAR(arena.enemy(i).position.x - startX, 40.0f, 0.01f);
    EXPECT_EQ(arena.enemy(i).knockbackTimer, 0.0f);
    EXPECT_EQ(arena.enemy(i).position.y, arena.battle.heroPosition.y);
}

// The 0.1 s step carries the attack clock past its end. The clock resets to 0 and recovery is set
// to boss_melee_recovery_duration.
TEST(Daemon, RecoveryAfterAMeleeAttackOnlyLetsTimePass) {
    Arena arena;
    const HeroTuning& hero = arena.battle.balance.hero;
    const std::size_t i = arena.add(EnemyId::Daemon, {20.0f, 0.0f});
    arena.enemy(i).attackClock = 0.55f;
    arena.enemy(i).attackCooldown = 0.5f;
    updateEnemies(arena.battle, 0.1f);  // the attack ends
    ASSERT_EQ(arena.enemy(i).attackClock, 0.0f);
    EXPECT_FLOAT_EQ(arena.enemy(i).recovery, hero.boss_melee_recovery_duration);
    // Away from the hero it would dash or walk; recovering it does neither.
    arena.enemy(i).position = arena.battle.heroPosition + Vec2{150.0f, 0.0f};
    arena.enemy(i).dashCooldown = 1.0f;
    arena.enemy(i).steer = {0.3f, 0.0f};
    const float recovery = arena.enemy(i).recovery;
    updateEnemies(arena.battle, 0.05f);
    const Enemy& daemon = arena.enemy(i);
    EXPECT_EQ(daemon.position, (arena.battle.heroPosition + Vec2{150.0f, 0.0f}));
    EXPECT_EQ(daemon.dashState, 0);
    EXPECT_FALSE(daemon.moving);
    EXPECT_EQ(daemon.steer, (Vec2{0.0f, 0.0f}));
    // Recovery keeps the daemon still and clears its steer, yet every timer keeps running:
    // recovery and dashCooldown each lose 0.05, and attackCooldown falls from 0.5 to 0.35.
    EXPECT_FLOAT_EQ(daemon.recovery, std::max(recovery - 0.05f, 0.0f));
    EXPECT_FLOAT_EQ(daemon.dashCooldown, 0.95f);
    EXPECT_FLOAT_EQ(daemon.attackCooldown, std::max(0.5f - 0.1f - 0.05f, 0.0f));
}

// A troll is centred in its cell and sidesteps downward at 56 px/s. With a wall in the row below,
// it turns to (0, -1) and moves 5.6 px up instead, facing the other way. Either way the timer goes
// from 1.1 to 1.0.
TEST(Reposition, SidestepsAtWalkingSpeedAndTurnsBackFromAWall) {
    for (const bool wall : {false, true}) {
        Arena arena;
        const std::size_t i = arena.add(EnemyId::TrollAxethrower, {150.0f, 0.0f});
        const CellCoord cell = cellOf(arena.enemy(i).position);
        arena.enemy(i).position = cellCentre(cell.x, cell.y);
        if (wall) {
            for (int dx = -1; dx <= 1; ++dx) {
                blockCell(arena.battle, cell.x + dx, cell.y + 1);
            }
        }
        // A troll of radius 8 in the middle of its cell sits 8 px from the cell below.
        arena.enemy(i).position.y += 8.0f - 0.00001f;
        const Vec2 start = arena.enemy(i).position;
        arena.enemy(i).repositionTimer = 1.1f;
        arena.enemy(i).repositionDirection = {0.0f, 1.0f};
        arena.enemy(i).attackCooldown = 5.0f;
        updateEnemies(arena.battle, 0.1f);
        const Enemy& troll = arena.enemy(i);
        const float expectedY = wall ? -5.6f : 5.6f;  // 56 px/s for 0.1 s
        EXPECT_NEAR(troll.position.y - start.y, expectedY, 0.01f) << "wall " << wall;
        EXPECT_NEAR(troll.position.x, start.x, 0.001f);
        EXPECT_EQ(troll.repositionDirection, (Vec2{0.0f, wall ? -1.0f : 1.0f}));
        EXPECT_EQ(troll.facing, wall ? 0u : 4u);
        EXPECT_TRUE(troll.moving);
        EXPECT_FLOAT_EQ(troll.repositionTimer, 1.0f);
    }
}

// At 350 px the hero is beyond the troll's 230 px range. The sidestep is cancelled (timer 0) and
// the troll walks toward the hero, so its x decreases.
TEST(Reposition, EndsWhenTheHeroLeavesRange) {
    Arena arena;
    const std::size_t i = arena.add(EnemyId::TrollAxethrower, {150.0f, 0.0f});
    arena.enemy(i).repositionTimer = 1.1f;
    arena.enemy(i).repositionDirection = {0.0f, 1.0f};
    arena.enemy(i).attackCooldown = 5.0f;
    arena.enemy(i).position.x += 200.0f;  // 350 px: beyond its 230 range
    const Vec2 start = arena.enemy(i).position;
    updateEnemies(arena.battle, 0.1f);
    EXPECT_EQ(arena.enemy(i).repositionTimer, 0.0f);
    EXPECT_LT(arena.enemy(i).position.x, start.x);  // walking towards the hero instead
}

struct CorpseCase {
    EnemyId kind;
    float lifetime;
};

class CorpseLifetime : public ::testing::TestWithParam<CorpseCase> {};

// A corpse is still there 0.01 s before its kind's lifetime and is gone once the lifetime is
// reached.
TEST_P(CorpseLifetime, LastsItsKindsTime) {
    const CorpseCase c = GetParam();
    Arena arena;
    arena.battle.corpses.push_back(Corpse{c.kind, 0, arena.battle.heroPosition, 4, 1.0f, 0.0f, false});
    ageCorpses(arena.battle, c.lifetime - 0.01f);
    EXPECT_EQ(arena.battle.corpses.size(), 1u);
    ageCorpses(arena.battle, 0.01f);
    EXPECT_TRUE(arena.battle.corpses.empty());
}

// Sapper, dragon and fire elemental corpses last 0.525 s, the daemon's 1 s, and grunt and skeleton
// corpses 10 s.
INSTANTIATE_TEST_SUITE_P(Kinds, CorpseLifetime,
                         ::testing::Values(CorpseCase{EnemyId::GoblinSapper, 0.525f}, CorpseCase{EnemyId::Dragon, 0.525f},
                                           CorpseCase{EnemyId::FireElemental, 0.525f},
                                           CorpseCase{EnemyId::Daemon, 1.0f}, CorpseCase{EnemyId::Grunt, 10.0f},
                                           CorpseCase{EnemyId::Skeleton, 10.0f}));

// A dragon dies in the centre of a blocked 3×3 square. The nearest open cell centres are 64 px
// away in four directions. The scan reaches the one two rows up first, so the gem goes there.
TEST(EnemyDeath, OnBlockedGroundDropsOnTheNearestOpenCellFirstInScanOrder) {
    Arena arena;
    const std::size_t i = arena.add(EnemyId::Dragon, {200.0f, 0.0f});
    const CellCoord cell = cellOf(arena.enemy(i).position);
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            blockCell(arena.battle, cell.x + dx, cell.y + dy);
        }
    }
    refreshNavigation(arena.battle);
    arena.enemy(i).position = cellCentre(cell.x, cell.y);
    arena.enemy(i).health = 0.0f;
    resolveDeaths(arena.battle);
    ASSERT_EQ(arena.battle.gems.size(), 1u);
    // Four open cell centres lie 64 px away; the row above comes first.
    EXPECT_EQ(arena.battle.gems[0].position, cellCentre(cell.x, cell.y - 2));
}

}  // namespace
}  // namespace brimvale
