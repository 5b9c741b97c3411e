/*
 * Unit tests of Battle's set-up and of the free query functions that read its state. Most tests
 * build a default Battle, set fields directly and call a query. Others call reset(seed, map),
 * which re-initialises the hero, timers, generator state and map and leaves a single WaveStarted
 * event. Further groups cover balance loading and replacement, the view rectangle and camera,
 * rank, wave, swing, dash and animation-frame queries, eight-way facing, spawnEnemy and the
 * xorshift generator.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "battle/sim/battle.h"
#include "battle/sim/battle_queries.h"
#include "battle/sim/digest.h"
#include "battle/sim/random.h"

namespace brimvale {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(BattleReset, LeavesOneWaveStartedEventAtTheHero) {
    Battle battle;
    battle.reset(1234, 3);
    ASSERT_EQ(battle.events.size(), 1u);
    EXPECT_EQ(battle.events[0].type, BattleEventType::WaveStarted);
    EXPECT_EQ(battle.events[0].b, 0);
    EXPECT_EQ(battle.events[0].position, battle.heroPosition);
    EXPECT_EQ(mapIndex(battle), 3);
    EXPECT_EQ(battle.heroPosition, battle.terrain.heroStart());
}

// The fields are set to non-starting values first, so the checks prove that reset overwrites them.
// Facing 4 is the facing that dir8 gives for straight down, {0, 1}.
TEST(BattleReset, GivesTheHeroHisStartingValues) {
    Battle battle;
    battle.heroLevel = 9;
    battle.kills = 4;
    battle.heroHealth = 1.0f;
    battle.attackDirection = {1.0f, 0.0f};
    battle.reset(7, -1);
    const HeroTuning& hero = battle.balance.hero;
    EXPECT_EQ(battle.heroLevel, 1);
    EXPECT_EQ(battle.kills, 0);
    EXPECT_EQ(battle.heroHealth, std::round(hero.health));
    EXPECT_EQ(battle.heroMaxHealth, std::round(hero.health));
    EXPECT_EQ(battle.heroDamage, std::round(hero.damage));
    EXPECT_EQ(battle.heroFacing, 4u);
    EXPECT_EQ(battle.lastMoveDirection, (Vec2{0.0f, 1.0f}));
    EXPECT_EQ(battle.attackDirection, (Vec2{0.0f, 1.0f}));
    EXPECT_EQ(battle.eliteTimer, hero.elite_interval * 0.5f);
    EXPECT_EQ(battle.weightedSpawnTimer, 0.8f);
    EXPECT_EQ(battle.scheduledSpawned.size(), battle.balance.spawns.size());
    EXPECT_EQ(battle.scheduledFirstPosition.size(), battle.balance.spawns.size());
    EXPECT_EQ(battle.outcome, Outcome::Running);
}

// An all-zero xorshift state would stay zero forever, so seed 0 starts the generator at 1. The
// seed field keeps 0, and the sequence then matches seed 1.
TEST(BattleReset, ZeroSeedGivesTheGeneratorStateOne) {
    Battle zero;
    zero.reset(0, 5);
    EXPECT_EQ(zero.rng, 1u);
    EXPECT_EQ(zero.outcomeRng, 1u);
    EXPECT_EQ(zero.seed, 0u);
    Battle one;
    one.reset(1, 5);
    EXPECT_EQ(nextRandom(zero.rng), nextRandom(one.rng));
}

TEST(BattleReset, RandomMapChoiceUsesTheSeed) {
    Battle battle;
    // Seed 47 picks map 7 for -1 as well as for the out-of-range choices 20 and 99.
    for (const std::int32_t choice : {-1, 20, 99}) {
        battle.reset(47, choice);
        EXPECT_EQ(mapIndex(battle), 7) << choice;
    }
    battle.reset(0, -1);
    EXPECT_EQ(mapIndex(battle), 0);
}

// Reset drops the reported rectangle but keeps the half extents that were set before.
TEST(BattleReset, ClearsTheViewRectButKeepsTheHalfExtents) {
    Battle battle;
    battle.setViewRect({10.0f, 10.0f}, {490.0f, 280.0f});
    battle.setViewHalfExtents(400.0f, 250.0f);
    battle.reset(3, 1);
    EXPECT_FALSE(battle.hasViewRect);
    EXPECT_EQ(battle.viewHalfExtents, (Vec2{400.0f, 250.0f}));
}

// Every list is reserved to its limit at construction.
TEST(BattleConstruction, StartsWithDefaultSeedAndReservedLists) {
    Battle battle;
    EXPECT_EQ(battle.seed, kDefaultBattleSeed);
    EXPECT_EQ(battle.viewHalfExtents, (Vec2{320.0f, 180.0f}));
    EXPECT_GE(battle.enemies.capacity(), kMaxEnemies);
    EXPECT_GE(battle.corpses.capacity(), kMaxCorpses);
    EXPECT_GE(battle.gems.capacity(), kMaxGems);
    EXPECT_GE(battle.projectiles.capacity(), kMaxProjectiles);
    EXPECT_GE(battle.explosions.capacity(), kMaxExplosions);
    EXPECT_GE(battle.critters.capacity(), kMaxCritters);
    EXPECT_GE(battle.critterCarcasses.capacity(), kMaxCritterCarcasses);
    EXPECT_GE(battle.pickups.capacity(), kPickupsReserved);
    EXPECT_GE(battle.events.capacity(), kEventsReserved);
}

// A failed load leaves the digest unchanged, so no battle state is touched, and it still fills in
// the error text.
TEST(BattleBalanceLoading, FailureKeepsEverythingAndReportsWhy) {
    Battle battle;
    battle.reset(99, 4);
    battle.heroLevel = 6;
    const std::uint64_t before = battleDigest(battle);
    std::string error;
    EXPECT_FALSE(battle.loadBalance("/nonexistent/balance/folder", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(battleDigest(battle), before);
}

// Replacing the balance resets the battle with the default seed, discarding seed 99. The new hero
// health becomes the maximum at once.
TEST(BattleBalanceLoading, ReplacingTheBalanceResetsWithTheDefaultSeed) {
    Battle battle;
    battle.reset(99, 4);
    BattleBalance changed = battle.balance;
    changed.hero.health = 80.0f;
    battle.replaceBalance(changed);
    EXPECT_EQ(battle.seed, kDefaultBattleSeed);
    EXPECT_EQ(battle.heroMaxHealth, 80.0f);
}

TEST(ViewRect, RejectsEmptyInvertedAndNonFiniteRectangles) {
    Battle battle;
    struct Case {
        Vec2 min, max;
    };
    // Rejected cases: zero height, zero width, min past max, and NaN or infinite corners.
    const Case rejected[] = {
        {{10, 10}, {10, 50}}, {{10, 10}, {50, 10}},   {{60, 10}, {50, 50}},
        {{kNaN, 0}, {50, 50}}, {{0, 0}, {kInf, 50}}, {{0, -kInf}, {50, 50}},
    };
    for (const Case& c : rejected) {
        battle.setViewRect(c.min, c.max);
        EXPECT_FALSE(battle.hasViewRect) << c.min.x << "," << c.min.y << " " << c.max.x << "," << c.max.y;
    }
    battle.setViewRect({1, 2}, {3, 4});
    EXPECT_TRUE(battle.hasViewRect);
    // A rejected rectangle leaves the earlier valid one in place.
    battle.setViewRect({kNaN, 0}, {5, 5});
    EXPECT_EQ(battle.viewMin, (Vec2{1, 2}));
    EXPECT_EQ(battle.viewMax, (Vec2{3, 4}));
}

TEST(ViewRect, HalfExtentsHaveAFloorAndIgnoreNonFiniteValues) {
    Battle battle;
    // The width is raised to the floor of 100, while 300 passes unchanged.
    battle.setViewHalfExtents(50.0f, 300.0f);
    EXPECT_EQ(battle.viewHalfExtents, (Vec2{100.0f, 300.0f}));
    // A call with any non-finite component is ignored as a whole, so the finite 400 is not applied
    // either.
    battle.setViewHalfExtents(kNaN, 400.0f);
    battle.setViewHalfExtents(400.0f, kInf);
    EXPECT_EQ(battle.viewHalfExtents, (Vec2{100.0f, 300.0f}));
}

TEST(ViewRect, CurrentViewFallsBackToHalfExtentsAroundTheHero) {
    Battle battle;
    battle.heroPosition = {1000.0f, 2000.0f};
    // With no rectangle set, the view uses the default half extents 320 × 180: x spans 1000 ± 320
    // and y spans 2000 ± 180.
    ViewRect view = currentViewRect(battle);
    EXPECT_EQ(view.min, (Vec2{680.0f, 1820.0f}));
    EXPECT_EQ(view.max, (Vec2{1320.0f, 2180.0f}));
    battle.setViewRect({5, 6}, {7, 8});
    view = currentViewRect(battle);
    EXPECT_EQ(view.min, (Vec2{5, 6}));
    EXPECT_EQ(view.max, (Vec2{7, 8}));
}

TEST(Camera, KeepsTheViewInsideTheBattlefield) {
    struct Case {
        Vec2 hero, min;
    };
    // The view is 480 × 270, centred on the hero, and clamped to the battlefield. At 6144 it is
    // pinned so that its far corner sits at 6144. The fractional case gives 760.3 → 760.5 and
    // 1865.7 → 1865.5, each the nearest half unit.
    const Case cases[] = {
        {{0.0f, 0.0f}, {0.0f, 0.0f}},
        {{6144.0f, 6144.0f}, {5664.0f, 5874.0f}},
        {{1000.0f, 2000.0f}, {760.0f, 1865.0f}},
        {{1000.3f, 2000.7f}, {760.5f, 1865.5f}},
    };
    for (const Case& c : cases) {
        const ViewRect view = cameraViewRect(c.hero);
        EXPECT_EQ(view.min, c.min) << c.hero.x << "," << c.hero.y;
        EXPECT_EQ(view.max, (c.min + Vec2{480.0f, 270.0f}));
    }
}

// With the view pinned at x = 0, the hero at 100 is 100 from the left edge and 380 from the right,
// so the x half extent is 380. The hero is centred in y, which gives 135.
TEST(Camera, ReportsTheRectAndTheLargerHeroDistancePerAxis) {
    Battle battle;
    battle.heroPosition = {100.0f, 3000.0f};  // pushed against the left edge
    reportCameraView(battle);
    EXPECT_TRUE(battle.hasViewRect);
    EXPECT_EQ(battle.viewMin, (Vec2{0.0f, 2865.0f}));
    EXPECT_EQ(battle.viewMax, (Vec2{480.0f, 3135.0f}));
    EXPECT_EQ(battle.viewHalfExtents, (Vec2{380.0f, 135.0f}));
}

// Both corners count as on screen. isOutsideView is strictly past the margin: with margin 40 from
// the left edge at 100, x = 60 is not outside and 59 is.
TEST(ViewQueries, OnScreenIsInclusiveAndOutsideViewHonoursTheMargin) {
    Battle battle;
    battle.setViewRect({100, 200}, {580, 470});
    EXPECT_TRUE(isOnScreen(battle, {100, 200}));
    EXPECT_TRUE(isOnScreen(battle, {580, 470}));
    EXPECT_FALSE(isOnScreen(battle, {580.01f, 300}));
    EXPECT_FALSE(isOutsideView(battle, {580, 300}, 0));
    EXPECT_TRUE(isOutsideView(battle, {581, 300}, 0));
    EXPECT_FALSE(isOutsideView(battle, {60, 300}, 40));
    EXPECT_TRUE(isOutsideView(battle, {59, 300}, 40));
}

TEST(ViewQueries, RandomOffscreenPointIsACellCentreBeyondTheMargin) {
    Battle battle;
    battle.reset(321, 2);
    battle.setViewRect({1000, 1000}, {1480, 1270});
    constexpr float margin = 64.0f;
    // Each call takes exactly three draws from battle.rng. The result is a 32-unit cell centre (16
    // mod 32). Allowing for a half-cell of snapping, it lies beyond margin - 16 and within margin
    // + 128 + 16 of the view.
    for (int i = 0; i < 200; ++i) {
        std::uint32_t expected = battle.rng;
        nextRandom(expected);
        nextRandom(expected);
        nextRandom(expected);
        const Vec2 p = randomOffscreenPoint(battle, margin);
        EXPECT_EQ(battle.rng, expected);
        EXPECT_EQ(std::fmod(p.x, 32.0f), 16.0f);
        EXPECT_EQ(std::fmod(p.y, 32.0f), 16.0f);
        // Snapping moves the point by at most half a cell.
        EXPECT_TRUE(isOutsideView(battle, p, margin - 16.0f)) << p.x << "," << p.y;
        EXPECT_FALSE(isOutsideView(battle, p, margin + 128.0f + 16.0f)) << p.x << "," << p.y;
    }
}

TEST(Queries, RankIndexFollowsTheLevel) {
    // These pairs fit level / 5 capped at rank 7: levels 30 to 34 give 6, and 35 and above give 7.
    const std::pair<std::int32_t, std::int32_t> table[] = {
        {1, 0}, {4, 0}, {5, 1}, {9, 1}, {10, 2}, {15, 3}, {25, 5}, {30, 6}, {34, 6}, {35, 7}, {80, 7},
    };
    for (const auto& [level, rank] : table) {
        EXPECT_EQ(rankIndex(level), rank) << level;
    }
}

TEST(Queries, WaveIndexAdvancesAtEachWaveEnd) {
    Battle battle;  // built-in waves of 30 s each
    // Fifteen 30-second waves end at 450 s. After that the index stays at 14.
    const std::pair<double, std::int32_t> table[] = {
        {0.0, 0}, {29.999, 0}, {30.0, 1}, {59.0, 1}, {420.0, 14}, {449.9, 14}, {450.0, 14}, {9999.0, 14},
    };
    for (const auto& [elapsed, wave] : table) {
        battle.elapsed = elapsed;
        EXPECT_EQ(currentWaveIndex(battle), wave) << elapsed;
    }
}

TEST(Queries, SwingDurationAndProgressFollowTheRank) {
    Battle battle;
    // Before any swing is recorded, the duration falls back to the rank's cooldown. Once
    // swingDuration is set it wins, and progress is attackClock / swingDuration clamped to 1: 0.16
    // / 0.4 gives 0.4, and 0.9 gives 1.
    battle.heroLevel = 10;  // rank III: the base cooldown
    EXPECT_FLOAT_EQ(currentSwingDuration(battle), 0.32f);
    EXPECT_FLOAT_EQ(rankSwingHitTime(battle), 0.15f);
    EXPECT_EQ(swingProgress(battle), 0.0f);
    battle.attackClock = 0.16f;
    battle.swingDuration = 0.4f;
    EXPECT_FLOAT_EQ(currentSwingDuration(battle), 0.4f);
    EXPECT_FLOAT_EQ(swingProgress(battle), 0.4f);
    battle.attackClock = 0.9f;
    EXPECT_EQ(swingProgress(battle), 1.0f);
}

TEST(Queries, DashReadinessNeedsLevelCooldownAndNoDash) {
    Battle battle;
    // A dash needs heroLevel at least dash_level, no cooldown left and no dash in progress.
    // dashing reads false once the outcome is no longer Running.
    EXPECT_FALSE(dashReady(battle));
    battle.heroLevel = battle.balance.hero.dash_level;
    EXPECT_TRUE(dashReady(battle));
    battle.dashCooldown = 0.5f;
    EXPECT_FALSE(dashReady(battle));
    battle.dashCooldown = 0.0f;
    battle.dashTimer = 0.1f;
    EXPECT_FALSE(dashReady(battle));
    EXPECT_TRUE(dashing(battle));
    battle.outcome = Outcome::Defeat;
    EXPECT_FALSE(dashing(battle));
}

TEST(Queries, HeroScaleAndExperienceNeed) {
    Battle battle;
    EXPECT_EQ(heroScale(battle), 1.0f);
    // With the built-in values, level 1 needs 12 and level 35 needs 34 × 8 + 12 = 284.
    EXPECT_EQ(experienceToNextLevel(battle), 12);
    battle.heroLevel = 35;
    EXPECT_FLOAT_EQ(heroScale(battle), 1.1f);
    EXPECT_EQ(experienceToNextLevel(battle), 34 * 8 + 12);
}

TEST(Frames, HeroFrameFollowsSwingThenWalk) {
    Battle battle;
    battle.swingHitTime = 0.15f;
    battle.swingDuration = 0.32f;
    // With a hit time of 0.15, the windup is split into three frames (5, 6 and 7) of 0.05 each.
    // From the hit time onward the frame is 8. Clock 0 is idle frame 0 unless the hero walks, and
    // walking frames run from 1 to 4.
    const std::pair<float, std::int32_t> swing[] = {
        {0.000001f, 5}, {0.049f, 5}, {0.051f, 6}, {0.101f, 7}, {0.1499f, 7}, {0.15f, 8}, {0.3f, 8},
    };
    for (const auto& [clock, frame] : swing) {
        battle.attackClock = clock;
        EXPECT_EQ(heroFrame(battle), frame) << clock;
    }
    battle.attackClock = 0.0f;
    EXPECT_EQ(heroFrame(battle), 0);
    battle.heroMoving = true;
    battle.heroWalkPhase = 0.0f;
    EXPECT_EQ(heroFrame(battle), 1);
    battle.heroWalkPhase = 31.9f;
    EXPECT_EQ(heroFrame(battle), 4);
}

TEST(Frames, EnemyFrameFollowsDashChargeAttackAndWalk) {
    Enemy e;
    // Attack frames follow the four walk frames, so they are 5 to 7. Clock 0.3 of the 0.6 duration
    // gives progress 0.5 and the middle frame 6. A clock past the duration holds the last frame.
    e.walkFrames = 4;
    e.attackFrames = 3;
    e.animationDuration = 0.6f;
    EXPECT_EQ(enemyFrame(e), 0);
    e.moving = true;
    e.walkPhase = 17.0f;
    EXPECT_EQ(enemyFrame(e), 3);
    e.attackClock = 0.3f;
    EXPECT_EQ(enemyFrame(e), 6);
    EXPECT_FLOAT_EQ(enemyAttackProgress(e), 0.5f);
    e.attackClock = 5.0f;
    EXPECT_EQ(enemyFrame(e), 7);
    // A charge windup without an attack shows the first attack frame, 5. Dash state 2 shows the
    // last attack frame and state 1 the first.
    e.chargeState = 1;
    EXPECT_EQ(enemyFrame(e), 7);  // attacking while winding up a charge
    e.attackClock = 0.0f;
    EXPECT_EQ(enemyFrame(e), 5);
    e.chargeState = 0;
    e.dashState = 2;
    EXPECT_EQ(enemyFrame(e), 7);
    e.dashState = 1;
    EXPECT_EQ(enemyFrame(e), 5);
}

TEST(Facing, Dir8MapsTheEightDirections) {
    // Index 0 is up (negative y) and the indices run clockwise. {0.3, -1} is about 16.7° from up
    // and stays in sector 0, while {0.5, -1} is about 26.6° and crosses the 22.5° boundary into
    // sector 1.
    const std::pair<Vec2, std::uint32_t> table[] = {
        {{0, -1}, 0}, {{1, -1}, 1}, {{1, 0}, 2},  {{1, 1}, 3},    {{0, 1}, 4},
        {{-1, 1}, 5}, {{-1, 0}, 6}, {{-1, -1}, 7}, {{0.3f, -1}, 0}, {{0.5f, -1}, 1},
    };
    for (const auto& [v, facing] : table) {
        EXPECT_EQ(dir8(v), facing) << v.x << "," << v.y;
    }
}

TEST(Facing, Dir8OfAVectorWithoutDirectionFacesDown) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A zero vector, or one with a NaN component, faces down (4).
    EXPECT_EQ(dir8({0.0f, 0.0f}), 4u);
    EXPECT_EQ(dir8({nan, 1.0f}), 4u);
    EXPECT_EQ(dir8({-1.0f, nan}), 4u);
}

TEST(Facing, NormalizeReturnsZeroForTinyVectors) {
    // A length of 0.00005 counts as no direction.
    EXPECT_EQ(normalize({0.00005f, 0.0f}), (Vec2{0.0f, 0.0f}));
    const Vec2 n = normalize({3.0f, -4.0f});
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    EXPECT_FLOAT_EQ(n.y, -0.8f);
}

TEST(SpawnEnemy, CopiesTheTypeAndTakesTheWaveColour) {
    Battle battle;
    battle.reset(11, 0);
    // Ids start at 1 after reset and increase by one per spawn. The colour comes from wave 0.
    // Maximum health is the rounded product of the multiplier and the type's health.
    Enemy* e = spawnEnemy(battle, EnemyId::Skeleton, {500.0f, 600.0f}, 1.5f, 2.0f);
    ASSERT_NE(e, nullptr);
    const EnemyType& type = battle.balance.enemy(EnemyId::Skeleton);
    EXPECT_EQ(e->id, 1);
    EXPECT_EQ(e->kind, EnemyId::Skeleton);
    EXPECT_EQ(e->color, static_cast<std::uint32_t>(battle.balance.waves[0].enemy_color));
    EXPECT_EQ(e->position, (Vec2{500.0f, 600.0f}));
    EXPECT_EQ(e->facing, 4u);
    EXPECT_EQ(e->maxHealth, std::round(1.5f * type.health));
    EXPECT_EQ(e->health, e->maxHealth);
    EXPECT_EQ(e->hitsLeft, 2);
    EXPECT_EQ(e->hitsMax, 2);
    EXPECT_EQ(e->healthMultiplier, 1.5f);
    EXPECT_EQ(e->damageMultiplier, 2.0f);
    EXPECT_EQ(e->walkFrames, type.walk_frames);
    EXPECT_EQ(e->attackFrames, type.attack_frames);
    EXPECT_EQ(e->animationDuration, type.animation_duration);
    EXPECT_TRUE(e->rewarding);
    EXPECT_FALSE(e->scheduled);
    EXPECT_EQ(e->scale, 1.0f);
    EXPECT_EQ(e->radius, type.radius);
    EXPECT_EQ(e->hitRadius, type.hit_radius);
    EXPECT_EQ(spawnEnemy(battle, EnemyId::Peon, {}, 1.0f, 1.0f)->id, 2);
    EXPECT_EQ(battle.nextEnemyId, 3);
}

TEST(SpawnEnemy, HealthIsAtLeastOne) {
    Battle battle;
    Enemy* e = spawnEnemy(battle, EnemyId::GoblinSapper, {}, 0.2f, 1.0f);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->health, 1.0f);
}

TEST(SpawnEnemy, RandomWaveColourIsHashedFromIdAndSeed) {
    Battle battle;
    BattleBalance balance = battle.balance;
    balance.waves[0].enemy_color = TeamColor::Random;
    battle.replaceBalance(balance);
    // With seed 0 the expected colour reduces to lowbias32(id × 0x9E3779B9) & 7, one of eight
    // values.
    battle.reset(0, 2);  // the hash uses the seed itself, even 0
    for (std::int32_t id = 1; id <= 16; ++id) {
        const Enemy* e = spawnEnemy(battle, EnemyId::Peon, {}, 1.0f, 1.0f);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->color, lowbias32(static_cast<std::uint32_t>(id) * 0x9E3779B9u) & 7u);
    }
}

TEST(SpawnEnemy, FullListAddsNothing) {
    Battle battle;
    for (std::size_t i = 0; i < kMaxEnemies; ++i) {
        ASSERT_NE(spawnEnemy(battle, EnemyId::Peon, {}, 1.0f, 1.0f), nullptr);
    }
    // A full list returns nullptr and spends no id, so nextEnemyId stays at the limit plus one.
    EXPECT_EQ(spawnEnemy(battle, EnemyId::Peon, {}, 1.0f, 1.0f), nullptr);
    EXPECT_EQ(battle.enemies.size(), kMaxEnemies);
    EXPECT_EQ(battle.nextEnemyId, static_cast<std::int32_t>(kMaxEnemies) + 1);
}

TEST(Random, XorshiftMatchesTheReferenceSequence) {
    std::uint32_t state = 1;
    // Each call updates the state in place and returns the new state.
    EXPECT_EQ(nextRandom(state), 270369u);
    EXPECT_EQ(nextRandom(state), 67634689u);
    EXPECT_EQ(state, 67634689u);
    EXPECT_EQ(randomFraction(0x12348000u), 0.5f);
}

}  // namespace
}  // namespace brimvale
