#include "battle/view/battle_view.h"

#include "battle/runner/battle_runner.h"
#include "battle/sim/battle_queries.h"
#include "battle/sim/map_layouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <random>
#include <set>

namespace {

using brimvale::BattleView;

// One step of the battle as the game's runner takes it: the simulation, then the view's per-step updates.
void step(BattleView& view, float dt, brimvale::Vec2 move) { brimvale::BattleRunner(view).playStep(dt, move, false); }

TEST(BattleRestart, RandomChoicePicksARealMapAndStoresItsBiomeAndVariant) {
    std::set<std::int32_t> maps;
    for (std::uint32_t generatorSeed = 1; generatorSeed <= 40; ++generatorSeed) {
        BattleView view(generatorSeed);
        view.restartBattle(std::nullopt, -1);
        const std::int32_t map = brimvale::mapIndex(view.battle());
        EXPECT_GE(map, 0) << generatorSeed;
        EXPECT_LT(map, 20) << generatorSeed;
        EXPECT_EQ(view.biome, map % 4) << generatorSeed;
        EXPECT_EQ(view.mapVariant, map / 4) << generatorSeed;
        maps.insert(map);
    }
    // The seed picks the map, so forty battles do not all land on one.
    EXPECT_GT(maps.size(), 5u);
}

TEST(BattleRestart, SameMapWithANewSeedStartsAfresh) {
    BattleView view(7);
    view.restartBattle(std::nullopt, -1);
    const std::int32_t map = brimvale::mapIndex(view.battle());
    const std::uint32_t firstSeed = view.battle().seed;
    step(view, 0.05f, {1.0f, 0.0f});
    EXPECT_GT(view.battle().elapsed, 0.0);

    view.restartBattle(std::nullopt, map);
    EXPECT_EQ(brimvale::mapIndex(view.battle()), map);
    EXPECT_NE(view.battle().seed, firstSeed);
    EXPECT_EQ(view.battle().elapsed, 0.0);
}

TEST(BattleRestart, SeedsComeFromOneGeneratorSeededOnce) {
    std::mt19937 expected(1234);
    BattleView view(1234);
    for (int battle = 0; battle < 3; ++battle) {
        view.restartBattle(std::nullopt, 5);
        EXPECT_EQ(view.battle().seed, static_cast<std::uint32_t>(expected())) << battle;
    }
}

TEST(BattleRestart, GivenSeedIsUsedAsIsAndLeavesTheGeneratorAlone) {
    BattleView view(99);
    view.restartBattle(0xC0FFEEu, 11);
    EXPECT_EQ(view.battle().seed, 0xC0FFEEu);
    EXPECT_EQ(brimvale::mapIndex(view.battle()), 11);

    // The same seed and map give the same battlefield as a fresh start with them.
    BattleView other(5);
    other.restartBattle(0xC0FFEEu, 11);
    EXPECT_EQ(other.battle().heroPosition, view.battle().heroPosition);

    view.restartBattle(std::nullopt, 11);
    EXPECT_EQ(view.battle().seed, static_cast<std::uint32_t>(std::mt19937(99)()));
}

TEST(BattleRestart, RandomChoiceWithAGivenSeedIsReproducible) {
    BattleView first(1);
    BattleView second(2);
    first.restartBattle(31337u, -1);
    second.restartBattle(31337u, -1);
    EXPECT_EQ(brimvale::mapIndex(first.battle()), brimvale::mapIndex(second.battle()));
    EXPECT_EQ(first.battle().heroPosition, second.battle().heroPosition);
}

TEST(BattleRestart, PresentationStartsOverWithTheBattle) {
    BattleView view(3);
    view.restartBattle(77u, 6);
    view.setArrivalNotice("Old Ford", "Arrived at");
    for (int i = 0; i < 30; ++i) {
        step(view, 1.0f / 60.0f, {1.0f, 0.0f});
    }
    view.frameCounter = 500;
    EXPECT_FALSE(view.restartFlag);

    view.restartBattle(78u, 6);
    EXPECT_EQ(view.frameCounter, 0);
    EXPECT_TRUE(view.restartFlag);
    EXPECT_TRUE(view.hud.arrivalTitle.empty());
    EXPECT_TRUE(view.hud.arrivalSubtitle.empty());
    EXPECT_FLOAT_EQ(view.hud.arrivalTimer, 3.2f);
    EXPECT_FLOAT_EQ(view.hud.presentationClock, 0.0f);
    EXPECT_FLOAT_EQ(view.hud.waveBannerTimer, 3.5f);
    EXPECT_EQ(view.hud.previousLevel, 1);
    // The terrain map is the battlefield's, cell by cell.
    ASSERT_EQ(view.terrainMap.width, 192);
    ASSERT_EQ(view.terrainMap.height, 192);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{96, 40}, std::pair{191, 191}}) {
        EXPECT_EQ(view.terrainMap.at(x, y), view.battle().terrain.tileAt(x, y)) << x << "," << y;
    }
    // The camera stands on the hero and the battle knows what is seen.
    const brimvale::Vec2 hero = view.battle().heroPosition;
    EXPECT_FLOAT_EQ(view.camera.x, std::round(std::clamp(2.0f * hero.x - 480.0f, 0.0f, 11328.0f)));
    EXPECT_FLOAT_EQ(view.camera.y, std::round(std::clamp(2.0f * hero.y - 270.0f, 0.0f, 11748.0f)));
    EXPECT_TRUE(view.battle().hasViewRect);
    EXPECT_FLOAT_EQ(view.battle().viewMin.x, view.camera.x / 2.0f);
    EXPECT_FLOAT_EQ(view.battle().viewMax.y, view.camera.y / 2.0f + 270.0f);
}

TEST(BattleRestart, HeroNameFollowsTheSeed) {
    BattleView view(3);
    std::string message;
    ASSERT_TRUE(view.heroNames.load(std::filesystem::path(BRIMVALE_SOURCE_DIR) / "assets/data/hero-names.tsv",
                                    message))
        << message;
    const std::uint64_t pairs = view.heroNames.pairs().size();
    ASSERT_GT(pairs, 1u);
    for (std::uint32_t seed : {0u, 1u, 12345u, 0xFFFFFFFFu}) {
        view.restartBattle(seed, -1);
        EXPECT_EQ(view.heroNames.currentIndex(), seed % pairs) << seed;
    }
}

TEST(BattleFrameStep, ClearsTheRestartFlagAndMovesTheCameraWithTheHero) {
    BattleView view(4);
    view.restartBattle(4242u, 2);
    ASSERT_TRUE(view.restartFlag);
    const brimvale::Vec2 camera = view.camera;
    for (int i = 0; i < 20; ++i) {
        step(view, 0.05f, {1.0f, 0.0f});
    }
    EXPECT_FALSE(view.restartFlag);
    EXPECT_GT(view.camera.x, camera.x);
    EXPECT_GT(view.hud.presentationClock, 0.9f);
}

TEST(SoundState, ActivatingAfterARestartHandlesTheRestartsOwnEventsOnce) {
    BattleView view(4);
    view.restartBattle(4242u, 2);
    view.setSoundState(2);
    EXPECT_TRUE(view.restartFlag);
    view.setSoundState(1);
    EXPECT_FALSE(view.restartFlag);
    EXPECT_EQ(view.sounds.state(), 1);
    view.setSoundState(0);
    EXPECT_EQ(view.sounds.state(), 0);
}

// The screen flow silences the battle on every screen without play. When that happens because the battle was
// just decided, the sounds of its last moments finish; anywhere else they stop at once.
TEST(SoundState, ADecidedBattleLetsItsLastSoundsFinishAndStartsNoNewOnes) {
    const struct {
        brimvale::Outcome outcome;
        std::int32_t before;  // the bank's state when the silence comes
        bool stopped;
    } cases[] = {
        {brimvale::Outcome::Running, 1, true},   // e.g. back to the main menu from a running battle
        {brimvale::Outcome::Victory, 1, false},  // the killing blow of the daemon
        {brimvale::Outcome::Defeat, 1, false},   // the blow that killed the hero
        {brimvale::Outcome::Victory, 0, true},   // the result screens after the aftermath
        {brimvale::Outcome::Defeat, 2, true},
    };
    for (const auto& c : cases) {
        BattleView view(4);
        view.restartBattle(4242u, 2);
        int stops = 0;
        int plays = 0;
        std::array<std::uint64_t, brimvale::kSoundGroupCount> groups{};
        view.sounds.attach(brimvale::SoundOutput{[&plays](std::uint64_t, std::uint64_t, const engine::SoundParams&) {
                                                      ++plays;
                                                      return true;
                                                  },
                                                  [&stops] { ++stops; }, [](bool) {}},
                           groups);
        view.setSoundState(c.before);
        view.battle().outcome = c.outcome;
        stops = 0;
        view.setSoundState(0);
        EXPECT_EQ(view.sounds.state(), 0);
        EXPECT_EQ(stops, c.stopped ? 1 : 0) << static_cast<int>(c.outcome) << " from " << c.before;

        // Whatever happens on the field afterwards makes no sound.
        plays = 0;
        view.battle().events.assign({brimvale::BattleEvent{brimvale::BattleEventType::ExplosionStarted, {}, 0, 0},
                                     brimvale::BattleEvent{brimvale::BattleEventType::Hit, {}, 0, 1}});
        view.sounds.processStepSounds(view.battle(), view.hud);
        EXPECT_EQ(plays, 0);
    }
}

}  // namespace
