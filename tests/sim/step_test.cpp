/*
 * Tests Battle::step: guards for invalid time and movement, frame capping, timers, and how defeat
 * or victory freezes the battle. freshBattle keeps one static Battle, resets it with seed 2024 on
 * map 6, and reports the camera view. Every test therefore starts from the same state, and a
 * reference from an earlier call points at the same object. Guard tests compare battleDigest
 * against a copy carrying only the expected changes, so any other field that moves makes them
 * fail.
 */
#include <gtest/gtest.h>

#include <limits>

#include "battle/sim/battle.h"
#include "battle/sim/battle_queries.h"
#include "battle/sim/digest.h"

namespace brimvale {
namespace {

// One step at 60 per second.
constexpr float kStep = 1.0f / 60.0f;

Battle& freshBattle() {
    static Battle battle;
    battle.reset(2024, 6);
    reportCameraView(battle);
    return battle;
}

// Runs dt of zero, negative, NaN and infinity in turn. For each, step may only clear events and
// stop the walk, even when given movement and the action flag. The copy shows that exact change,
// and equal digests show nothing else moved.
TEST(StepGuards, InvalidTimeChangesOnlyEventsAndTheWalk) {
    const float invalid[] = {0.0f, -0.25f, std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity()};
    for (const float dt : invalid) {
        Battle& battle = freshBattle();
        battle.heroMoving = true;
        battle.heroWalkPhase = 12.0f;
        Battle expected = battle;
        expected.events.clear();
        expected.heroMoving = false;
        expected.heroWalkPhase = 0.0f;
        battle.step(dt, {1.0f, 0.0f}, true);
        EXPECT_TRUE(battle.events.empty()) << dt;
        EXPECT_FALSE(battle.heroMoving) << dt;
        EXPECT_EQ(battle.heroWalkPhase, 0.0f) << dt;
        EXPECT_EQ(battleDigest(battle), battleDigest(expected)) << dt;
    }
}

// Once the outcome is set, an invalid dt changes nothing: the walk phase stays 3 and the outcome
// clock does not advance.
TEST(StepGuards, InvalidTimeAfterTheOutcomeKeepsTheFrozenState) {
    Battle& battle = freshBattle();
    battle.outcome = Outcome::Defeat;
    battle.heroWalkPhase = 3.0f;
    battle.step(0.0f, {}, false);
    EXPECT_EQ(battle.heroWalkPhase, 3.0f);
    EXPECT_EQ(battle.outcomeClock, 0.0);
}

// A 0.5 s frame counts as 0.1 s, while 0.05 s passes through unchanged. elapsed is a double built
// from float steps, so the expected values widen 0.1f and 0.05f the same way, which keeps the
// equality exact.
TEST(StepGuards, LongFramesAreCappedAtATenthOfASecond) {
    Battle& battle = freshBattle();
    battle.step(0.5f, {}, false);
    EXPECT_EQ(battle.elapsed, static_cast<double>(0.1f));
    battle.step(0.05f, {}, false);
    EXPECT_EQ(battle.elapsed, static_cast<double>(0.1f) + static_cast<double>(0.05f));
}

// A NaN heading stops step before any phase runs: no time passes, the hero does not move, the
// random state is not drawn and no events appear. The walk phase is still reset to 0.
TEST(StepGuards, NonFiniteMovementRunsNoPhase) {
    Battle& battle = freshBattle();
    battle.heroWalkPhase = 7.0f;
    const Vec2 start = battle.heroPosition;
    const std::uint32_t rng = battle.rng;
    battle.step(kStep, {std::numeric_limits<float>::quiet_NaN(), 0.0f}, false);
    EXPECT_EQ(battle.elapsed, 0.0);
    EXPECT_EQ(battle.heroWalkPhase, 0.0f);
    EXPECT_EQ(battle.heroPosition, start);
    EXPECT_EQ(battle.rng, rng);
    EXPECT_TRUE(battle.events.empty());
}

// reset leaves exactly one event, and the first step clears it before adding its own events.
TEST(Step, FirstStepEmptiesTheResetEvent) {
    Battle& battle = freshBattle();
    ASSERT_EQ(battle.events.size(), 1u);
    battle.step(kStep, {}, false);
    for (const BattleEvent& event : battle.events) {
        EXPECT_NE(event.type, BattleEventType::WaveStarted);
    }
}

// Both timers lose 0.05 s. 0.01 would go negative, so it stops at 0, and 1.0 becomes 0.95.
TEST(Step, TimersRunDownButNotBelowZero) {
    Battle& battle = freshBattle();
    battle.invulnerabilityTimer = 0.01f;
    battle.hasteTimer = 1.0f;
    battle.step(0.05f, {}, false);
    EXPECT_EQ(battle.invulnerabilityTimer, 0.0f);
    EXPECT_FLOAT_EQ(battle.hasteTimer, 0.95f);
}

TEST(Outcome, HeroDeathIsDefeatAndStopsTheBattleClock) {
    Battle& battle = freshBattle();
    battle.step(kStep, {}, false);
    battle.heroHealth = 0.0f;
    battle.step(kStep, {1.0f, 0.0f}, false);
    EXPECT_EQ(battle.outcome, Outcome::Defeat);
    EXPECT_EQ(battle.heroHealth, 0.0f);
    const double elapsed = battle.elapsed;
    const Vec2 hero = battle.heroPosition;
    const std::uint32_t rng = battle.rng;
    EXPECT_FALSE(aftermathComplete(battle));
    for (int i = 0; i < 24; ++i) {
        battle.step(0.5f, {1.0f, 0.0f}, true);  // each capped to 0.1
        EXPECT_FALSE(aftermathComplete(battle)) << i;
    }
    battle.step(0.1f, {}, false);
    EXPECT_TRUE(aftermathComplete(battle));
    EXPECT_NEAR(battle.outcomeClock, 2.5, 1e-6);
    EXPECT_EQ(battle.elapsed, elapsed);
    EXPECT_EQ(battle.heroPosition, hero);
    EXPECT_EQ(battle.rng, rng);  // the aftermath draws from its own generator
    EXPECT_EQ(battle.outcome, Outcome::Defeat);
}

// After defeat, one 0.05 s step leaves the main generator untouched, while outcomeRng advances as
// the critter picks a heading. The critter's timer is set above 0, and the corpse and carcass each
// age by 0.05.
TEST(Outcome, AftermathAgesRemainsAndLetsCrittersWanderOnTheirOwnGenerator) {
    Battle& battle = freshBattle();
    battle.heroHealth = 0.0f;
    battle.step(kStep, {}, false);
    ASSERT_EQ(battle.outcome, Outcome::Defeat);
    battle.critters.clear();
    Critter critter;
    critter.position = battle.heroPosition + Vec2{0.0f, 64.0f};
    critter.timer = 0.0f;  // picks a new heading at once
    battle.critters.push_back(critter);
    battle.corpses.push_back(Corpse{EnemyId::Grunt, 0, battle.heroPosition, 4, 1.0f, 0.0f, false});
    battle.critterCarcasses.push_back(CritterCarcass{0, battle.heroPosition, 4, 0.0f});
    const std::uint32_t rng = battle.rng;
    const std::uint32_t outcomeRng = battle.outcomeRng;
    battle.step(0.05f, {}, false);
    EXPECT_EQ(battle.rng, rng);
    EXPECT_NE(battle.outcomeRng, outcomeRng);
    ASSERT_EQ(battle.critters.size(), 1u);
    EXPECT_GT(battle.critters[0].timer, 0.0f);
    ASSERT_EQ(battle.corpses.size(), 1u);
    EXPECT_FLOAT_EQ(battle.corpses[0].age, 0.05f);
    ASSERT_EQ(battle.critterCarcasses.size(), 1u);
    EXPECT_FLOAT_EQ(battle.critterCarcasses[0].age, 0.05f);
}

// The slain daemon is checked at the end of the step. That step ends as a Victory with its outcome
// clock at 0 and outcomeRng seeded from rng. Only the next step adds kStep to the clock.
TEST(Outcome, SlainDaemonIsVictoryAtTheEndOfTheStep) {
    Battle& battle = freshBattle();
    battle.daemonSlain = true;
    battle.step(kStep, {}, false);
    EXPECT_EQ(battle.outcome, Outcome::Victory);
    EXPECT_EQ(battle.outcomeClock, 0.0);
    EXPECT_EQ(battle.outcomeRng, battle.rng);
    battle.step(kStep, {}, false);
    EXPECT_FLOAT_EQ(outcomeClock(battle), kStep);
}

// When the hero's death and the daemon's fall land in the same step, Defeat wins.
TEST(Outcome, DyingInTheSameStepAsTheDaemonLoses) {
    Battle& battle = freshBattle();
    battle.daemonSlain = true;
    battle.heroHealth = 0.0f;
    battle.step(kStep, {}, false);
    EXPECT_EQ(battle.outcome, Outcome::Defeat);
}

// A dash is started at dash_level, and a raider 300 px away is given motion, charge, knockback,
// steering and flash state. On defeat the hero's dash and walk are cleared, and every enemy has
// that state zeroed and faces the hero by dir8. A further step leaves every enemy where it stood.
TEST(Outcome, FreezesTheHeroAndTurnsEveryEnemyToHim) {
    Battle& battle = freshBattle();
    battle.heroLevel = battle.balance.hero.dash_level;
    battle.step(kStep, {1.0f, 0.0f}, true);
    ASSERT_GT(battle.dashTimer, 0.0f);
    Enemy* e = spawnEnemy(battle, EnemyId::Raider, battle.heroPosition + Vec2{-300.0f, 0.0f}, 1.0f, 1.0f);
    ASSERT_NE(e, nullptr);
    e->attackClock = 0.2f;
    e->attackCooldown = 0.5f;
    e->walkPhase = 9.0f;
    e->moving = true;
    e->chargeState = 2;
    e->chargeTimer = 0.3f;
    e->knockbackTimer = 0.1f;
    e->knockback = {3.0f, 0.0f};
    e->steer = {0.2f, 0.1f};
    e->hitFlash = 0.1f;
    e->facing = 0;
    battle.heroHealth = 0.0f;
    battle.step(kStep, {1.0f, 0.0f}, false);
    ASSERT_EQ(battle.outcome, Outcome::Defeat);
    EXPECT_FALSE(battle.heroMoving);
    EXPECT_EQ(battle.heroWalkPhase, 0.0f);
    EXPECT_EQ(battle.dashTimer, 0.0f);
    EXPECT_EQ(battle.dashDirection, (Vec2{0.0f, 0.0f}));
    ASSERT_FALSE(battle.enemies.empty());
    for (const Enemy& enemy : battle.enemies) {
        EXPECT_EQ(enemy.facing, dir8(battle.heroPosition - enemy.position));
        EXPECT_EQ(enemy.attackClock, 0.0f);
        EXPECT_EQ(enemy.attackCooldown, 0.0f);
        EXPECT_EQ(enemy.walkPhase, 0.0f);
        EXPECT_FALSE(enemy.moving);
        EXPECT_EQ(enemy.chargeState, 0);
        EXPECT_EQ(enemy.chargeTimer, 0.0f);
        EXPECT_EQ(enemy.knockbackTimer, 0.0f);
        EXPECT_EQ(enemy.knockback, (Vec2{0.0f, 0.0f}));
        EXPECT_EQ(enemy.steer, (Vec2{0.0f, 0.0f}));
        EXPECT_EQ(enemy.hitFlash, 0.0f);
    }
    const std::vector<Enemy> frozen = battle.enemies;
    battle.step(kStep, {}, false);
    ASSERT_EQ(battle.enemies.size(), frozen.size());
    for (std::size_t i = 0; i < frozen.size(); ++i) {
        EXPECT_EQ(battle.enemies[i].position, frozen[i].position);
    }
}

}  // namespace
}  // namespace brimvale
