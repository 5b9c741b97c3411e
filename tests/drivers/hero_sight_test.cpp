/*
 * Tests that observe fills a HeroSight with only what the camera view shows. Enemies, missiles and
 * pickups appear only inside the view rect, and ground inside it copies the battle while ground
 * outside reads as impassable Border. The veteran pilot decides from such a sight through
 * veteranInput. The tests check that its input ignores anything off screen, that it heads for a
 * gem, and that it avoids a grunt's strike. Every battle here calls reportCameraView after reset
 * and after each step, so the view that observe reads follows the hero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "battle/sim/battle.h"
#include "battle/sim/battle_queries.h"
#include "battle/sim/phases.h"
#include "battle/pilot/hero_sight.h"
#include "tools/drivers/pilot.h"
#include "battle/pilot/veteran.h"

namespace brimvale::simtool {
namespace {

// A battle on a map with open ground around the start, the camera's view reported.
std::unique_ptr<Battle> openBattle() {
    auto battle = std::make_unique<Battle>();
    battle->reset(4242, 2);
    // The first observe reads this reported view.
    reportCameraView(*battle);
    return battle;
}

// A spear moving down at 100 per second. Its radius of 5 is what showsIn receives in the first
// test.
Projectile missileAt(Vec2 position, Vec2 velocity) {
    Projectile missile;
    missile.kind = ProjectileKind::Spear;
    missile.position = position;
    missile.velocity = velocity;
    missile.radius = 5.0f;
    missile.damage = 10.0f;
    missile.lifetime = 3.0f;
    missile.scale = 1.0f;
    return missile;
}

// Offsets from the hero: the view is 480 x 270 around him, so these lie inside it...
constexpr Vec2 kInside[] = {{100.0f, 0.0f}, {-200.0f, 100.0f}, {230.0f, -120.0f}};
// ... and these outside it, some only just.
constexpr Vec2 kOutside[] = {{300.0f, 0.0f}, {0.0f, -200.0f}, {-260.0f, 150.0f}, {900.0f, 900.0f}};

// Puts a grunt, a gem, a meat and a spear missile at each offset. So each place adds one enemy,
// one missile and two pickups.
void addEverywhere(Battle& battle, std::span<const Vec2> offsets) {
    for (const Vec2 offset : offsets) {
        const Vec2 p = battle.heroPosition + offset;
        spawnEnemy(battle, EnemyId::Grunt, p, 1.0f, 1.0f);
        spawnGem(battle, p, 1, 0xFFFFFF, false);
        addPickup(battle, p, PickupKind::Meat);
        battle.projectiles.push_back(missileAt(p, {0.0f, 100.0f}));
    }
}

// The view is 480 x 270 around the hero, so its half-sizes are 240 and 135. (230, -120) is inside;
// (300, 0) and (0, -200) are 60 and 65 past an edge. Three inside places should give 3 enemies, 3
// missiles and 6 pickups, and none of the four outside places should count.
TEST(HeroSight, SeesOnlyWhatTheScreenShows) {
    auto battle = openBattle();
    addEverywhere(*battle, kInside);
    addEverywhere(*battle, kOutside);
    HeroSight sight;
    observe(*battle, sight);

    EXPECT_EQ(sight.enemies.size(), std::size(kInside));
    EXPECT_EQ(sight.missiles.size(), std::size(kInside));
    EXPECT_EQ(sight.pickups.size(), 2 * std::size(kInside));  // a gem and a meat at each place
    for (const SeenEnemy& enemy : sight.enemies) {
        EXPECT_TRUE(showsIn(sight.view, enemy.position, enemy.radius));
    }
    for (const SeenMissile& missile : sight.missiles) {
        EXPECT_TRUE(showsIn(sight.view, missile.position, missile.radius));
    }
    for (const SeenPickup& pickup : sight.pickups) {
        EXPECT_TRUE(showsIn(sight.view, pickup.position, 0.0f));
    }
}

TEST(HeroSight, GroundOutsideTheScreenReadsAsWall) {
    auto battle = openBattle();
    HeroSight sight;
    observe(*battle, sight);
    const ViewRect first = sight.view;
    int seen = 0;
    for (int cy = 0; cy < kGridCells; ++cy) {
        for (int cx = 0; cx < kGridCells; ++cx) {
            const auto i = static_cast<std::size_t>(cellIndex(cx, cy));
            const Vec2 lo{static_cast<float>(cx * kCellSize), static_cast<float>(cy * kCellSize)};
            // A cell is visible when its square [lo, lo + kCellSize) overlaps the view. A cell
            // whose left edge sits exactly on max.x still counts.
            const bool visible = lo.x <= first.max.x && lo.x + kCellSize > first.min.x && lo.y <= first.max.y &&
                                 lo.y + kCellSize > first.min.y;
            if (visible) {
                ++seen;
                ASSERT_EQ(sight.ground.cellClass[i], battle->terrain.cellClass[i]) << cx << "," << cy;
                ASSERT_EQ(sight.ground.walkable[i], battle->terrain.walkable[i]) << cx << "," << cy;
            } else {
                ASSERT_EQ(sight.ground.cellClass[i], CellClass::Border) << cx << "," << cy;
                ASSERT_EQ(sight.ground.walkable[i], 0) << cx << "," << cy;
            }
        }
    }
    EXPECT_GT(seen, 100);

    // Once the camera has moved on, the old ground is forgotten.
    const Vec2 firstCentre = (first.min + first.max) * 0.5f;
    battle->heroPosition += Vec2{1500.0f, 0.0f};
    reportCameraView(*battle);
    observe(*battle, sight);
    const int cx = static_cast<int>(firstCentre.x) / kCellSize;
    const int cy = static_cast<int>(firstCentre.y) / kCellSize;
    EXPECT_EQ(sight.ground.cellClass[static_cast<std::size_t>(cellIndex(cx, cy))], CellClass::Border);
}

// Whatever lies off screen, the veteran's input is the same: it is a function of the screen alone.
TEST(Veteran, DecidesFromTheScreenAlone) {
    // Up to 90 seconds of 60 Hz steps. A comparison runs at steps 150, 450, 750 and so on, giving
    // up to 18 while the battle runs, and at least 10 are required.
    auto battle = openBattle();
    Pilot pilot;
    pilot.kind = PilotKind::Veteran;
    int compared = 0;
    for (int stepIndex = 0; stepIndex < 60 * 90 && battle->outcome == Outcome::Running; ++stepIndex) {
        Vec2 move;
        bool dash = false;
        pilot.choose(*battle, 1.0f / 60.0f, move, dash);
        if (stepIndex % 300 == 150) {
            // The copy is crowded and altered, so the original battle steps on untouched.
            auto crowded = std::make_unique<Battle>(*battle);
            addEverywhere(*crowded, kOutside);
            for (Enemy& enemy : crowded->enemies) {
                // Only enemies clear of the view by 40 are nudged. A shift of about 8.6 cannot
                // bring them into sight, so any change in input would come from off-screen
                // knowledge.
                if (!isOnScreen(*crowded, enemy.position) && !showsIn(currentViewRect(*crowded), enemy.position, 40.0f)) {
                    enemy.position += Vec2{7.0f, -5.0f};
                }
            }
            HeroSight sight;
            observe(*crowded, sight);
            Vec2 otherMove;
            bool otherDash = false;
            veteranInput(sight, otherMove, otherDash);
            EXPECT_EQ(otherMove, move) << "at step " << stepIndex;
            EXPECT_EQ(otherDash, dash) << "at step " << stepIndex;
            ++compared;
        }
        battle->step(1.0f / 60.0f, move, dash);
        reportCameraView(*battle);
    }
    EXPECT_GE(compared, 10);
}

// The first direction the veteran walks from a fresh sight of `battle`.
Vec2 veteranMove(const Battle& battle) {
    HeroSight sight;
    observe(battle, sight);
    Vec2 move;
    bool dash = false;
    veteranInput(sight, move, dash);
    return move;
}

TEST(Veteran, WalksToAGem) {
    const Vec2 gems[] = {{120.0f, 0.0f}, {-90.0f, -90.0f}, {0.0f, 110.0f}};
    for (const Vec2 gem : gems) {
        auto battle = openBattle();
        battle->enemies.clear();
        spawnGem(*battle, battle->heroPosition + gem, 1, 0xFFFFFF, false);
        const Vec2 move = veteranMove(*battle);
        // A dot product above 0.9 means the move is within about 26 degrees of the gem's
        // direction. Clearing the enemies leaves the gem as the only thing to act on.
        EXPECT_GT(dot(move, normalize(gem)), 0.9f) << gem.x << "," << gem.y << ": move " << move.x << "," << move.y;
    }
}

// A grunt that has begun its strike next to the hero misses: the veteran steps out before the wind-up.
TEST(Veteran, StepsOutOfAStrike) {
    // Each grunt starts 16 to 17 pixels from the hero. The test then runs 30 steps, half a second,
    // during which the hero's health must not drop.
    const Vec2 grunts[] = {{16.0f, 0.0f}, {0.0f, 17.0f}, {-12.0f, -12.0f}};
    for (const Vec2 offset : grunts) {
        auto battle = openBattle();
        battle->enemies.clear();
        Enemy* grunt = spawnEnemy(*battle, EnemyId::Grunt, battle->heroPosition + offset, 1.0f, 1.0f);
        grunt->attackClock = 0.02f;
        grunt->attackCooldown = 1.0f;
        grunt->health = grunt->maxHealth = 1000.0f;  // the hero's own swing must not settle it
        const float health = battle->heroHealth;
        Pilot pilot;
        pilot.kind = PilotKind::Veteran;
        for (int i = 0; i < 30; ++i) {
            Vec2 move;
            bool dash = false;
            pilot.choose(*battle, 1.0f / 60.0f, move, dash);
            battle->step(1.0f / 60.0f, move, dash);
            reportCameraView(*battle);
        }
        EXPECT_EQ(battle->heroHealth, health) << "grunt at " << offset.x << "," << offset.y;
    }
}

// Parsing is case-sensitive, so "Veteran" and the empty name give nullopt, while "autopilot" is
// another name for Simple. Each of the five kinds round-trips through pilotName.
TEST(Pilot, NamesOfTheInputs) {
    EXPECT_EQ(parsePilot("autopilot"), PilotKind::Simple);  // the name the tools have always used
    EXPECT_EQ(parsePilot("simple"), PilotKind::Simple);
    EXPECT_EQ(parsePilot("veteran"), PilotKind::Veteran);
    EXPECT_EQ(parsePilot("idle"), PilotKind::Idle);
    EXPECT_EQ(parsePilot("Veteran"), std::nullopt);
    EXPECT_EQ(parsePilot(""), std::nullopt);
    for (const PilotKind kind : {PilotKind::Idle, PilotKind::East, PilotKind::Circle, PilotKind::Simple,
                                 PilotKind::Veteran}) {
        EXPECT_EQ(parsePilot(pilotName(kind)), kind);
    }
}

}  // namespace
}  // namespace brimvale::simtool
