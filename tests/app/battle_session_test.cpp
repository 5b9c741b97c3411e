/*
 * Checks how BattleSession turns a map choice and a seed into a battle. Each session owns one
 * std::mt19937 seeded at construction. A start without a seed draws the next value from it; a
 * start with a seed uses that seed and leaves the generator where it was. The session remembers
 * the map a random choice (-1) lands on, so a restart can replay it. It also checks that dashReady
 * matches the battle's own rule for starting a dash, and that loadAssets logs and handles a failed
 * hero-name file differently from a failed balance folder.
 */
#include "app/battle_session.h"

#include "battle/sim/battle_queries.h"
#include "tests/app/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using brimvale::BattleSession;

// The build defines BRIMVALE_SOURCE_DIR, so these tests read the assets straight from the source
// tree.
const std::filesystem::path kSourceAssets = std::filesystem::path(BRIMVALE_SOURCE_DIR) / "assets";

TEST(BattleSession, RandomChoicePicksARealMapAndRemembersIt) {
    std::set<std::int32_t> maps;
    // Each generator seed gets a fresh session, so every start here takes the first draw of a
    // different generator.
    for (std::uint32_t generatorSeed = 1; generatorSeed <= 40; ++generatorSeed) {
        BattleSession session(generatorSeed);
        // A choice of -1 asks for a random map; currentMapChoice then reports the map it resolved
        // to, never -1.
        session.start(-1);
        const std::int32_t map = session.currentMapChoice();
        EXPECT_GE(map, 0) << generatorSeed;
        EXPECT_LT(map, 20) << generatorSeed;
        // The remembered choice must agree with the map the battle actually built.
        EXPECT_EQ(map, brimvale::mapIndex(session.battle())) << generatorSeed;
        maps.insert(map);
    }
    // The seed picks the map, so forty battles do not all land on one.
    EXPECT_GT(maps.size(), 5u);
}

TEST(BattleSession, RestartReplaysTheSameMapWithANewSeed) {
    BattleSession session(7);
    session.start(-1);
    const std::int32_t map = session.currentMapChoice();
    const std::uint32_t firstSeed = session.battle().seed;
    // Stepping first makes elapsed nonzero, so the check below shows that a restart resets it.
    session.battle().step(0.05f, {1.0f, 0.0f}, false);

    // Passing back the remembered choice replays that map, while the seed comes from the next draw
    // of the session's generator.
    session.start(session.currentMapChoice());
    EXPECT_EQ(brimvale::mapIndex(session.battle()), map);
    EXPECT_EQ(session.currentMapChoice(), map);
    EXPECT_NE(session.battle().seed, firstSeed);
    EXPECT_EQ(session.battle().elapsed, 0.0);
}

TEST(BattleSession, SeedsComeFromOneGeneratorSeededOnce) {
    // A reference generator with the same seed: battle k of the session must get draw k of this
    // one, so every unseeded start takes exactly one draw.
    std::mt19937 expected(1234);
    BattleSession session(1234);
    for (int battle = 0; battle < 3; ++battle) {
        session.start(5);
        // The cast matches the session's 32-bit seed, because mt19937's result type may be wider.
        EXPECT_EQ(session.battle().seed, static_cast<std::uint32_t>(expected())) << battle;
    }
}

TEST(BattleSession, GivenSeedIsUsedAsIsAndLeavesTheGeneratorAlone) {
    BattleSession session(99);
    session.start(11, 0xC0FFEEu);
    EXPECT_EQ(session.battle().seed, 0xC0FFEEu);
    EXPECT_EQ(session.currentMapChoice(), 11);
    EXPECT_EQ(brimvale::mapIndex(session.battle()), 11);

    // The same seed and map give the same battlefield as a fresh start with them.
    BattleSession other(5);
    other.start(11, 0xC0FFEEu);
    // The hero's starting position stands for the whole battlefield: equal seed and map must build
    // the same one.
    EXPECT_EQ(other.battle().heroPosition, session.battle().heroPosition);

    // The next unseeded start gets the first draw of mt19937(99), which proves the explicit seed
    // above took no draw.
    session.start(11);
    EXPECT_EQ(session.battle().seed, static_cast<std::uint32_t>(std::mt19937(99)()));
}

TEST(BattleSession, RandomChoiceWithAGivenSeedIsReproducible) {
    BattleSession first(1);
    BattleSession second(2);
    // Different generators with one given seed pick the same map, so a random choice is derived
    // from the given seed and not from the generator.
    first.start(-1, 31337u);
    second.start(-1, 31337u);
    EXPECT_EQ(first.currentMapChoice(), second.currentMapChoice());
    EXPECT_EQ(first.battle().heroPosition, second.battle().heroPosition);
}

TEST(BattleSession, DashIsReadyExactlyWhenTheBattleWouldStartOne) {
    BattleSession session(4);
    session.start(3, 77u);
    brimvale::Battle& battle = session.battle();
    const std::int32_t dashLevel = battle.balance.hero.dash_level;
    // A dash level above 1 keeps the case dashLevel - 1 a real level below it.
    ASSERT_GT(dashLevel, 1);
    // Below the dash level the button is never ready. At or above it, a cooldown at or under zero
    // is ready and 0.25 is not. The tiny 0.0000005 still counts as ready, so the rule tolerates a
    // small positive remainder.
    const struct {
        std::int32_t level;
        float cooldown;
        bool ready;
    } cases[] = {{1, 0.0f, false}, {dashLevel - 1, 0.0f, false}, {dashLevel, 0.0f, true},
                 {dashLevel + 3, 0.0f, true}, {dashLevel, 0.25f, false}, {dashLevel, -0.01f, true},
                 {dashLevel, 0.0000005f, true}};
    for (const auto& c : cases) {
        battle.heroLevel = c.level;
        battle.dashCooldown = c.cooldown;
        EXPECT_EQ(session.dashReady(), c.ready) << c.level << " " << c.cooldown;
    }
    // A press at the dash level is taken by the next step exactly when the button showed ready.
    battle.heroLevel = dashLevel;
    battle.dashCooldown = 0.0f;
    ASSERT_TRUE(session.dashReady());
    // The third argument is the dash press. A positive dashTimer afterwards shows the battle began
    // a dash on this step.
    session.frameStep(1.0f / 60.0f, {1.0f, 0.0f}, true);
    EXPECT_GT(battle.dashTimer, 0.0f);
    EXPECT_FALSE(session.dashReady());

    // A decided battle never reports the dash ready, even with timer and cooldown cleared.
    battle.outcome = brimvale::Outcome::Defeat;
    battle.dashTimer = 0.0f;
    battle.dashCooldown = 0.0f;
    EXPECT_FALSE(session.dashReady());
}

TEST(BattleSession, HeroNameFollowsTheSeed) {
    BattleSession session(3);
    std::vector<std::string> log;
    // Arguments: balance folder, hero-names file, and a log sink that receives each failure
    // message.
    ASSERT_TRUE(session.loadAssets(kSourceAssets / "balance", kSourceAssets / "data" / "hero-names.tsv",
                                   [&log](const std::string& text) { log.push_back(text); }));
    // A clean load logs nothing.
    EXPECT_TRUE(log.empty());
    const std::uint64_t pairs = session.heroNames().pairs().size();
    ASSERT_GT(pairs, 1u);
    // The seeds include both ends of the 32-bit range. The name index is seed % pairs; with 7
    // pairs, seed 12345 would give 12345 - 7·1763 = 4.
    for (std::uint32_t seed : {0u, 1u, 12345u, 0xFFFFFFFFu}) {
        session.start(-1, seed);
        EXPECT_EQ(session.heroNames().currentIndex(), seed % pairs) << seed;
    }
}

TEST(BattleSession, MissingHeroNamesAreLoggedAndTheBattleStillLoads) {
    TemporaryFolder folder("session-names");
    BattleSession session(3);
    std::vector<std::string> log;
    // The file path lies in an empty temporary folder, so the names cannot load, yet loadAssets
    // still returns true.
    EXPECT_TRUE(session.loadAssets(kSourceAssets / "balance", folder.path() / "hero-names.tsv",
                                   [&log](const std::string& text) { log.push_back(text); }));
    ASSERT_EQ(log.size(), 1u);
    // rfind(prefix, 0) == 0 is a starts-with test.
    EXPECT_EQ(log[0].rfind("Unable to load hero names: ", 0), 0u) << log[0];
    // Even without the file, the name list still yields a nonempty current name.
    EXPECT_FALSE(session.heroNames().current(false).empty());
}

TEST(BattleSession, BalanceThatDoesNotLoadFailsTheAssets) {
    TemporaryFolder folder("session-balance");
    BattleSession session(3);
    std::vector<std::string> log;
    // An empty folder as the balance folder makes loadAssets fail and log once.
    EXPECT_FALSE(session.loadAssets(folder.path(), kSourceAssets / "data" / "hero-names.tsv",
                                    [&log](const std::string& text) { log.push_back(text); }));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("Unable to load battle balance: ", 0), 0u) << log[0];
}

}  // namespace
