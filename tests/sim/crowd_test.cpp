/*
 * Tests the crowd and relocation phases. rebuildCrowd sorts the living enemies into a bucket grid
 * held in battle.crowd. crowdSteer reads that grid to push one enemy away from its neighbours,
 * stores the push in the enemy's steer and returns the direction it is given. Each test builds a
 * fresh Arena, places enemies relative to the hero and rebuilds the grid before steering, so the
 * grid matches those positions. relocateFarEnemies runs on a countdown timer and moves far enemies
 * back to just outside the view; a cursor kept in the battle carries its place from one pass to
 * the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/sim/phases.h"
#include "tests/sim/sim_fixture.h"

namespace brimvale {
namespace {

using testing::Arena;

// With no neighbour the requested direction comes back unchanged, and the steer left over from
// earlier is reset to zero rather than kept.
TEST(CrowdSteer, SingleEnemyKeepsItsDirectionAndLosesItsSteer) {
    Arena arena;
    const std::size_t i = arena.add(EnemyId::Grunt, {100.0f, 0.0f});
    arena.enemy(i).steer = {0.3f, 0.3f};
    rebuildCrowd(arena.battle);
    const Vec2 result = crowdSteer(arena.battle, i, {0.0f, 1.0f}, 0.016f);
    EXPECT_EQ(result, (Vec2{0.0f, 1.0f}));
    EXPECT_EQ(arena.enemy(i).steer, (Vec2{0.0f, 0.0f}));
}

// Two grunts on exactly the same point still get a push of more than 0.1, even though no direction
// between them can be measured. The second half lets ten 0.016 s steps of updateEnemies do the
// steering on their own, with no explicit rebuild.
TEST(CrowdSteer, TwoEnemiesOnOnePointArePushedApart) {
    Arena arena;
    const std::size_t a = arena.add(EnemyId::Grunt, {100.0f, 0.0f});
    const std::size_t b = arena.add(EnemyId::Grunt, {100.0f, 0.0f});
    rebuildCrowd(arena.battle);
    crowdSteer(arena.battle, a, {-1.0f, 0.0f}, 0.05f);
    crowdSteer(arena.battle, b, {-1.0f, 0.0f}, 0.05f);
    const Vec2 sa = arena.enemy(a).steer;
    const Vec2 sb = arena.enemy(b).steer;
    EXPECT_GT(length(sa), 0.1f);
    // The two pushes are equal and opposite in each component, so the pair separates
    // symmetrically.
    EXPECT_FLOAT_EQ(sa.x, -sb.x);
    EXPECT_FLOAT_EQ(sa.y, -sb.y);

    Arena walking;
    walking.add(EnemyId::Grunt, {100.0f, 0.0f});
    walking.add(EnemyId::Grunt, {100.0f, 0.0f});
    for (int k = 0; k < 10; ++k) {
        updateEnemies(walking.battle, 0.016f);
    }
    EXPECT_GT(distance(walking.enemy(0).position, walking.enemy(1).position), 1.0f);
}

// A neighbour 6 px above pushes the grunt downward (negative y) harder than one 20 px above. Even
// the near push stays at or below 0.65, and the 1e-5 only absorbs float rounding.
TEST(CrowdSteer, NearNeighbourPushesHarderThanAFarOne) {
    Arena arena;
    const std::size_t i = arena.add(EnemyId::Grunt, {100.0f, 0.0f});
    arena.add(EnemyId::Grunt, {100.0f, 6.0f});
    rebuildCrowd(arena.battle);
    crowdSteer(arena.battle, i, {-1.0f, 0.0f}, 1.0f);
    const float nearPush = length(arena.enemy(i).steer);
    EXPECT_LT(arena.enemy(i).steer.y, 0.0f);

    Arena spaced;
    const std::size_t j = spaced.add(EnemyId::Grunt, {100.0f, 0.0f});
    spaced.add(EnemyId::Grunt, {100.0f, 20.0f});
    rebuildCrowd(spaced.battle);
    crowdSteer(spaced.battle, j, {-1.0f, 0.0f}, 1.0f);
    EXPECT_GT(nearPush, length(spaced.enemy(j).steer));
    EXPECT_LE(nearPush, 0.65f + 1e-5f);
}

// A ground grunt and a flying dragon share one point, yet neither gets any push, so separation
// never acts across the two.
TEST(CrowdSteer, FlyingAndGroundEnemiesNeverPushEachOther) {
    Arena arena;
    const std::size_t ground = arena.add(EnemyId::Grunt, {100.0f, 0.0f});
    const std::size_t flying = arena.add(EnemyId::Dragon, {100.0f, 0.0f});
    rebuildCrowd(arena.battle);
    crowdSteer(arena.battle, ground, {-1.0f, 0.0f}, 0.05f);
    crowdSteer(arena.battle, flying, {-1.0f, 0.0f}, 0.05f);
    EXPECT_EQ(arena.enemy(ground).steer, (Vec2{0.0f, 0.0f}));
    EXPECT_EQ(arena.enemy(flying).steer, (Vec2{0.0f, 0.0f}));
}

// Five grunts and dragons go in and one is killed by setting its health to 0, so the grid holds 4
// entries. The dragon stands on a grunt's point but is not put in its bucket. With the two grunts
// near (100, 0) sharing a bucket, that gives 3 occupied buckets.
TEST(CrowdGrid, GroupsEveryLivingEnemyByBucket) {
    Arena arena;
    arena.add(EnemyId::Grunt, {100.0f, 0.0f});
    arena.add(EnemyId::Dragon, {100.0f, 0.0f});
    arena.add(EnemyId::Grunt, {-100.0f, 0.0f});
    const std::size_t dead = arena.add(EnemyId::Grunt, {104.0f, 0.0f});
    arena.enemy(dead).health = 0.0f;
    arena.add(EnemyId::Grunt, {101.0f, 1.0f});
    rebuildCrowd(arena.battle);
    const CrowdGrid& grid = arena.battle.crowd;
    ASSERT_EQ(grid.entries.size(), 4u);
    EXPECT_EQ(grid.occupiedBuckets.size(), 3u);
    EXPECT_EQ(grid.maxRadius[1], 20.0f);
    // The two grunts sharing a bucket sit next to each other in the order.
    const CrowdBucket& shared = grid.buckets[static_cast<std::size_t>(grid.entries[0].bucket)];
    ASSERT_EQ(shared.count, 2);
    // order lists entries bucket by bucket, so the bucket's second slot must be enemy index 4, the
    // grunt at (101, 1).
    EXPECT_EQ(grid.entries[static_cast<std::size_t>(grid.order[static_cast<std::size_t>(shared.start) + 1])].enemyIndex, 4u);
    // Rebuilding with no changes must replace the grid rather than add to it: still 4 entries and
    // a count of 2.
    rebuildCrowd(arena.battle);
    EXPECT_EQ(grid.entries.size(), 4u);
    EXPECT_EQ(shared.count, 2);
}

// A grunt starts 3 view widths plus 100 px to the hero's right. After the move it is within 3
// widths, at least 128 px outside the view and facing the hero. It keeps its 7 health, its attack
// clock is reset and its cooldown is at least 0.3. The next pass is 0.25 s away.
TEST(Relocation, FarEnemyReturnsJustOutsideTheViewFacingTheHeroWithItsHealth) {
    Arena arena;
    const ViewRect view = currentViewRect(arena.battle);
    const float width = view.max.x - view.min.x;
    const std::size_t i = arena.add(EnemyId::Grunt, {3.0f * width + 100.0f, 0.0f});
    arena.enemy(i).health = 7.0f;
    arena.enemy(i).attackClock = 0.2f;
    relocateFarEnemies(arena.battle, 0.01f);
    const Enemy& grunt = arena.enemy(i);
    EXPECT_LT(std::fabs(grunt.position.x - arena.battle.heroPosition.x), 3.0f * width);
    EXPECT_TRUE(isOutsideView(arena.battle, grunt.position, 128.0f));
    EXPECT_EQ(grunt.health, 7.0f);
    EXPECT_EQ(grunt.attackClock, 0.0f);
    EXPECT_GE(grunt.attackCooldown, 0.3f);
    EXPECT_EQ(grunt.facing, dir8(arena.battle.heroPosition - grunt.position));
    EXPECT_FLOAT_EQ(arena.battle.relocationTimer, 0.25f);
}

// A larger dragon needs the wider 200 px margin off screen, and it must still end up within 1100
// px of the hero.
TEST(Relocation, LargeFlyingEnemyKeepsItsWiderMargin) {
    Arena arena;
    const std::size_t i = arena.add(EnemyId::Dragon, {0.0f, 1200.0f});
    arena.enemy(i).scale = 1.25f;  // demands 200 px
    relocateFarEnemies(arena.battle, 0.01f);
    EXPECT_LT(distance(arena.enemy(i).position, arena.battle.heroPosition), 1100.0f);
    EXPECT_TRUE(isOutsideView(arena.battle, arena.enemy(i).position, 200.0f));
}

// 300 px from the hero does not count as far, so the position is left exactly as it was.
TEST(Relocation, NearEnemiesStayWhereTheyAre) {
    Arena arena;
    const std::size_t i = arena.add(EnemyId::Grunt, {300.0f, 0.0f});
    const Vec2 before = arena.enemy(i).position;
    relocateFarEnemies(arena.battle, 0.01f);
    EXPECT_EQ(arena.enemy(i).position, before);
}

// Index 0 is near the hero, and indices 1 to 6 are far, on alternating sides, each 40 px further
// than the last. A pass stops after four far enemies or after one full lap of the list.
TEST(Relocation, EachPassTriesAtMostFourFarEnemiesAndTheNextGoesOnFromThere) {
    Arena arena;
    const ViewRect view = currentViewRect(arena.battle);
    const float far = 3.0f * (view.max.x - view.min.x) + 100.0f;
    arena.add(EnemyId::Grunt, {200.0f, 0.0f});
    for (int k = 0; k < 6; ++k) {
        const float side = k % 2 == 0 ? 1.0f : -1.0f;
        arena.add(EnemyId::Grunt, {side * (far + 40.0f * static_cast<float>(k)), 0.0f});
    }
    std::vector<Vec2> before;
    for (const Enemy& enemy : arena.battle.enemies) {
        before.push_back(enemy.position);
    }
    // Compares each enemy's position with the snapshot, index by index.
    const auto movedSet = [&] {
        std::vector<bool> moved;
        for (std::size_t i = 0; i < before.size(); ++i) {
            moved.push_back(arena.battle.enemies[i].position != before[i]);
        }
        return moved;
    };
    // The first pass moves enemies 1 to 4 and leaves the cursor on 5.
    relocateFarEnemies(arena.battle, 0.01f);
    EXPECT_EQ(movedSet(), (std::vector<bool>{false, true, true, true, true, false, false}));
    EXPECT_EQ(arena.battle.relocationCursor, 5u);
    // The timer was set to 0.25 s, and 0.2 s leaves 0.05 s to go, so nothing moves.
    relocateFarEnemies(arena.battle, 0.2f);  // the pass is not due yet
    EXPECT_EQ(movedSet(), (std::vector<bool>{false, true, true, true, true, false, false}));
    // The remaining 0.05 s brings the timer to zero. The pass moves 5 and 6, then finds 0 to 4
    // near and stops after a full lap.
    relocateFarEnemies(arena.battle, 0.05f);
    EXPECT_EQ(movedSet(), (std::vector<bool>{false, true, true, true, true, true, true}));
    EXPECT_EQ(arena.battle.relocationCursor, 5u);  // the whole list examined once, round to where it began
}

}  // namespace
}  // namespace brimvale
