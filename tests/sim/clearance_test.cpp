#include "battle/sim/clearance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "battle/sim/movement.h"
#include "tests/sim/scattered_bits.h"

namespace brimvale {
namespace {

// Every cell open and walkable, the border included, so each test adds only what it is about.
Terrain openTerrain() {
    Terrain terrain;
    std::fill(terrain.walkable.begin(), terrain.walkable.end(), std::uint8_t{1});
    std::fill(terrain.cellClass.begin(), terrain.cellClass.end(), CellClass::Open);
    refreshClearRings(terrain);
    return terrain;
}

void setCell(Terrain& terrain, int cx, int cy, CellClass cls) {
    terrain.cellClass[cellIndex(cx, cy)] = cls;
    terrain.walkable[cellIndex(cx, cy)] = cls == CellClass::Open ? 1 : 0;
    refreshClearRings(terrain);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(CircleClearance, BattlefieldEdgesAndInvalidInput) {
    const Terrain terrain = openTerrain();
    struct Case {
        Vec2 p;
        float r;
        bool clear;
    };
    const Case cases[] = {
        {{3000.0f, 3000.0f}, 10.0f, true},
        {{6144.0f - 10.0f, 3000.0f}, 10.0f, false},  // touching the far edge
        {{3000.0f, 6144.0f - 10.0f}, 10.0f, false},
        {{6144.0f - 10.5f, 3000.0f}, 10.0f, true},
        {{10.0f, 3000.0f}, 10.0f, true},             // touching the near edge is allowed
        {{9.5f, 3000.0f}, 10.0f, false},
        {{3000.0f, 9.5f}, 10.0f, false},
        {{0.0f, 0.0f}, 0.0f, true},
        {{6144.0f, 100.0f}, 0.0f, false},
        {{3000.0f, 3000.0f}, -1.0f, false},
        {{kNaN, 3000.0f}, 1.0f, false},
        {{3000.0f, kInf}, 1.0f, false},
        {{3000.0f, 3000.0f}, kNaN, false},
        {{3000.0f, 3000.0f}, kInf, false},
    };
    for (const Case& c : cases) {
        for (const PassMode mode : {PassMode::Ground, PassMode::Missile, PassMode::Air}) {
            EXPECT_EQ(isCircleClear(terrain, c.p, c.r, mode), c.clear)
                << c.p.x << "," << c.p.y << " r " << c.r << " mode " << static_cast<int>(mode);
        }
    }
}

TEST(CircleClearance, PassModesDecideWhatBlocks) {
    struct Case {
        CellClass cls;
        bool ground;
        bool missile;
        bool air;
    };
    const Case cases[] = {
        {CellClass::Open, false, false, false},
        {CellClass::Water, true, false, false},
        {CellClass::Obstacle, true, true, false},
        {CellClass::Border, true, true, true},
    };
    for (const Case& c : cases) {
        Terrain terrain = openTerrain();
        setCell(terrain, 50, 50, c.cls);
        const Vec2 centre = cellCentre(50, 50);
        EXPECT_EQ(!isCircleClear(terrain, centre, 4.0f, PassMode::Ground), c.ground);
        EXPECT_EQ(!isGroundClear(terrain, centre, 4.0f), c.ground);
        EXPECT_EQ(!isCircleClear(terrain, centre, 4.0f, PassMode::Missile), c.missile);
        EXPECT_EQ(!isCircleClear(terrain, centre, 4.0f, PassMode::Air), c.air);
        EXPECT_EQ(cellBlocks(terrain, 50, 50, PassMode::Air), c.air);
    }
}

TEST(CircleClearance, CellsOutsideTheGridAlwaysBlock) {
    const Terrain terrain = openTerrain();
    for (const PassMode mode : {PassMode::Ground, PassMode::Missile, PassMode::Air}) {
        EXPECT_TRUE(cellBlocks(terrain, -1, 10, mode));
        EXPECT_TRUE(cellBlocks(terrain, 10, 192, mode));
        EXPECT_FALSE(cellBlocks(terrain, 10, 10, mode));
    }
}

TEST(CircleClearance, RadiusZeroAtAWalkableCentreIsClear) {
    Terrain terrain;
    generateTerrain(terrain, 1, 0);
    EXPECT_TRUE(isGroundClear(terrain, terrain.heroStart(), 0.0f));
    EXPECT_FALSE(isGroundClear(terrain, cellCentre(1, 1), 0.0f));
    EXPECT_FALSE(isCircleClear(terrain, cellCentre(1, 1), 0.0f, PassMode::Air));
}

// The obstacle cell (10, 10) covers x and y from 320 to 352.
TEST(CircleClearance, TangentCirclesTouchTheCellSquare) {
    Terrain terrain = openTerrain();
    setCell(terrain, 10, 10, CellClass::Obstacle);
    struct Case {
        Vec2 p;
        float r;
        bool clear;
    };
    const Case cases[] = {
        {{310.0f, 336.0f}, 10.0f, false},   // tangent to the left side
        {{310.0f, 336.0f}, 9.99f, true},
        {{336.0f, 361.5f}, 10.0f, false},   // overlapping the bottom side
        {{336.0f, 362.0f}, 10.0f, true},    // cells are half-open: y = 352 already belongs to the next row
        {{314.0f, 312.0f}, 10.0f, false},   // 6, 8 from the top-left corner: distance exactly 10
        {{314.0f, 312.0f}, 9.9f, true},     // a box test would still block here
        {{358.0f, 360.0f}, 9.9f, true},     // off the bottom-right corner
        {{358.0f, 360.0f}, 10.0f, false},
        {{336.0f, 336.0f}, 0.0f, false},    // centre inside the cell
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isGroundClear(terrain, c.p, c.r), c.clear) << c.p.x << "," << c.p.y << " r " << c.r;
    }
}

TEST(BoxClearance, TheBoxClearsEveryCircleInsideIt) {
    Terrain terrain = openTerrain();
    setCell(terrain, 20, 10, CellClass::Obstacle);  // x 640..672, y 320..352
    setCell(terrain, 30, 10, CellClass::Water);
    struct Case {
        Vec2 min;
        Vec2 max;
        PassMode mode;
        bool clear;
    };
    const Case cases[] = {
        {{500.0f, 300.0f}, {639.5f, 360.0f}, PassMode::Ground, true},
        {{500.0f, 300.0f}, {640.0f, 360.0f}, PassMode::Ground, false},  // touches the obstacle's cell
        {{672.0f, 352.0f}, {700.0f, 400.0f}, PassMode::Ground, true},   // from its far corner on, as circles
        {{671.5f, 351.5f}, {700.0f, 400.0f}, PassMode::Ground, false},
        {{950.0f, 300.0f}, {1000.0f, 330.0f}, PassMode::Ground, false},  // water stops the ground
        {{950.0f, 300.0f}, {1000.0f, 330.0f}, PassMode::Missile, true},  // but not a missile
        {{600.0f, 300.0f}, {700.0f, 330.0f}, PassMode::Air, true},
        {{0.0f, 0.0f}, {10.0f, 10.0f}, PassMode::Air, true},
        {{-0.5f, 0.0f}, {10.0f, 10.0f}, PassMode::Air, false},  // off the battlefield
        {{6000.0f, 10.0f}, {6144.0f, 20.0f}, PassMode::Air, false},
        {{100.0f, 100.0f}, {90.0f, 200.0f}, PassMode::Air, false},  // turned inside out
        {{kNaN, 100.0f}, {200.0f, 200.0f}, PassMode::Air, false},
        {{100.0f, 100.0f}, {200.0f, kInf}, PassMode::Air, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isBoxClear(terrain, c.min, c.max, c.mode), c.clear)
            << c.min.x << "," << c.min.y << " " << c.max.x << "," << c.max.y;
    }
    // Every circle the first box holds is clear.
    for (float x = 512.0f; x <= 627.5f; x += 7.25f) {
        for (float y = 312.0f; y <= 348.0f; y += 4.5f) {
            EXPECT_TRUE(isCircleClear(terrain, {x, y}, 12.0f, PassMode::Ground)) << x << "," << y;
        }
    }
}

TEST(SegmentClearance, SamplesCatchThinWallsAndIncludeBothEnds) {
    Terrain terrain = openTerrain();
    setCell(terrain, 20, 10, CellClass::Obstacle);  // x 640..672, y 320..352
    struct Case {
        Vec2 a;
        Vec2 b;
        float r;
        bool clear;
    };
    const Case cases[] = {
        {{600.0f, 336.0f}, {720.0f, 336.0f}, 1.0f, false},  // straight through the wall
        {{600.0f, 300.0f}, {720.0f, 300.0f}, 1.0f, true},   // passes above it
        {{600.0f, 300.0f}, {720.0f, 300.0f}, 20.0f, false}, // too wide to pass above it
        {{600.0f, 336.0f}, {650.0f, 336.0f}, 1.0f, false},  // ends inside
        {{650.0f, 336.0f}, {600.0f, 336.0f}, 1.0f, false},  // starts inside
        {{600.0f, 336.0f}, {600.0f, 336.0f}, 1.0f, true},   // zero length
        {{660.0f, 336.0f}, {660.0f, 336.0f}, 1.0f, false},
        {{630.0f, 310.0f}, {682.0f, 362.0f}, 0.0f, false},  // diagonal through the cell
        {{630.0f, 300.0f}, {700.0f, 300.0f}, 0.0f, true},
        {{600.0f, 364.0f}, {700.0f, 264.0f}, 0.0f, false},  // clips the corner over a chord of under 6 px
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isSegmentClear(terrain, c.a, c.b, c.r, PassMode::Ground), c.clear)
            << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y << " r " << c.r;
    }
    EXPECT_TRUE(isSegmentClear(terrain, {600.0f, 336.0f}, {720.0f, 336.0f}, 1.0f, PassMode::Air));
    EXPECT_FALSE(isSegmentClear(terrain, {kNaN, 336.0f}, {720.0f, 336.0f}, 1.0f, PassMode::Air));
}

// The last sample is a + (b - a), which in floats can land an ulp off b: the sampled point decides.
TEST(SegmentClearance, LastSampleIsTakenAlongTheSegment) {
    Terrain terrain = openTerrain();
    setCell(terrain, 30, 10, CellClass::Obstacle);  // x 960..992, y 320..352
    const float justBeforeWall = 0x1.dffffep+9f;    // 960 minus one ulp
    struct Case {
        float ax;
        float r;
        bool clear;
    };
    const Case cases[] = {
        {0x1.b5fff6p+8f, 0.0f, false},      // a + (b - a) rounds up onto the wall at x = 960
        {0x1.bffffap+8f, 0x1p-14f, true},   // a + (b - a) rounds down, two ulps clear of the wall
        {900.0f, 0.0f, true},               // exact: b itself, one ulp short of the wall
    };
    for (const Case& c : cases) {
        const Vec2 a{c.ax, 336.0f};
        const Vec2 b{justBeforeWall, 336.0f};
        EXPECT_EQ(isSegmentClear(terrain, a, b, c.r, PassMode::Ground), c.clear) << c.ax << " r " << c.r;
    }
}

// The rings around a cell as their definition counts them: the first ring, growing from the cell itself, that
// holds a blocking cell or leaves the grid.
int ringsByDefinition(const Terrain& terrain, int cx, int cy, PassMode mode) {
    for (int ring = 0;; ++ring) {
        for (int dy = -ring; dy <= ring; ++dy) {
            for (int dx = -ring; dx <= ring; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) == ring && cellBlocks(terrain, cx + dx, cy + dy, mode)) {
                    return ring;
                }
            }
        }
    }
}

constexpr PassMode kModes[] = {PassMode::Ground, PassMode::Missile, PassMode::Air};

TEST(ClearRings, CountTheFreeRingsAroundEveryCell) {
    Terrain terrain;
    for (const std::int32_t map : {0, 7, 13}) {
        generateTerrain(terrain, 40u + static_cast<std::uint32_t>(map), map);
        for (const PassMode mode : kModes) {
            const auto& rings = terrain.clearRings[static_cast<std::size_t>(mode)];
            int wrong = 0;
            for (int cy = 0; cy < kGridCells; cy += 5) {
                for (int cx = cy % 5; cx < kGridCells; cx += 5) {
                    wrong += rings[static_cast<std::size_t>(cellIndex(cx, cy))] == ringsByDefinition(terrain, cx, cy, mode)
                                 ? 0
                                 : 1;
                }
            }
            EXPECT_EQ(wrong, 0) << "map " << map << " mode " << static_cast<int>(mode);
        }
    }
    // A new terrain has no rings: every query looks at the cells.
    const Terrain blank;
    for (const auto& rings : blank.clearRings) {
        EXPECT_EQ(std::count(rings.begin(), rings.end(), std::uint8_t{0}), kCellCount);
    }
}

// The rings only spare looking at cells: every answer must be the one the cells alone give, near obstacles,
// water, buildings and the battlefield's edges above all.
TEST(ClearRings, AnswerEveryQueryAsTheCellsDo) {
    Terrain terrain;
    testing::ScatteredBits bits(0xC0FFEEu);
    const auto next = [&bits] { return bits.next(); };
    const auto coordinate = [&next] { return static_cast<float>(next() % 62000u) * 0.1f - 20.0f; };
    int disagreements = 0;
    int clearAnswers = 0;
    for (const std::int32_t map : {2, 11, 18}) {
        generateTerrain(terrain, 7u + static_cast<std::uint32_t>(map), map);
        Terrain cellsOnly = terrain;
        for (auto& rings : cellsOnly.clearRings) {
            std::fill(rings.begin(), rings.end(), std::uint8_t{0});
        }
        for (int i = 0; i < 20000; ++i) {
            const PassMode mode = kModes[next() % 3u];
            const Vec2 p{coordinate(), coordinate()};
            const float r = static_cast<float>(next() % 800u) * 0.1f;
            const Vec2 q = p + Vec2{static_cast<float>(next() % 4001u) * 0.1f - 200.0f,
                                    static_cast<float>(next() % 4001u) * 0.1f - 200.0f};
            const Vec2 low{std::min(p.x, q.x), std::min(p.y, q.y)};
            const Vec2 high{std::max(p.x, q.x), std::max(p.y, q.y)};
            const bool circle = isCircleClear(terrain, p, r, mode);
            const bool box = isBoxClear(terrain, low, high, mode);
            const bool segment = isSegmentClear(terrain, p, q, r, mode);
            disagreements += circle == isCircleClear(cellsOnly, p, r, mode) ? 0 : 1;
            disagreements += box == isBoxClear(cellsOnly, low, high, mode) ? 0 : 1;
            disagreements += segment == isSegmentClear(cellsOnly, p, q, r, mode) ? 0 : 1;
            clearAnswers += (circle ? 1 : 0) + (box ? 1 : 0) + (segment ? 1 : 0);
        }
    }
    EXPECT_EQ(disagreements, 0);
    EXPECT_GT(clearAnswers, 30000);  // the queries exercise the rings, not only the refusals
}

TEST(SlidingMovement, FreeMotionCoversTheWholeDelta) {
    const Terrain terrain = openTerrain();
    Vec2 position{1000.0f, 1000.0f};
    const float moved = moveWithCollision(terrain, position, {30.0f, -40.0f}, 10.0f, PassMode::Ground);
    EXPECT_NEAR(moved, 50.0f, 1e-3f);
    EXPECT_NEAR(position.x, 1030.0f, 1e-3f);
    EXPECT_NEAR(position.y, 960.0f, 1e-3f);
}

TEST(SlidingMovement, ZeroAndInvalidMovesStayPut) {
    const Terrain terrain = openTerrain();
    for (const Vec2 delta : {Vec2{0.0f, 0.0f}, Vec2{kNaN, 1.0f}, Vec2{1.0f, kInf}}) {
        Vec2 position{1000.0f, 1000.0f};
        EXPECT_EQ(moveWithCollision(terrain, position, delta, 10.0f, PassMode::Ground), 0.0f);
        EXPECT_EQ(position, (Vec2{1000.0f, 1000.0f}));
    }
}

TEST(SlidingMovement, WallAcrossXKeepsTheYMotion) {
    Terrain terrain = openTerrain();
    for (int cy = 0; cy < kGridCells; ++cy) {
        setCell(terrain, 20, cy, CellClass::Obstacle);  // wall from x = 640
    }
    Vec2 position{620.0f, 1000.0f};
    const float moved = moveWithCollision(terrain, position, {15.0f, 12.0f}, 10.0f, PassMode::Ground);
    EXPECT_LT(position.x, 630.0f);
    EXPECT_GT(position.x, 620.0f);
    EXPECT_NEAR(position.y, 1012.0f, 1e-3f);
    EXPECT_GT(moved, 12.0f);
    EXPECT_LT(moved, std::hypot(15.0f, 12.0f));
    EXPECT_TRUE(isGroundClear(terrain, position, 10.0f));
    // Missiles and fliers pass where walkers are stopped only by obstacles; the wall is one.
    Vec2 flier{620.0f, 1000.0f};
    moveWithCollision(terrain, flier, {40.0f, 0.0f}, 10.0f, PassMode::Air);
    EXPECT_NEAR(flier.x, 660.0f, 1e-3f);
}

TEST(SlidingMovement, CornerStopsBothAxes) {
    Terrain terrain = openTerrain();
    setCell(terrain, 20, 20, CellClass::Obstacle);  // 640..672
    setCell(terrain, 19, 20, CellClass::Obstacle);
    setCell(terrain, 20, 19, CellClass::Obstacle);
    Vec2 position{625.0f, 625.0f};  // in the inner corner of an L of obstacles
    const float moved = moveWithCollision(terrain, position, {20.0f, 20.0f}, 10.0f, PassMode::Ground);
    EXPECT_LT(moved, 7.1f);
    EXPECT_GT(position.x, 627.0f);
    EXPECT_GT(position.y, 627.0f);
    EXPECT_LT(position.x, 630.0f);
    EXPECT_LT(position.y, 630.0f);
    EXPECT_EQ(moveWithCollision(terrain, position, {20.0f, 20.0f}, 10.0f, PassMode::Ground), 0.0f);
}

TEST(SlidingMovement, CircleCanLeaveAnObstacleItOverlaps) {
    Terrain terrain = openTerrain();
    setCell(terrain, 10, 10, CellClass::Obstacle);  // x 320..352
    Vec2 outward{360.0f, 336.0f};                   // overlapping the cell by 2 px
    ASSERT_FALSE(isGroundClear(terrain, outward, 10.0f));
    EXPECT_GT(moveWithCollision(terrain, outward, {6.0f, 0.0f}, 10.0f, PassMode::Ground), 0.0f);
    EXPECT_NEAR(outward.x, 366.0f, 1e-3f);

    Vec2 inward{360.0f, 336.0f};
    EXPECT_EQ(moveWithCollision(terrain, inward, {-6.0f, 0.0f}, 10.0f, PassMode::Ground), 0.0f);
    EXPECT_EQ(inward, (Vec2{360.0f, 336.0f}));
}

TEST(SlidingMovement, LongMovesStopAtTheFirstWall) {
    Terrain terrain = openTerrain();
    setCell(terrain, 20, 10, CellClass::Obstacle);  // x 640..672, y 320..352
    Vec2 position{500.0f, 336.0f};
    moveWithCollision(terrain, position, {400.0f, 0.0f}, 4.0f, PassMode::Ground);
    EXPECT_LT(position.x, 636.0f);
    EXPECT_GE(position.x, 633.0f);  // sub-steps of at most 3 px
}

}  // namespace
}  // namespace brimvale
