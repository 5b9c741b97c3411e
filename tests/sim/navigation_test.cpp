#include "battle/sim/navigation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <vector>

#include "battle/sim/clearance.h"

namespace brimvale {
namespace {

// A 7 x 5 room at cells (10..16, 10..14) with a wall down column 13 that leaves a gap in the bottom row;
// everything else is solid.
//      10 11 12 13 14 15 16
//  10   .  .  .  #  .  .  .
//  11   .  .  .  #  .  .  .
//  12   .  .  H  #  .  .  .
//  13   .  .  .  #  .  .  .
//  14   .  .  .  .  .  .  .
Terrain room() {
    Terrain terrain;
    for (int cy = 10; cy <= 14; ++cy) {
        for (int cx = 10; cx <= 16; ++cx) {
            const bool wall = cx == 13 && cy <= 13;
            terrain.cellClass[cellIndex(cx, cy)] = wall ? CellClass::Obstacle : CellClass::Open;
            terrain.walkable[cellIndex(cx, cy)] = wall ? 0 : 1;
        }
    }
    refreshClearRings(terrain);
    return terrain;
}

Terrain openField() {
    Terrain terrain;
    for (int cy = 2; cy <= 189; ++cy) {
        for (int cx = 2; cx <= 189; ++cx) {
            terrain.cellClass[cellIndex(cx, cy)] = CellClass::Open;
            terrain.walkable[cellIndex(cx, cy)] = 1;
        }
    }
    refreshClearRings(terrain);
    return terrain;
}

const Vec2 kHeroInRoom{405.0f, 398.0f};  // cell (12, 12), off its centre

TEST(NavField, FreshFieldKnowsNoDistances) {
    const NavField nav;
    EXPECT_EQ(nav.heroCell, (CellCoord{-1, -1}));
    EXPECT_EQ(nav.distance.size(), static_cast<std::size_t>(kCellCount));
    for (const std::int32_t d : nav.distance) {
        ASSERT_EQ(d, -1);
    }
    EXPECT_GE(nav.queue.capacity(), static_cast<std::size_t>(kCellCount));
}

TEST(NavField, DistancesAroundAWall) {
    const Terrain terrain = room();
    NavField nav;
    updateNav(nav, terrain, kHeroInRoom);
    EXPECT_EQ(nav.heroCell, (CellCoord{12, 12}));
    EXPECT_EQ(nav.heroPoint, kHeroInRoom);
    struct Case {
        int cx;
        int cy;
        std::int32_t distance;
    };
    const Case cases[] = {
        {12, 12, 0}, {11, 12, 1}, {10, 12, 2},  {12, 10, 2},  {10, 10, 4},  {12, 14, 2}, {13, 14, 3},
        {14, 14, 4}, {14, 13, 5}, {14, 12, 6},  {14, 10, 8},  {16, 10, 10}, {16, 14, 6}, {13, 12, -1},
        {9, 12, -1}, {17, 12, -1}, {12, 15, -1}, {-1, 12, -1}, {12, 192, -1}, {200, 200, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(navDistance(nav, c.cx, c.cy), c.distance) << c.cx << "," << c.cy;
    }
}

TEST(NavField, HeroOnABlockedCellReachesNothing) {
    const Terrain terrain = room();
    NavField nav;
    updateNav(nav, terrain, kHeroInRoom);
    updateNav(nav, terrain, cellCentre(13, 11));
    for (const std::int32_t d : nav.distance) {
        ASSERT_EQ(d, -1);
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    updateNav(nav, terrain, {nan, 400.0f});
    EXPECT_EQ(navDistance(nav, 12, 12), -1);
    updateNav(nav, terrain, {-5000.0f, 1e30f});
    EXPECT_EQ(navDistance(nav, 12, 12), -1);
}

TEST(NavField, RecomputesOnlyWhenTheHeroChangesCell) {
    Terrain terrain = room();
    NavField nav;
    updateNav(nav, terrain, kHeroInRoom);
    const std::int32_t* distanceStorage = nav.distance.data();
    const std::int32_t* queueStorage = nav.queue.data();

    // Closing the gap is not noticed while the hero stays in his cell...
    terrain.walkable[cellIndex(13, 14)] = 0;
    refreshClearRings(terrain);
    updateNav(nav, terrain, {390.0f, 410.0f});
    EXPECT_EQ(nav.heroPoint, (Vec2{390.0f, 410.0f}));
    EXPECT_EQ(navDistance(nav, 14, 14), 4);

    // ...and is once he steps into the next one.
    updateNav(nav, terrain, cellCentre(11, 12));
    EXPECT_EQ(nav.heroCell, (CellCoord{11, 12}));
    EXPECT_EQ(navDistance(nav, 14, 14), -1);
    EXPECT_EQ(navDistance(nav, 12, 12), 1);

    EXPECT_EQ(nav.distance.data(), distanceStorage);
    EXPECT_EQ(nav.queue.data(), queueStorage);
}

TEST(NavField, ClearForgetsTheHero) {
    const Terrain terrain = room();
    NavField nav;
    updateNav(nav, terrain, kHeroInRoom);
    nav.clear();
    EXPECT_EQ(nav.heroCell, (CellCoord{-1, -1}));
    EXPECT_EQ(navDistance(nav, 12, 12), -1);
    updateNav(nav, terrain, kHeroInRoom);
    EXPECT_EQ(navDistance(nav, 10, 10), 4);
}

TEST(NavField, GeneratedBattlefieldDistancesAreConsistent) {
    Terrain terrain;
    generateTerrain(terrain, 31337, -1);
    NavField nav;
    updateNav(nav, terrain, terrain.heroStart());
    EXPECT_EQ(navDistance(nav, terrain.startCell.x, terrain.startCell.y), 0);
    int reached = 0;
    for (int cy = 0; cy < kGridCells; ++cy) {
        for (int cx = 0; cx < kGridCells; ++cx) {
            const std::int32_t d = navDistance(nav, cx, cy);
            if (d < 0) {
                continue;
            }
            ++reached;
            ASSERT_TRUE(terrain.isWalkableCell(cx, cy));
            bool hasParent = d == 0;
            for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                const std::int32_t n = navDistance(nav, cx + dx, cy + dy);
                if (terrain.isWalkableCell(cx + dx, cy + dy)) {
                    ASSERT_GE(n, 0);
                    ASSERT_LE(std::abs(n - d), 1);
                }
                hasParent = hasParent || n == d - 1;
            }
            ASSERT_TRUE(hasParent) << cx << "," << cy;
        }
    }
    EXPECT_GT(reached, 20000);
}

// The field of a hero at `hero`, searched whole on a fresh field.
std::vector<std::int32_t> wholeField(const Terrain& terrain, Vec2 hero) {
    NavField fresh;
    updateNav(fresh, terrain, hero);
    settleNav(fresh);
    return fresh.distance;
}

// A hero walking across a generated battlefield (one cell at a time, a jump, a step back): whatever the
// questions asked of the field in between, every answer is the whole search's, the cells asked about first
// included, and settling the field leaves exactly the whole search's distances.
TEST(NavField, ASearchAskedOnlyNearTheHeroAnswersAsTheWholeSearch) {
    Terrain terrain;
    generateTerrain(terrain, 4242, 7);
    NavField nav;
    const Vec2 start = terrain.heroStart();
    const Vec2 walk[] = {start,
                         start + Vec2{32.0f, 0.0f},
                         start + Vec2{64.0f, 0.0f},
                         start + Vec2{64.0f, 32.0f},
                         start + Vec2{64.0f, 32.0f},
                         start + Vec2{-700.0f, 450.0f},
                         start + Vec2{-700.0f, 482.0f},
                         start + Vec2{64.0f, 32.0f},
                         start};
    int asked = 0;
    for (std::size_t k = 0; k < std::size(walk); ++k) {
        updateNav(nav, terrain, walk[k]);
        const std::vector<std::int32_t> expected = wholeField(terrain, walk[k]);
        // Near cells in a scattered order, then a far one, then a look at what the search has settled.
        const CellCoord hero = nav.heroCell;
        for (int i = 0; i < 40; ++i) {
            const int cx = hero.x + (i * 7) % 13 - 6;
            const int cy = hero.y + (i * 5) % 11 - 5;
            const std::int32_t d = navDistance(nav, cx, cy);
            ASSERT_EQ(d, isInsideGrid(cx, cy) ? expected[static_cast<std::size_t>(cellIndex(cx, cy))] : -1)
                << "step " << k << " cell " << cx << "," << cy;
            ASSERT_EQ(navReachable(nav, cx, cy), d >= 0);
            ++asked;
        }
        if (k % 3 == 2) {
            const int far = cellIndex(hero.x < 96 ? 180 : 10, hero.y < 96 ? 170 : 20);
            ASSERT_EQ(navDistance(nav, far % kGridCells, far / kGridCells), expected[static_cast<std::size_t>(far)]);
        }
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_TRUE(nav.distance[i] == -1 || nav.distance[i] == expected[i]) << "step " << k << " cell " << i;
            ASSERT_EQ(navReachable(nav, static_cast<int>(i) % kGridCells, static_cast<int>(i) / kGridCells),
                      expected[i] >= 0);
        }
        if (k % 2 == 1) {
            settleNav(nav);
            ASSERT_TRUE(navSettled(nav));
            ASSERT_EQ(nav.distance, expected) << "step " << k;
        }
    }
    EXPECT_EQ(asked, 360);
}

// A step near the hero searches a few cells, not the battlefield.
TEST(NavField, AStepIntoTheNextCellSearchesOnlyAsFarAsAsked) {
    const Terrain terrain = openField();
    NavField nav;
    updateNav(nav, terrain, cellCentre(90, 90));
    ASSERT_TRUE(navSettled(nav));
    updateNav(nav, terrain, cellCentre(91, 90));
    EXPECT_EQ(navDistance(nav, 93, 91), 3);
    EXPECT_FALSE(navSettled(nav));
    EXPECT_LT(nav.reached, 64);
    EXPECT_TRUE(navReachable(nav, 2, 189));
    EXPECT_EQ(nav.distance[static_cast<std::size_t>(cellIndex(2, 189))], -1);  // not searched yet
    EXPECT_EQ(navDistance(nav, 2, 189), 89 + 99);
    EXPECT_FALSE(navReachable(nav, 1, 189));
    settleNav(nav);
    EXPECT_EQ(nav.reached, 188 * 188);
}

TEST(NextWaypoint, NearAndInSightHeadsStraightForTheHero) {
    const Terrain terrain = room();
    NavField nav;
    updateNav(nav, terrain, kHeroInRoom);
    Vec2 target{};
    EXPECT_TRUE(nextWaypoint(nav, terrain, cellCentre(10, 12), 6.0f, target));
    EXPECT_EQ(target, kHeroInRoom);
    ASSERT_EQ(navDistance(nav, 10, 10), 4);
    EXPECT_TRUE(nextWaypoint(nav, terrain, cellCentre(10, 10), 6.0f, target));
    EXPECT_EQ(target, kHeroInRoom);
}

TEST(NextWaypoint, StepsToANeighbourNearerTheHero) {
    const Terrain terrain = room();
    NavField nav;
    updateNav(nav, terrain, kHeroInRoom);
    struct Case {
        Vec2 from;
        float radius;
        CellCoord to;
    };
    const Case cases[] = {
        {cellCentre(14, 10), 6.0f, {14, 11}},  // straight down the corridor beside the wall
        {cellCentre(14, 13), 6.0f, {14, 14}},  // the diagonal (13, 14) would cut the wall's corner
        {{452.0f, 446.0f}, 0.5f, {14, 14}},    // even when the line to it would just clear the corner
        {cellCentre(14, 14), 6.0f, {13, 14}},  // distance 4, but the wall hides the hero
        {cellCentre(16, 12), 6.0f, {15, 13}},  // a diagonal two steps nearer beats the orthogonal one
    };
    for (const Case& c : cases) {
        Vec2 target{};
        EXPECT_TRUE(nextWaypoint(nav, terrain, c.from, c.radius, target)) << c.from.x << "," << c.from.y;
        EXPECT_EQ(target, cellCentre(c.to.x, c.to.y)) << c.from.x << "," << c.from.y;
    }
}

TEST(NextWaypoint, EqualNeighboursGoToTheNearerCentre) {
    Terrain terrain = openField();
    terrain.walkable[cellIndex(59, 59)] = 0;  // rules out the diagonal
    refreshClearRings(terrain);
    NavField nav;
    updateNav(nav, terrain, cellCentre(50, 50));
    ASSERT_EQ(navDistance(nav, 60, 59), 19);
    ASSERT_EQ(navDistance(nav, 59, 60), 19);
    const Vec2 centre = cellCentre(60, 60);
    Vec2 target{};
    EXPECT_TRUE(nextWaypoint(nav, terrain, {centre.x + 6.0f, centre.y - 10.0f}, 2.0f, target));
    EXPECT_EQ(target, cellCentre(60, 59));
    EXPECT_TRUE(nextWaypoint(nav, terrain, {centre.x - 10.0f, centre.y + 6.0f}, 2.0f, target));
    EXPECT_EQ(target, cellCentre(59, 60));
    // Exactly between the two: the first one examined (the row above) stays.
    EXPECT_TRUE(nextWaypoint(nav, terrain, centre, 2.0f, target));
    EXPECT_EQ(target, cellCentre(60, 59));
}

TEST(NextWaypoint, NoWayOut) {
    const Terrain terrain = room();
    NavField nav;
    updateNav(nav, terrain, kHeroInRoom);
    const Vec2 untouched{-7.0f, -7.0f};

    Vec2 target = untouched;
    EXPECT_FALSE(nextWaypoint(nav, terrain, cellCentre(20, 20), 6.0f, target));  // unreachable cell
    EXPECT_EQ(target, untouched);
    EXPECT_FALSE(nextWaypoint(nav, terrain, {-40.0f, 10.0f}, 6.0f, target));     // off the battlefield
    EXPECT_EQ(target, untouched);

    // Too wide for the corridor: every segment is blocked, so it falls back to its own cell centre.
    EXPECT_FALSE(nextWaypoint(nav, terrain, cellCentre(14, 10), 17.0f, target));
    EXPECT_EQ(target, cellCentre(14, 10));
}

TEST(NextWaypoint, OnTheHeroCellWithoutRoomToReachHimGoesToTheCellCentre) {
    Terrain terrain = openField();
    terrain.walkable[cellIndex(49, 50)] = 0;  // x 1568..1600
    refreshClearRings(terrain);
    NavField nav;
    updateNav(nav, terrain, {1602.0f, 1616.0f});  // cell (50, 50), hugging the wall
    Vec2 target{};
    // A circle of radius 12 does not fit where the hero stands, but it fits at the cell centre.
    EXPECT_TRUE(nextWaypoint(nav, terrain, {1625.0f, 1616.0f}, 12.0f, target));
    EXPECT_EQ(target, cellCentre(50, 50));
    EXPECT_TRUE(nextWaypoint(nav, terrain, {1625.0f, 1616.0f}, 1.0f, target));
    EXPECT_EQ(target, (Vec2{1602.0f, 1616.0f}));
}

}  // namespace
}  // namespace brimvale
