/*
 * Tests the hero's step functions one at a time on a shared Battle: walking, dashing, aiming and
 * landing strikes, the automatic attack, and taking damage and experience. The fixture resets the
 * battle with the same arguments before each test so that the start cell and tuning repeat.
 * Helpers place enemies and critters at offsets from that start and scan the event list the
 * functions append to. Expected numbers come from the start rank's tuning; for example, 8.8 px in
 * 0.1 s means 88 px/s. The facing checks show eight directions numbered clockwise with y pointing
 * down: 0 is -y, 2 is +x, 4 is +y and 6 is -x.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/sim/battle.h"
#include "battle/sim/battle_queries.h"
#include "battle/sim/clearance.h"
#include "battle/sim/phases.h"

namespace brimvale {
namespace {

// One 60 Hz frame; every test that counts steps, such as dash length or swing length, is measured
// in these.
constexpr float kStep = 1.0f / 60.0f;

// A battle whose hero stands at the centre of his start cell, in the clear zone around it.
class HeroTest : public ::testing::Test {
protected:
    // Events are cleared after the reset so counts see only what the test itself causes, and start
    // is read after the reset because reset places the hero.
    void SetUp() override {
        battle.reset(77, 2);
        battle.events.clear();
        start = battle.heroPosition;
    }

    // Places the enemy relative to the hero's start, so an offset of {40, 0} means 40 px to his
    // right.
    Enemy& addEnemy(EnemyId kind, Vec2 offset) {
        Enemy* e = spawnEnemy(battle, kind, start + offset, 1.0f, 1.0f);
        EXPECT_NE(e, nullptr);
        return *e;
    }

    // Each critter takes the next id from the battle's counter, so critters added in one test have
    // distinct ids.
    Critter& addCritter(Vec2 offset) {
        Critter critter;
        critter.id = battle.nextCritterId++;
        critter.position = start + offset;
        battle.critters.push_back(critter);
        return battle.critters.back();
    }

    // Counts every event of the type since the last clear, not only since the last call.
    std::int32_t countEvents(BattleEventType type) const {
        std::int32_t n = 0;
        for (const BattleEvent& event : battle.events) {
            n += event.type == type ? 1 : 0;
        }
        return n;
    }

    // Returns the first matching event, or nullptr when there is none.
    const BattleEvent* findEvent(BattleEventType type) const {
        for (const BattleEvent& event : battle.events) {
            if (event.type == type) {
                return &event;
            }
        }
        return nullptr;
    }

    // Runs the attack phase alone until the current swing's hit has landed.
    void attackUntilHit() {
        // The loop stops as soon as any Hit event exists, so a Hit left over from an earlier swing
        // ends it at once; the 120-step bound (two seconds) stops a swing that never lands from
        // looping forever.
        for (int i = 0; i < 120 && countEvents(BattleEventType::Hit) == 0; ++i) {
            heroAttack(battle, kStep);
        }
    }

    // A single instance shared by every test; only SetUp's reset keeps tests apart, so any field
    // that reset leaves alone carries over from test to test.
    static Battle battle;
    Vec2 start;
};

Battle HeroTest::battle;

// ---- Movement -----------------------------------------------------------------------------------

TEST_F(HeroTest, WalksAtTheRankSpeedAndFacesTheInput) {
    // 0.1 s of full +x input moves 8.8 px, and the walk phase and walked distance each grow by the
    // same step length.
    moveHero(battle, 0.1f, {1.0f, 0.0f}, false);
    EXPECT_NEAR(battle.heroPosition.x - start.x, 8.8f, 1e-4f);
    EXPECT_EQ(battle.heroPosition.y, start.y);
    EXPECT_TRUE(battle.heroMoving);
    EXPECT_EQ(battle.heroFacing, 2u);
    EXPECT_NEAR(battle.heroWalkPhase, 8.8f, 1e-4f);
    EXPECT_NEAR(battle.heroDistanceWalked, 8.8f, 1e-4f);
    EXPECT_EQ(battle.lastMoveDirection, (Vec2{1.0f, 0.0f}));
}

TEST_F(HeroTest, WalkStepIsSpeedTimesInputThenTimesTheTimeStep) {
    // An input whose step rounds differently when the speed is first multiplied by the time step.
    const float input = 0x1.ffbf46p-1f;
    // The expected value multiplies speed by input first and then by the step; the ASSERT_NE
    // checks that the other grouping would give a different float, so the test can tell the two
    // apart.
    const float speed = heroSpeed(battle);
    const float expected = start.x + (speed * input) * kStep;
    ASSERT_NE(expected, start.x + input * (speed * kStep)) << "the case no longer tells the groupings apart";
    moveHero(battle, kStep, {input, 0.0f}, false);
    EXPECT_EQ(battle.heroPosition.x, expected);
    EXPECT_EQ(battle.heroPosition.y, start.y);
}

TEST_F(HeroTest, DiagonalAndOversizedInputIsLimitedToUnitLength) {
    // Input {5, -5} is scaled down to unit length, so the hero still travels 8.8 px, and facing 1
    // is the up-right diagonal.
    moveHero(battle, 0.1f, {5.0f, -5.0f}, false);
    EXPECT_NEAR(distance(battle.heroPosition, start), 8.8f, 1e-3f);
    EXPECT_EQ(battle.heroFacing, 1u);
}

TEST_F(HeroTest, HasteSpeedsHimUp) {
    // Any positive haste timer multiplies walking speed by 1.38.
    battle.hasteTimer = 1.0f;
    moveHero(battle, 0.1f, {0.0f, -1.0f}, false);
    EXPECT_NEAR(start.y - battle.heroPosition.y, 8.8f * 1.38f, 1e-3f);
}

TEST_F(HeroTest, TinyInputIsNoMovementAndKeepsTheLastDirection) {
    moveHero(battle, 0.1f, {-1.0f, 0.0f}, false);
    // An input of length 0.0005 counts as no input: the walk phase resets to 0, while the last
    // direction and facing stay at -x from the previous step.
    moveHero(battle, 0.1f, {0.0005f, 0.0f}, false);
    EXPECT_FALSE(battle.heroMoving);
    EXPECT_EQ(battle.heroWalkPhase, 0.0f);
    EXPECT_EQ(battle.lastMoveDirection, (Vec2{-1.0f, 0.0f}));
    EXPECT_EQ(battle.heroFacing, 6u);
}

TEST_F(HeroTest, SwingKeepsTheFacingWhileWalking) {
    // A positive attack clock means a swing is under way; while it lasts, walking does not turn
    // the hero away from his swing.
    battle.attackClock = 0.1f;
    battle.heroFacing = 0;
    moveHero(battle, 0.1f, {1.0f, 0.0f}, false);
    EXPECT_EQ(battle.heroFacing, 0u);
}

// ---- Dash ---------------------------------------------------------------------------------------

TEST_F(HeroTest, DashNeedsItsLevel) {
    // One level short of dash_level, the press does nothing: no timer and no movement.
    battle.heroLevel = battle.balance.hero.dash_level - 1;
    moveHero(battle, kStep, {}, true);
    EXPECT_EQ(battle.dashTimer, 0.0f);
    EXPECT_EQ(battle.heroPosition, start);
}

TEST_F(HeroTest, DashWithoutInputGoesDownExactlyItsDistance) {
    const HeroTuning& hero = battle.balance.hero;
    battle.heroLevel = hero.dash_level;
    // There is no input and no earlier walk, so the dash goes along +y (facing 4).
    moveHero(battle, kStep, {}, true);
    EXPECT_GT(battle.heroPosition.y, start.y);  // moves in the step it is triggered
    const float firstStep = battle.heroPosition.y - start.y;
    for (int i = 0; i < 40; ++i) {
        moveHero(battle, kStep, {}, false);
    }
    EXPECT_EQ(battle.dashTimer, 0.0f);
    EXPECT_NEAR(battle.heroPosition.y - start.y, hero.dash_distance, 1e-3f);
    EXPECT_EQ(battle.heroPosition.x, start.x);
    EXPECT_EQ(battle.heroFacing, 4u);
    // Eased in: the first step covers far less than an even share.
    EXPECT_LT(firstStep, hero.dash_distance * kStep / hero.dash_duration * 0.5f);
    // There are 41 calls in all but the cooldown is only 40 steps lower, so the triggering step
    // does not count its own cooldown down.
    EXPECT_NEAR(battle.dashCooldown, hero.dash_cooldown - 40 * kStep, 1e-4f);
}

TEST_F(HeroTest, DashAddsToWalkingAlongTheLastDirection) {
    const HeroTuning& hero = battle.balance.hero;
    battle.heroLevel = hero.dash_level;
    const float speed = heroSpeed(battle);
    // Every step holds both left input and dash; only the first press starts a dash, and the dash
    // distance adds to 18 steps of ordinary walking.
    moveHero(battle, kStep, {-1.0f, 0.0f}, true);
    for (int i = 0; i < 17; ++i) {
        moveHero(battle, kStep, {-1.0f, 0.0f}, true);
    }
    EXPECT_EQ(battle.dashTimer, 0.0f);
    // The dash must also have finished within these 18 steps, since dashTimer is checked as 0.
    EXPECT_NEAR(start.x - battle.heroPosition.x, hero.dash_distance + speed * 18 * kStep, 1e-2f);
}

TEST_F(HeroTest, DashWithoutInputFollowsTheLastWalkAndTurnsTheHero) {
    battle.heroLevel = battle.balance.hero.dash_level;
    moveHero(battle, kStep, {-1.0f, 0.0f}, false);
    // Facing is set away from the walk so the check below shows the dash turning him back toward
    // the last direction.
    battle.heroFacing = 0;
    const Vec2 before = battle.heroPosition;
    moveHero(battle, kStep, {}, true);
    EXPECT_EQ(battle.dashDirection, (Vec2{-1.0f, 0.0f}));
    EXPECT_EQ(battle.heroFacing, 6u);
    EXPECT_LT(battle.heroPosition.x, before.x);
}

TEST_F(HeroTest, WalkPhaseWrapsEveryThirtyTwoPixels) {
    for (int i = 0; i < 5; ++i) {
        // Five steps make 44 px in total; the phase wraps at 32, leaving 12, while the walked
        // distance keeps the full 44.
        moveHero(battle, 0.1f, {0.0f, 1.0f}, false);  // 8.8 px each
    }
    EXPECT_NEAR(battle.heroWalkPhase, 44.0f - 32.0f, 1e-3f);
    EXPECT_NEAR(battle.heroDistanceWalked, 44.0f, 1e-3f);
}

TEST_F(HeroTest, HoldingDoesNotRedash) {
    const HeroTuning& hero = battle.balance.hero;
    battle.heroLevel = hero.dash_level;
    int dashes = 0;
    // The dash is held for the whole cooldown plus 2 s; it starts only once, because the dash
    // starts on a fresh press, not on a held button.
    const int steps = static_cast<int>((hero.dash_cooldown + 2.0f) / kStep);
    for (int i = 0; i < steps; ++i) {
        const float before = battle.dashTimer;
        moveHero(battle, kStep, {}, true);
        dashes += battle.dashTimer > before ? 1 : 0;
    }
    EXPECT_EQ(dashes, 1);
    // Releasing for one step and pressing again starts a new dash, since the cooldown has run out
    // by then.
    moveHero(battle, kStep, {}, false);
    moveHero(battle, kStep, {}, true);
    EXPECT_GT(battle.dashTimer, 0.0f);
}

TEST_F(HeroTest, PressDuringADashOrCooldownIsIgnored) {
    const HeroTuning& hero = battle.balance.hero;
    battle.heroLevel = hero.dash_level;
    moveHero(battle, kStep, {}, true);
    moveHero(battle, kStep, {}, false);
    const float timer = battle.dashTimer;
    // Mid-dash, the press only lets the timer tick down one step; the cooldown has dropped two
    // steps over three calls, again skipping the triggering step.
    moveHero(battle, kStep, {}, true);  // a fresh press while dashing
    EXPECT_NEAR(battle.dashTimer, timer - kStep, 1e-6f);
    EXPECT_NEAR(battle.dashCooldown, hero.dash_cooldown - 2 * kStep, 1e-5f);
    for (int i = 0; i < 30; ++i) {
        // Alternating presses over 30 steps start nothing new, because the cooldown is still
        // running after the dash ends.
        moveHero(battle, kStep, {}, (i % 2) == 0);
    }
    EXPECT_EQ(battle.dashTimer, 0.0f);
    EXPECT_GT(battle.dashCooldown, 0.0f);
}

// ---- Strikes ------------------------------------------------------------------------------------

TEST_F(HeroTest, StrikeReachesTheNearestPointOfTheHitCircle) {
    Enemy& e = addEnemy(EnemyId::Peon, {40.0f, 0.0f});  // radius 8, reach 35.5
    StrikeAim aim;
    // With radius 8 at 40 px, the nearest point of the circle is 32 px away, inside the 35.5
    // reach.
    ASSERT_TRUE(strikePoint(battle, e, aim));
    EXPECT_NEAR(aim.point.x, start.x + 32.0f, 1e-3f);
    EXPECT_NEAR(aim.point.y, start.y, 1e-3f);
    EXPECT_NEAR(aim.distance, 32.0f, 1e-3f);
    // 43.6 - 8 = 35.6 is just beyond the reach, and 43.4 - 8 = 35.4 is just inside.
    e.position = start + Vec2{43.6f, 0.0f};
    EXPECT_FALSE(strikePoint(battle, e, aim));
    e.position = start + Vec2{43.4f, 0.0f};
    EXPECT_TRUE(strikePoint(battle, e, aim));
    // A dead enemy cannot be aimed at, even within reach.
    e.health = 0.0f;
    EXPECT_FALSE(strikePoint(battle, e, aim));
}

TEST_F(HeroTest, StrikeUsesTheHitRadiusWhenSet) {
    Enemy& e = addEnemy(EnemyId::Daemon, {60.0f, 0.0f});  // hit radius 32
    StrikeAim aim;
    ASSERT_TRUE(strikePoint(battle, e, aim));
    // With the hit radius of 32 at 60 px, the nearest point is 28 px away.
    EXPECT_NEAR(aim.distance, 28.0f, 1e-3f);
}

TEST_F(HeroTest, BlockedStrikeTriesTheRestOfTheHitCircle) {
    battle.heroLevel = 35;  // reach 56
    const int cx = static_cast<int>(start.x) / kCellSize;
    const int cy = static_cast<int>(start.y) / kCellSize;
    // Blocks the cell to the right of the hero's cell; refreshClearRings must follow any edit to
    // cellClass so clearance queries see the change.
    battle.terrain.cellClass[static_cast<std::size_t>(cellIndex(cx + 1, cy))] = CellClass::Obstacle;
    refreshClearRings(battle.terrain);
    Enemy& e = addEnemy(EnemyId::Daemon, {50.0f, 40.0f});
    const Vec2 nearest = e.position + normalize(start - e.position) * e.hitRadius;
    // The direct line to the nearest point is blocked for a 2 px wide missile path, so strikePoint
    // has to look elsewhere on the circle.
    ASSERT_FALSE(isSegmentClear(battle.terrain, start, nearest, 2.0f, PassMode::Missile));
    StrikeAim aim;
    ASSERT_TRUE(strikePoint(battle, e, aim));
    EXPECT_NEAR(distance(aim.point, e.position), e.hitRadius, 1e-3f);
    EXPECT_LE(aim.distance, attackRange(battle));
    // The point found lies on the circle and within reach, but farther away than the blocked
    // nearest point.
    EXPECT_GT(aim.distance, distance(start, nearest));
    EXPECT_TRUE(isSegmentClear(battle.terrain, start, aim.point, 2.0f, PassMode::Missile));
    // Completely walled in: no point of the circle can be reached.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx != 0 || dy != 0) {
                battle.terrain.cellClass[static_cast<std::size_t>(cellIndex(cx + dx, cy + dy))] = CellClass::Obstacle;
            }
        }
    }
    refreshClearRings(battle.terrain);
    // With all eight neighbour cells blocked, no point of the circle can be reached, so no aim is
    // found.
    EXPECT_FALSE(strikePoint(battle, e, aim));
}

TEST_F(HeroTest, PlainEnemyLosesRoundedDamage) {
    Enemy& e = addEnemy(EnemyId::Ogre, {});
    // The ogre starts at 110 health; 20.4 rounds to 20, and 500 stops the health at 0 rather than
    // going negative.
    applyStrike(battle, e, 20.4f);
    EXPECT_EQ(e.health, 90.0f);
    EXPECT_EQ(e.hitFlash, 0.18f);
    applyStrike(battle, e, 500.0f);
    EXPECT_EQ(e.health, 0.0f);
}

TEST_F(HeroTest, NoStrikeOnTheDeadOrWithoutDamage) {
    Enemy& e = addEnemy(EnemyId::Ogre, {});
    applyStrike(battle, e, 0.0f);
    EXPECT_EQ(e.health, 110.0f);
    EXPECT_EQ(e.hitFlash, 0.0f);
    // Damage of zero neither hurts nor flashes, while 0.4 rounds to no damage but still counts as
    // a strike and flashes.
    applyStrike(battle, e, 0.4f);  // rounds to nothing, yet flashes
    EXPECT_EQ(e.health, 110.0f);
    EXPECT_EQ(e.hitFlash, 0.18f);
    e.health = 0.0f;
    e.hitFlash = 0.0f;
    applyStrike(battle, e, 50.0f);
    EXPECT_EQ(e.hitFlash, 0.0f);
}

TEST_F(HeroTest, SkeletonDiesOnTheSecondStrikeWhateverTheDamage) {
    Enemy& e = addEnemy(EnemyId::Skeleton, {});
    // The skeleton takes exactly two strikes: the first halves its maximum health and the second
    // kills it, whatever the damage.
    applyStrike(battle, e, 1.0f);
    EXPECT_EQ(e.hitsLeft, 1);
    EXPECT_EQ(e.health, e.maxHealth / 2.0f);
    applyStrike(battle, e, 1.0f);
    EXPECT_EQ(e.hitsLeft, 0);
    EXPECT_EQ(e.health, 0.0f);
}

TEST_F(HeroTest, DaemonLosesAFortiethPerStrikeAtTheReferenceLevel) {
    battle.heroLevel = 35;
    Enemy& e = addEnemy(EnemyId::Daemon, {});
    applyStrike(battle, e, 1.0f);
    EXPECT_EQ(e.hitsLeft, 39);
    // After one of 40 strikes, health is maxHealth * 39 / 40, which is 2437.5 here.
    EXPECT_EQ(e.health, 2438.0f);  // 2437.5 rounds away from zero
    EXPECT_DOUBLE_EQ(e.bossProgress, 1.0 / 40.0);
    int strikes = 1;
    while (e.health > 0.0f && strikes < 1000) {
        applyStrike(battle, e, 1.0f);
        ++strikes;
        if (e.health > 0.0f) {
            // While the daemon is alive its health never rounds down to 0 early; it always keeps
            // at least 1 health and 1 hit left.
            EXPECT_GE(e.health, 1.0f);
            EXPECT_GE(e.hitsLeft, 1);
        }
    }
    EXPECT_EQ(strikes, 40);
    EXPECT_EQ(e.hitsLeft, 0);
}

TEST_F(HeroTest, DaemonNeedsMoreStrikesFromALowerLevelHero) {
    // The strike count depends only on the hero's level: damage 1000 makes no difference, and
    // levels above 35 still need 40 strikes.
    const std::pair<std::int32_t, int> table[] = {{25, 140}, {34, 50}, {40, 40}, {1, 380}};
    for (const auto& [level, expected] : table) {
        // The enemy list is cleared each round so the new daemon is the only one and the returned
        // reference is fresh.
        battle.enemies.clear();
        battle.heroLevel = level;
        Enemy& e = addEnemy(EnemyId::Daemon, {});
        int strikes = 0;
        while (e.health > 0.0f && strikes < 1000) {
            applyStrike(battle, e, 1000.0f);
            ++strikes;
        }
        EXPECT_EQ(strikes, expected) << level;
    }
}

// ---- The automatic attack -------------------------------------------------------------------------

TEST_F(HeroTest, SwingStartsOnTheNearestEnemyInReach) {
    // An ogre centred 30 px away is 19 px from its edge, which puts its radius at 11.
    addEnemy(EnemyId::Ogre, {-30.0f, 0.0f});  // 19 px to its edge
    addEnemy(EnemyId::Ogre, {0.0f, 40.0f});   // 29 px to its edge
    heroAttack(battle, kStep);
    EXPECT_EQ(countEvents(BattleEventType::Swing), 1);
    EXPECT_EQ(battle.attackDirection, (Vec2{-1.0f, 0.0f}));
    EXPECT_EQ(battle.heroFacing, 6u);
    // The 0.32 s swing and 0.15 s hit time are both scaled by this rank's 0.7 s recovery over
    // 0.55.
    EXPECT_FLOAT_EQ(battle.swingDuration, 0.7f * 0.32f / 0.55f);
    EXPECT_FLOAT_EQ(battle.swingHitTime, 0.7f * 0.15f / 0.55f);
    EXPECT_FLOAT_EQ(battle.attackRecovery, 0.7f);
    EXPECT_GT(battle.attackClock, 0.0f);
}

TEST_F(HeroTest, SwingFromInsideAHitCircleFacesTheEnemy) {
    // The daemon strikes from 28 px and is struck at 32: its nearest hit point is the hero himself.
    struct Case {
        Vec2 offset;
        std::uint32_t facing;
    };
    const Case cases[] = {{{28.0f, 0.0f}, 2u}, {{-20.0f, -20.0f}, 7u}, {{0.0f, -30.0f}, 0u}, {{-3.0f, 25.0f}, 4u}};
    for (const Case& c : cases) {
        battle.enemies.clear();
        // The clocks are cleared so each case starts a new swing instead of staying inside the
        // previous one.
        battle.attackClock = 0.0f;
        battle.attackRecovery = 0.0f;
        addEnemy(EnemyId::Daemon, c.offset);
        heroAttack(battle, kStep);
        EXPECT_EQ(battle.heroFacing, c.facing) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(battle.attackDirection.x, normalize(c.offset).x, 1e-5f);
        EXPECT_NEAR(battle.attackDirection.y, normalize(c.offset).y, 1e-5f);
    }
}

TEST_F(HeroTest, EqualDistancesGoToTheLaterEnemy) {
    // Both ogres are the same distance away; the one added later wins the tie.
    addEnemy(EnemyId::Ogre, {30.0f, 0.0f});
    addEnemy(EnemyId::Ogre, {0.0f, 30.0f});
    heroAttack(battle, kStep);
    EXPECT_EQ(battle.attackDirection, (Vec2{0.0f, 1.0f}));
}

TEST_F(HeroTest, NothingInReachStartsNoSwing) {
    // Its edge is 49 px away and the critter is 40 px away, both beyond reach, so nothing starts
    // and the clock stays 0.
    addEnemy(EnemyId::Ogre, {60.0f, 0.0f});
    addCritter({0.0f, 40.0f});
    heroAttack(battle, kStep);
    EXPECT_TRUE(battle.events.empty());
    EXPECT_EQ(battle.attackClock, 0.0f);
}

TEST_F(HeroTest, EnemiesComeBeforeNearerCritters) {
    // The critter is far nearer, yet any enemy in reach is chosen before it.
    addCritter({5.0f, 0.0f});
    addEnemy(EnemyId::Ogre, {0.0f, -40.0f});
    heroAttack(battle, kStep);
    EXPECT_EQ(battle.attackDirection, (Vec2{0.0f, -1.0f}));
}

TEST_F(HeroTest, MissilesAreTargetedOnlyOnceDeflectionIsUnlocked) {
    Projectile missile;
    missile.position = start + Vec2{20.0f, 0.0f};
    battle.projectiles.push_back(missile);
    addCritter({0.0f, 10.0f});
    heroAttack(battle, kStep);
    EXPECT_EQ(battle.attackDirection, (Vec2{0.0f, 1.0f}));  // the critter
    battle.attackClock = 0.0f;
    battle.attackRecovery = 0.0f;
    // From deflect_level onward an undeflected missile is chosen over a nearer critter; a
    // deflected missile is ignored again.
    battle.heroLevel = battle.balance.hero.deflect_level;
    heroAttack(battle, kStep);
    EXPECT_EQ(battle.attackDirection, (Vec2{1.0f, 0.0f}));
    battle.attackClock = 0.0f;
    battle.attackRecovery = 0.0f;
    battle.projectiles[0].deflected = true;
    heroAttack(battle, kStep);
    EXPECT_EQ(battle.attackDirection, (Vec2{0.0f, 1.0f}));
}

TEST_F(HeroTest, SwingOnACritterStillHitsAnEnemyThatWalkedIn) {
    addCritter({0.0f, 20.0f});
    heroAttack(battle, kStep);
    ASSERT_EQ(countEvents(BattleEventType::Swing), 1);
    // The ogre appears after the swing has begun on the critter, yet the hit still reaches it; the
    // event's b counts both targets.
    Enemy& e = addEnemy(EnemyId::Ogre, {25.0f, 0.0f});
    const float health = e.health;
    attackUntilHit();
    const BattleEvent* hit = findEvent(BattleEventType::Hit);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->b, 2);  // the enemy damaged and the critter killed
    EXPECT_TRUE(battle.critters.empty());
    ASSERT_EQ(battle.enemies.size(), 1u);
    EXPECT_EQ(battle.enemies[0].health, health - battle.heroDamage);
}

TEST_F(HeroTest, SwingEndsAfterItsDurationAndWaitsForRecovery) {
    // The huge health keeps the ogre alive, so every swing has a target.
    addEnemy(EnemyId::Ogre, {20.0f, 0.0f}).health = 100000.0f;
    heroAttack(battle, kStep);
    int swingSteps = 1;
    while (battle.attackClock > 0.0f && swingSteps < 100) {
        heroAttack(battle, kStep);
        ++swingSteps;
    }
    // A swing lasts the smallest whole number of steps covering swingDuration, and it lands
    // exactly one Hit.
    EXPECT_EQ(swingSteps, static_cast<int>(std::ceil(battle.swingDuration / kStep)));
    EXPECT_EQ(countEvents(BattleEventType::Swing), 1);
    EXPECT_EQ(countEvents(BattleEventType::Hit), 1);
    while (countEvents(BattleEventType::Swing) < 2 && swingSteps < 200) {
        heroAttack(battle, kStep);
        ++swingSteps;
    }
    // The next swing starts once the rank's cooldown has passed since the first.
    EXPECT_NEAR(static_cast<float>(swingSteps) * kStep, 0.7f + kStep, 2.0f * kStep);
}

TEST_F(HeroTest, EverySecondSwingKnocksBack) {
    const HeroTuning& hero = battle.balance.hero;
    // Damage 1 and health 1000 keep the ogre alive for four swings; recovery and knockback are
    // cleared before each swing so only the swing count decides.
    battle.heroLevel = hero.knockback_level;
    battle.heroDamage = 1.0f;
    Enemy& e = addEnemy(EnemyId::Ogre, {0.0f, 25.0f});
    e.health = 1000.0f;
    for (int swing = 1; swing <= 4; ++swing) {
        battle.events.clear();
        battle.attackRecovery = 0.0f;
        battle.enemies[0].knockbackTimer = 0.0f;
        attackUntilHit();
        ASSERT_EQ(countEvents(BattleEventType::Hit), 1) << swing;
        const Enemy& struck = battle.enemies[0];
        if (swing % 2 == 0) {
            // Even-numbered swings push the ogre along the swing direction (+y) by
            // knockback_distance.
            EXPECT_EQ(struck.knockbackTimer, hero.knockback_duration) << swing;
            EXPECT_NEAR(struck.knockback.y, hero.knockback_distance, 1e-4f);
            EXPECT_NEAR(struck.knockback.x, 0.0f, 1e-4f);
        } else {
            EXPECT_EQ(struck.knockbackTimer, 0.0f) << swing;
        }
        // Finishing the swing lets the next round start a new swing rather than continue this one.
        while (battle.attackClock > 0.0f) {
            heroAttack(battle, kStep);
        }
    }
}

TEST_F(HeroTest, KnockbackSparesTheImmune) {
    battle.heroLevel = battle.balance.hero.knockback_level;
    battle.swingCounter = 1;  // the next swing knocks back
    Enemy& e = addEnemy(EnemyId::Ogre, {0.0f, 25.0f});
    e.health = 1000.0f;
    // Even on a knockback swing, an immune enemy keeps a knockback timer of 0.
    e.knockbackImmune = true;
    attackUntilHit();
    EXPECT_EQ(battle.enemies[0].knockbackTimer, 0.0f);
}

// ---- Damage, experience, haste --------------------------------------------------------------------

TEST_F(HeroTest, DamageIsRoundedAndGrantsInvulnerability) {
    // The hero starts at 50; 0.4 rounds to 0 and grants no invulnerability.
    damageHero(battle, 0.4f);
    EXPECT_EQ(battle.heroHealth, 50.0f);
    EXPECT_EQ(battle.invulnerabilityTimer, 0.0f);
    // 9.5 rounds up to 10, which starts invulnerability; the 30 that follows is ignored entirely
    // while it lasts.
    damageHero(battle, 9.5f);
    EXPECT_EQ(battle.heroHealth, 40.0f);
    EXPECT_EQ(battle.invulnerabilityTimer, battle.balance.hero.invulnerability);
    damageHero(battle, 30.0f);
    EXPECT_EQ(battle.heroHealth, 40.0f);
    battle.invulnerabilityTimer = 0.0f;
    damageHero(battle, 500.0f);
    EXPECT_EQ(battle.heroHealth, 0.0f);
}

TEST_F(HeroTest, ExactExperienceLevelsUpWithNothingLeft) {
    // Level 2 costs 12 experience; 11 is not enough, and exactly 12 leaves nothing over.
    gainExperience(battle, 11);
    EXPECT_EQ(battle.heroLevel, 1);
    gainExperience(battle, 1);
    EXPECT_EQ(battle.heroLevel, 2);
    EXPECT_EQ(battle.heroExperience, 0);
    EXPECT_EQ(countEvents(BattleEventType::LevelUp), 1);
}

TEST_F(HeroTest, OneLargeGemRaisesSeveralLevels) {
    // Levels 2 to 4 cost 12, 20 and 28, so 65 experience reaches level 4 with 5 left over.
    gainExperience(battle, 12 + 20 + 28 + 5);
    EXPECT_EQ(battle.heroLevel, 4);
    EXPECT_EQ(battle.heroExperience, 5);
    ASSERT_EQ(countEvents(BattleEventType::LevelUp), 3);
    std::int32_t expected = 2;
    // The events were cleared in SetUp, so these are exactly the three LevelUp events, carrying
    // the new levels 2, 3 and 4 and the hero's position.
    for (const BattleEvent& event : battle.events) {
        EXPECT_EQ(event.b, expected++);
        EXPECT_EQ(event.position, battle.heroPosition);
    }
    EXPECT_EQ(battle.heroMaxHealth, 75.0f);  // round(3 * 8.4 + 50)
    EXPECT_EQ(battle.heroHealth, 75.0f);
    EXPECT_EQ(battle.heroDamage, 35.0f);  // round(3 * 5 + 20)
}

TEST_F(HeroTest, LevelUpHealsByTheGrowthOnly) {
    battle.heroHealth = 10.0f;
    // Level 2 raises maximum health from 50 to round(58.4) = 58, and current health rises by the
    // same 8 rather than being refilled.
    gainExperience(battle, 12);
    EXPECT_EQ(battle.heroMaxHealth, 58.0f);
    EXPECT_EQ(battle.heroHealth, 18.0f);
}

TEST_F(HeroTest, HasteFollowsASeriesOfKillsOnceUnlocked) {
    const HeroTuning& hero = battle.balance.hero;
    // Below haste_level, kills are counted in kills but do not build toward haste.
    for (int i = 0; i < hero.haste_kills + 5; ++i) {
        countKill(battle);
    }
    EXPECT_EQ(battle.hasteTimer, 0.0f);
    EXPECT_EQ(battle.hasteKillCounter, 0);
    battle.heroLevel = hero.haste_level;
    for (int i = 0; i < hero.haste_kills - 1; ++i) {
        countKill(battle);
    }
    EXPECT_EQ(battle.hasteTimer, 0.0f);
    // The haste_kills-th kill at this level starts haste and resets the series counter.
    countKill(battle);
    EXPECT_EQ(battle.hasteTimer, hero.haste_duration);
    EXPECT_EQ(battle.hasteKillCounter, 0);
    EXPECT_EQ(battle.kills, 2 * hero.haste_kills + 5);
}

}  // namespace
}  // namespace brimvale
