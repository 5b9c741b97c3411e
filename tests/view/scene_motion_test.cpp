// Frames drawn between two battle steps: where moving things are placed, and what a drawn frame shows.
#include "battle/view/scene_motion.h"

#include "battle/sim/battle_queries.h"
#include "battle/view/battle_scene.h"
#include "battle/view/battle_view.h"
#include "battle/view/camera.h"
#include "engine/graphics.h"
#include "tests/app/temporary_folder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace brimvale {
namespace {

Enemy enemyAt(std::int32_t id, Vec2 position) {
    Enemy enemy;
    enemy.id = id;
    enemy.position = position;
    return enemy;
}

Projectile missileAt(std::int32_t id, Vec2 position) {
    Projectile missile;
    missile.id = id;
    missile.position = position;
    return missile;
}

class SceneMotionTest : public ::testing::Test {
protected:
    SceneMotionTest() {
        battle.reset(4242, 2);
        battle.enemies.clear();
        battle.projectiles.clear();
        battle.gems.clear();
    }

    Battle battle;
    SceneMotion motion;
};

TEST_F(SceneMotionTest, TheHeroAndTheClockAreDrawnBetweenTheLastTwoSteps) {
    battle.heroPosition = {1000.0f, 2000.0f};
    battle.elapsed = 10.0;
    motion.remember(battle);
    battle.heroPosition = {1004.0f, 1998.0f};
    battle.elapsed = 10.0 + 1.0 / 60.0;
    const struct {
        float fraction;
        Vec2 hero;
    } cases[] = {{0.0f, {1000.0f, 2000.0f}}, {0.25f, {1001.0f, 1999.5f}}, {0.5f, {1002.0f, 1999.0f}},
                 {1.0f, {1004.0f, 1998.0f}}, {-3.0f, {1000.0f, 2000.0f}}, {7.0f, {1004.0f, 1998.0f}}};
    for (const auto& c : cases) {
        motion.setFraction(c.fraction);
        motion.place(battle);
        EXPECT_FLOAT_EQ(motion.hero().x, c.hero.x) << c.fraction;
        EXPECT_FLOAT_EQ(motion.hero().y, c.hero.y) << c.fraction;
    }
    motion.setFraction(0.5f);
    motion.place(battle);
    EXPECT_NEAR(motion.clock(), 10.0f + 0.5f / 60.0f, 1e-5f);
}

// Enemies are followed by their serial numbers: one that fell between the steps shifts the others in the list
// but not where they are drawn; one that appeared is drawn where it is; one brought back into play from far
// away is drawn at its new place, not sliding across the field.
TEST_F(SceneMotionTest, EnemiesAreFollowedByTheirNumbersAndJumpsAreNotDrawnAsMoves) {
    battle.enemies = {enemyAt(3, {100.0f, 100.0f}), enemyAt(4, {200.0f, 200.0f}), enemyAt(7, {300.0f, 300.0f}),
                      enemyAt(9, {400.0f, 400.0f})};
    motion.remember(battle);
    battle.enemies = {enemyAt(3, {102.0f, 100.0f}),      // walked 2 px
                      enemyAt(7, {300.0f, 304.0f}),      // walked 4 px; enemy 4 fell before it
                      enemyAt(9, {2400.0f, 400.0f}),     // relocated by the crowd rules
                      enemyAt(12, {500.0f, 500.0f})};    // new
    motion.setFraction(0.5f);
    motion.place(battle);
    EXPECT_EQ(motion.enemy(0), (Vec2{101.0f, 100.0f}));
    EXPECT_EQ(motion.enemy(1), (Vec2{300.0f, 302.0f}));
    EXPECT_EQ(motion.enemy(2), (Vec2{2400.0f, 400.0f}));
    EXPECT_EQ(motion.enemy(3), (Vec2{500.0f, 500.0f}));
}

TEST_F(SceneMotionTest, MissilesAndGemsMoveBetweenStepsToo) {
    battle.projectiles = {missileAt(1, {10.0f, 10.0f}), missileAt(2, {50.0f, 50.0f})};
    battle.gems = {Gem{{70.0f, 70.0f}, 3, 0xFFFFFF, 0, 5}, Gem{{90.0f, 90.0f}, 3, 0xFFFFFF, 0, 6}};
    motion.remember(battle);
    battle.projectiles = {missileAt(2, {54.0f, 50.0f}), missileAt(3, {0.0f, 0.0f})};
    battle.gems = {Gem{{90.0f, 87.0f}, 3, 0xFFFFFF, 0, 6}};  // gem 5 was collected, 6 is drawn to the hero
    motion.setFraction(0.75f);
    motion.place(battle);
    EXPECT_EQ(motion.projectile(0), (Vec2{53.0f, 50.0f}));
    EXPECT_EQ(motion.projectile(1), (Vec2{0.0f, 0.0f}));
    EXPECT_EQ(motion.gem(0), (Vec2{90.0f, 87.75f}));
}

TEST_F(SceneMotionTest, AfterARestartTheBattleIsDrawnAsItIs) {
    battle.heroPosition = {100.0f, 100.0f};
    motion.remember(battle);
    battle.heroPosition = {110.0f, 100.0f};
    motion.settle(battle);
    motion.place(battle);
    EXPECT_EQ(motion.fraction(), 0.0f);
    EXPECT_EQ(motion.hero(), (Vec2{110.0f, 100.0f}));
}

// ---- A drawn frame ---------------------------------------------------------------------------------------

constexpr SDL_Color kMarker{255, 0, 255, 255};

// The battle scene on a software renderer of the 960 x 540 screen, the hero's sheet a plain magenta image, so
// where the hero is drawn can be read back from the pixels.
class DrawnFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 540, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        graphics = std::make_unique<engine::Graphics>(renderer);
        const std::string sheet = (folder.path() / "hero.png").string();
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 320, 576, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(image, nullptr, SDL_MapRGBA(image->format, kMarker.r, kMarker.g, kMarker.b, kMarker.a));
        ASSERT_EQ(IMG_SavePNG(image, sheet.c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(image);
        view = std::make_unique<BattleView>(1);
        view->assets.hero[0].upscaled = graphics->loadImage(sheet);
        ASSERT_NE(view->assets.hero[0].upscaled, nullptr);
        view->graphics = graphics.get();
    }

    void TearDown() override {
        view.reset();
        graphics.reset();
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
        SDL_Quit();
    }

    // The leftmost screen column of the hero in a frame drawn `fraction` of the way to the next step.
    int heroLeftAt(float fraction) {
        view->motion.setFraction(fraction);
        graphics->clear();
        drawBattleScene(*view, false);
        SDL_RenderFlush(renderer);
        const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
        for (int x = 0; x < surface->w; ++x) {
            for (int y = 0; y < surface->h; ++y) {
                const std::uint8_t* p = pixels + y * surface->pitch + x * 4;
                if (p[0] == kMarker.r && p[1] == kMarker.g && p[2] == kMarker.b) {
                    return x;
                }
            }
        }
        return -1;
    }

    TemporaryFolder folder{"drawn-frame"};
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<engine::Graphics> graphics;
    std::unique_ptr<BattleView> view;
};

// Near the battlefield's left edge the camera stands still, so the hero's place on screen shows where he is
// drawn: two frames between the same two steps show him at two places between them.
TEST_F(DrawnFrameTest, TwoFramesBetweenTheSameStepsShowTheHeroAtDifferentPlaces) {
    view->restartBattle(4242u, 2);
    Battle& battle = view->battle();
    battle.heroPosition = {150.0f, 1500.0f};
    view->motion.settle(battle);
    const HudStepStart start = view->beforeStep(battle);
    battle.heroPosition.x += 4.0f;  // the step's walk east
    view->afterStep(battle, start);

    const int before = heroLeftAt(0.0f);
    const int quarter = heroLeftAt(0.25f);
    const int threeQuarters = heroLeftAt(0.75f);
    const int after = heroLeftAt(1.0f);
    ASSERT_GE(before, 0);
    EXPECT_EQ(after - before, 8);  // 4 battlefield pixels at a zoom of 2
    EXPECT_GT(quarter, before);
    EXPECT_GT(threeQuarters, quarter);
    EXPECT_LT(threeQuarters, after);
    // The last frame was drawn at the step itself, and its camera with it.
    EXPECT_EQ(drawnCamera(*view), battleCamera(Vec2{154.0f, 1500.0f}));
}

}  // namespace
}  // namespace brimvale
