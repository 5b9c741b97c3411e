// The arithmetic of the battle scene that needs no renderer: camera, sheet frames, depth order, corpse
// timing and missile frames.
#include "battle/view/camera.h"
#include "battle/view/corpse_timing.h"
#include "battle/view/projectile_sprite.h"
#include "battle/view/scene_effects.h"
#include "battle/view/scene_order.h"
#include "battle/view/sprite_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

using brimvale::EnemyId;
using brimvale::Vec2;

// The expected values match a zoom of 2 with a 960×540 view, clamped to 0 through 2 × 6144 − 960 =
// 11328 across and 0 through 2 × 6144 − 540 = 11748 down.
TEST(BattleCamera, CentresTheHeroAndNeverLeavesTheBattlefield) {
    const struct {
        Vec2 hero;
        Vec2 camera;
    } cases[] = {
        {{0.0f, 0.0f}, {0.0f, 0.0f}},                   // top-left corner
        {{6144.0f, 6144.0f}, {11328.0f, 11748.0f}},     // bottom-right corner
        {{100.0f, 50.0f}, {0.0f, 0.0f}},                // still clamped
        {{3072.0f, 3072.0f}, {5664.0f, 5874.0f}},       // the middle: 2x - 480, 2y - 270
        {{1000.25f, 1000.75f}, {1521.0f, 1732.0f}},     // rounded to whole pixels, halves away from zero
        {{6000.0f, 100.0f}, {11328.0f, 0.0f}},
    };
    // For the hero at (1000.25, 1000.75), 2000.5 − 480 = 1520.5 rounds to 1521 and 2001.5 − 270 =
    // 1731.5 rounds to 1732; at x 6000, 12000 − 480 = 11520 is clamped to 11328.
    for (const auto& c : cases) {
        const Vec2 camera = brimvale::battleCamera(c.hero);
        EXPECT_FLOAT_EQ(camera.x, c.camera.x) << c.hero.x << "," << c.hero.y;
        EXPECT_FLOAT_EQ(camera.y, c.camera.y) << c.hero.x << "," << c.hero.y;
    }
}

// Eight directions share five sheet columns: 0 to 4 are drawn as they are, and 5, 6 and 7 reuse
// columns 3, 2 and 1 mirrored.
TEST(SpriteFrame, WestFacingDirectionsMirrorTheEastFacingColumns) {
    const struct {
        std::uint32_t direction;
        std::int32_t column;
        bool mirrored;
    } cases[] = {{0, 0, false}, {1, 1, false}, {2, 2, false}, {3, 3, false}, {4, 4, false},
                 {5, 3, true},  {6, 2, true},  {7, 1, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(brimvale::spriteColumn(c.direction), c.column) << c.direction;
        EXPECT_EQ(brimvale::spriteMirrored(c.direction), c.mirrored) << c.direction;
        // The 320-pixel-wide base sheet holds five 64-pixel columns, so the source x is 64 ×
        // column.
        const brimvale::SpriteFrame frame = brimvale::spriteFrame(320, 576, {0.0f, 0.0f}, c.direction, 0, true, 1.0f, 0.0f);
        EXPECT_FLOAT_EQ(frame.source.x, 64.0f * static_cast<float>(c.column)) << c.direction;
        EXPECT_EQ(frame.mirrored, c.mirrored) << c.direction;
    }
}

TEST(SpriteFrame, RowsAreClampedIntoTheSheet) {
    const struct {
        std::int32_t requested;
        std::int32_t drawn;
    } cases[] = {{12, 8}, {9, 8}, {8, 8}, {0, 0}, {-1, 0}, {-40, 0}, {4, 4}};
    for (const auto& c : cases) {
        // 9 rows of 64 x 64.
        const brimvale::SpriteFrame frame = brimvale::spriteFrame(320, 576, {0.0f, 0.0f}, 4, c.requested, true, 1.0f, 0.0f);
        // Requests past row 8 draw row 8 and negative ones draw row 0, and the source y follows
        // the clamped row.
        EXPECT_EQ(frame.row, c.drawn) << c.requested;
        EXPECT_FLOAT_EQ(frame.source.y, 64.0f * static_cast<float>(c.drawn)) << c.requested;
    }
}

TEST(SpriteFrame, BothSheetsLandOnTheSameSquareWithTheFeetOnThePosition) {
    const Vec2 screen{400.0f, 300.0f};
    // The base sheet (flag true) and a double-size 640×1152 sheet (flag false) must give the same
    // screen square, so only the source rectangle doubles.
    const brimvale::SpriteFrame base = brimvale::spriteFrame(320, 576, screen, 2, 0, true, 1.5f, 0.0f);
    const brimvale::SpriteFrame upscaled = brimvale::spriteFrame(640, 1152, screen, 2, 0, false, 1.5f, 0.0f);
    for (const brimvale::SpriteFrame& frame : {base, upscaled}) {
        EXPECT_FLOAT_EQ(frame.destination.w, 192.0f);  // 64 battlefield pixels x 1.5, at zoom 2
        EXPECT_FLOAT_EQ(frame.destination.h, 192.0f);
        // The sprite is centred on the position: 400 − 192/2.
        EXPECT_FLOAT_EQ(frame.destination.x, 400.0f - 96.0f);
        // Three quarters of the height above the position.
        EXPECT_FLOAT_EQ(frame.destination.y + 0.75f * frame.destination.h, 300.0f);
    }
    EXPECT_FLOAT_EQ(upscaled.source.w, 128.0f);
    // Squash flattens from the top: the feet stay where they were.
    const brimvale::SpriteFrame squashed = brimvale::spriteFrame(320, 576, screen, 2, 0, true, 1.0f, 0.16f);
    EXPECT_FLOAT_EQ(squashed.destination.h, 128.0f * 0.84f);
    EXPECT_FLOAT_EQ(squashed.destination.y, 300.0f - 1.5f * 64.0f * 0.84f);
}

TEST(SpriteFrame, FadedAlphaIsFlooredIntoAByte) {
    // Alpha is scaled by 255 and floored: 0.999 gives 254.7, which becomes 254, and 0.5 gives
    // 127.5, which becomes 127.
    EXPECT_EQ(brimvale::alphaByte(0.999f), 254);
    EXPECT_EQ(brimvale::alphaByte(1.0f), 255);
    EXPECT_EQ(brimvale::alphaByte(0.5f), 127);
    EXPECT_EQ(brimvale::alphaByte(0.0f), 0);
    // Shadow alphas above one byte wrap, as every computed channel does.
    EXPECT_EQ(brimvale::floorByte(256.5f), 0);
    // NaN yields 0 instead of an undefined conversion.
    EXPECT_EQ(brimvale::floorByte(NAN), 0);
}

TEST(SceneOrder, SortsByKeyAndKeepsTheOrderOfAdditionOnTies) {
    brimvale::SceneOrder order;
    order.reserve(8);
    // Capacity is recorded after reserve, so the end of the test can show that refilling and
    // sorting allocate nothing.
    const std::size_t capacity = order.capacity();
    order.add(100.0f, brimvale::SceneEntryKind::Hero, 0);
    order.add(100.0f, brimvale::SceneEntryKind::Enemy, 0);                                  // same y as the hero
    // With the flag true the key for y 100 becomes 250, which puts the dragon after the grunt at
    // 180.
    order.add(brimvale::enemySortKey(100.0f, true), brimvale::SceneEntryKind::Enemy, 1);    // a dragon there
    order.add(brimvale::enemySortKey(180.0f, false), brimvale::SceneEntryKind::Enemy, 2);   // a grunt lower down
    order.add(50.0f, brimvale::SceneEntryKind::Critter, 0);
    order.add(100.0f, brimvale::SceneEntryKind::Building, 0);
    // The sort is stable: the hero, the first enemy and the building all have key 100 and keep the
    // order they were added in.
    order.sort();
    const auto& entries = order.entries();
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].kind, brimvale::SceneEntryKind::Critter);
    EXPECT_EQ(entries[1].kind, brimvale::SceneEntryKind::Hero);  // hero before the enemy at an equal key
    EXPECT_EQ(entries[2].kind, brimvale::SceneEntryKind::Enemy);
    EXPECT_EQ(entries[2].index, 0);
    EXPECT_EQ(entries[3].kind, brimvale::SceneEntryKind::Building);
    EXPECT_EQ(entries[4].index, 2);  // the grunt at 180 ...
    EXPECT_EQ(entries[5].index, 1);  // ... under the dragon, which sorts at 250
    EXPECT_FLOAT_EQ(entries[5].key, 250.0f);
    // Filling and sorting again never grows the list.
    order.clear();
    for (int i = 0; i < 8; ++i) {
        // Keys 8 down to 1 arrive in reverse, so the sort has to move every entry.
        order.add(static_cast<float>(8 - i), brimvale::SceneEntryKind::Enemy, i);
    }
    order.sort();
    EXPECT_EQ(order.capacity(), capacity);
}

TEST(CorpseTiming, BurstsFadesAndHoldsByKind) {
    const brimvale::CorpseTiming sapper = brimvale::corpseTiming(EnemyId::GoblinSapper);
    // A sapper is visible at 0.3 s and gone by 0.525 s, and the dragon and fire elemental are gone
    // by then too.
    EXPECT_GT(brimvale::corpseAlpha(sapper, 0.3f), 0.0f);
    EXPECT_FLOAT_EQ(brimvale::corpseAlpha(sapper, 0.525f), 0.0f);
    EXPECT_FLOAT_EQ(brimvale::corpseAlpha(sapper, 1.0f), 0.0f);
    for (EnemyId burst : {EnemyId::Dragon, EnemyId::FireElemental}) {
        EXPECT_FLOAT_EQ(brimvale::corpseAlpha(brimvale::corpseTiming(burst), 0.525f), 0.0f);
    }

    const brimvale::CorpseTiming grunt = brimvale::corpseTiming(EnemyId::Grunt);
    const struct {
        float age;
        float alpha;
    } fades[] = {{0.0f, 1.0f}, {5.0f, 1.0f}, {8.0f, 1.0f}, {9.0f, 0.5f}, {9.5f, 0.25f}, {10.0f, 0.0f}, {12.0f, 0.0f}};
    // A grunt holds full alpha for 8 s and then fades evenly to 0 over the next 2 s: 9 s gives 0.5
    // and 9.5 s gives 0.25.
    for (const auto& c : fades) {
        EXPECT_FLOAT_EQ(brimvale::corpseAlpha(grunt, c.age), c.alpha) << c.age;
    }
    // The death plays in 0.525 s and then holds its last frame.
    EXPECT_EQ(brimvale::corpseRow(grunt, 0.0f, 5), 0);
    // The third argument is the number of frames, so the last row is 4.
    EXPECT_EQ(brimvale::corpseRow(grunt, 0.3f, 5), 2);
    EXPECT_EQ(brimvale::corpseRow(grunt, 0.525f, 5), 4);
    EXPECT_EQ(brimvale::corpseRow(grunt, 9.0f, 5), 4);

    const brimvale::CorpseTiming daemon = brimvale::corpseTiming(EnemyId::Daemon);
    // The daemon's death lasts 1 s instead of 0.525 s, so halfway through it is on row 2.
    EXPECT_FLOAT_EQ(daemon.lasting, 1.0f);
    EXPECT_EQ(brimvale::corpseRow(daemon, 0.5f, 5), 2);

    // Catapults leave no corpse to draw at all.
    EXPECT_FALSE(brimvale::corpseDrawn(EnemyId::Catapult));
    EXPECT_TRUE(brimvale::corpseDrawn(EnemyId::Grunt));
}

// Rotation is in degrees with y down, so −90 is up and 90 is down; each 45° step picks a column as
// the sprite directions do, with left-facing angles mirrored.
TEST(ProjectileSprite, FireballPicksADirectionColumnInsteadOfRotating) {
    const struct {
        float rotation;
        std::int32_t column;
        bool mirrored;
    } cases[] = {
        {-90.0f, 0, false},   // up
        {-45.0f, 1, false},   // up-right
        {0.0f, 2, false},     // right
        {90.0f, 4, false},    // down
        {135.0f, 3, true},    // down-left
        {180.0f, 2, true},    // left
        {-180.0f, 2, true},
        {-135.0f, 1, true},   // up-left
    };
    for (const auto& c : cases) {
        const brimvale::DirectionColumn column = brimvale::fireballColumn(c.rotation);
        EXPECT_EQ(column.column, c.column) << c.rotation;
        EXPECT_EQ(column.mirrored, c.mirrored) << c.rotation;
    }
    // The rotation is the vector's angle in degrees, so (−1, −1), up and to the left, gives −135.
    EXPECT_FLOAT_EQ(brimvale::projectileRotation(-1.0f, -1.0f), -135.0f);
}

TEST(ProjectileSprite, FramesCycleFifteenTimesASecondAndSizesFollowTheKind) {
    // Frames advance 15 times a second and wrap by the kind's frame count: at 0.2 s, 15 × 0.2 = 3
    // wraps to 0 for the axe but is frame 3 for the boulder.
    EXPECT_EQ(brimvale::projectileFrame(brimvale::ProjectileKind::Axe, 0.0f), 0);
    EXPECT_EQ(brimvale::projectileFrame(brimvale::ProjectileKind::Axe, 0.1f), 1);
    EXPECT_EQ(brimvale::projectileFrame(brimvale::ProjectileKind::Axe, 0.2f), 0);  // floor(3) mod 3
    EXPECT_EQ(brimvale::projectileFrame(brimvale::ProjectileKind::Boulder, 0.2f), 3);
    EXPECT_EQ(brimvale::projectileFrame(brimvale::ProjectileKind::Spear, 5.0f), 0);
    EXPECT_FLOAT_EQ(brimvale::projectileSize(brimvale::ProjectileKind::Spear, 4.0f, 1.0f), 64.0f);
    EXPECT_FLOAT_EQ(brimvale::projectileSize(brimvale::ProjectileKind::Axe, 4.0f, 1.5f), 86.4f);
    EXPECT_FLOAT_EQ(brimvale::projectileSize(brimvale::ProjectileKind::Boulder, 10.0f, 1.0f), 60.0f);
    EXPECT_FLOAT_EQ(brimvale::projectileSize(brimvale::ProjectileKind::DeathMagic, 2.0f, 1.0f), 32.0f);
}

TEST(SceneEffects, StrikeArcShowsOnlyBetweenAFifthAndNineTenths) {
    // Both bounds are inclusive: 0.2 and 0.9 show, while 0.19 and 0.91 do not.
    EXPECT_FALSE(brimvale::arcVisible(0.0f));
    EXPECT_FALSE(brimvale::arcVisible(0.19f));
    EXPECT_TRUE(brimvale::arcVisible(0.2f));
    EXPECT_TRUE(brimvale::arcVisible(0.9f));
    EXPECT_FALSE(brimvale::arcVisible(0.91f));
    // Facing indices follow the sprite directions, 0 north and 2 east, with screen y growing
    // downward, so north has y −1.
    const Vec2 east = brimvale::facingVector(2);
    EXPECT_NEAR(east.x, 1.0f, 1e-6f);
    EXPECT_NEAR(east.y, 0.0f, 1e-6f);
    const Vec2 north = brimvale::facingVector(0);
    EXPECT_NEAR(north.y, -1.0f, 1e-6f);
}

}  // namespace
