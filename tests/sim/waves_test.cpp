/*
 * Tests for wave spawning: scheduled arrivals, weighted batches, wave announcements, the daemon
 * fallback, elites, spawn points and per-wave factors. Each test builds a fresh Arena and sets
 * battle fields such as elapsed, announcedWave and the timers directly. It then calls spawnWaves,
 * spawnScheduled, spawnElites or randomSpawnPoint and checks the enemy list, events, ids and rng.
 * fillEnemies fills the list to kMaxEnemies so the full-list paths can be reached, and
 * useSpawnRules swaps in hand-made rules and restarts the battle so the per-rule counters match
 * them. The elapsed values follow the tests' own wave counts, in steps of thirty seconds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "battle/sim/phases.h"
#include "battle/sim/random.h"
#include "battle/sim/spawning.h"
#include "tests/sim/sim_fixture.h"

namespace brimvale {
namespace {

using testing::Arena;

// Fills the enemy list with grunts on rings around the hero; the last one added is the farthest.
void fillEnemies(Arena& arena) {
    // Enemy k stands at angle 0.7k radians and distance 40+k. Enemy 0 is at (40, 0) and enemy 1 at
    // distance 41, so distance grows strictly with index.
    while (arena.battle.enemies.size() < kMaxEnemies) {
        const float k = static_cast<float>(arena.battle.enemies.size());
        const float angle = k * 0.7f;
        const float reach = 40.0f + k;
        arena.add(EnemyId::Grunt, Vec2{std::cos(angle), std::sin(angle)} * reach);
    }
}

// With the farthest marked scheduled, eviction has to pass over it and take index kMaxEnemies-2,
// the farthest unscheduled one.
TEST(ScheduledArrival, EvictsTheFarthestUnscheduledEnemyFromAFullList) {
    Arena arena;
    fillEnemies(arena);
    arena.enemy(kMaxEnemies - 1).scheduled = true;  // the farthest is protected
    const std::int32_t protectedId = arena.enemy(kMaxEnemies - 1).id;
    const std::int32_t victimId = arena.enemy(kMaxEnemies - 2).id;
    // The fourth argument is true here and false in the unscheduled test below, so this is the
    // scheduled path.
    ASSERT_TRUE(spawnScheduled(arena.battle, EnemyId::Skeleton, 1.0f, 1.0f, true, std::nullopt));
    EXPECT_EQ(arena.battle.enemies.size(), kMaxEnemies);
    const auto hasId = [&](std::int32_t id) {
        return std::any_of(arena.battle.enemies.begin(), arena.battle.enemies.end(),
                           [&](const Enemy& e) { return e.id == id; });
    };
    EXPECT_FALSE(hasId(victimId));
    EXPECT_TRUE(hasId(protectedId));
    // The newcomer is appended at the back once the victim is removed. Eviction counts no kill and
    // leaves no corpse.
    EXPECT_EQ(arena.battle.enemies.back().kind, EnemyId::Skeleton);
    EXPECT_TRUE(arena.battle.enemies.back().scheduled);
    EXPECT_EQ(arena.battle.kills, 0);
    EXPECT_TRUE(arena.battle.corpses.empty());
}

TEST(ScheduledArrival, KeepsTheEnemyItWouldReplaceWhenNoPlaceIsFound) {
    Arena arena;
    fillEnemies(arena);
    // Because the spawn fails, the enemy at the back is still the one that would have been
    // evicted. No eviction happens without a place for the newcomer.
    arena.battle.setViewHalfExtents(10000.0f, 10000.0f);  // every spawn point falls off the battlefield
    const std::int32_t farthestId = arena.enemy(kMaxEnemies - 1).id;
    EXPECT_FALSE(spawnScheduled(arena.battle, EnemyId::Skeleton, 1.0f, 1.0f, true, std::nullopt));
    ASSERT_EQ(arena.battle.enemies.size(), kMaxEnemies);
    EXPECT_EQ(arena.battle.enemies.back().id, farthestId);
}

TEST(ScheduledArrival, UnscheduledSpawnOnAFullListFails) {
    Arena arena;
    fillEnemies(arena);
    EXPECT_FALSE(spawnScheduled(arena.battle, EnemyId::Grunt, 1.0f, 1.0f, false, std::nullopt));
    EXPECT_EQ(arena.battle.enemies.size(), kMaxEnemies);
}

TEST(WeightedBatch, AddsNothingToAFullList) {
    Arena arena;
    fillEnemies(arena);
    // A zero timer makes a batch due at once. An unchanged nextEnemyId shows that no enemy was
    // created and no id was used.
    arena.battle.weightedSpawnTimer = 0.0f;
    const std::int32_t nextId = arena.battle.nextEnemyId;
    spawnWaves(arena.battle, 0.01f);
    EXPECT_EQ(arena.battle.nextEnemyId, nextId);
}

TEST(WeightedBatch, FirstComesAfterPointEightSeconds) {
    Arena arena;
    // 0.79 s stays under the 0.8 s wait, and the next 0.02 s crosses it, for a total of 0.81 s.
    spawnWaves(arena.battle, 0.79f);
    EXPECT_TRUE(arena.battle.enemies.empty());
    spawnWaves(arena.battle, 0.02f);
    ASSERT_EQ(arena.battle.enemies.size(), 1u);  // one per batch in the first wave
    const Enemy& enemy = arena.battle.enemies[0];
    EXPECT_TRUE(enemy.kind == EnemyId::Peon || enemy.kind == EnemyId::Grunt);
    EXPECT_FALSE(isOnScreen(arena.battle, enemy.position));
    EXPECT_FALSE(enemy.scheduled);
}

TEST(WaveAnnouncement, NewWaveStartsItsBatchAtOnce) {
    Arena arena;
    // Elapsed 30 enters the next wave while announcedWave is still 0. The 0.5 s timer could not
    // run out in 0.01 s, so any spawn here comes from the announcement itself.
    arena.battle.elapsed = 30.0;
    arena.battle.weightedSpawnTimer = 0.5f;
    spawnWaves(arena.battle, 0.01f);
    EXPECT_EQ(arena.battle.announcedWave, 1);
    ASSERT_EQ(arena.countEvents(BattleEventType::WaveStarted), 1);
    EXPECT_EQ(arena.battle.events[0].b, 1);
    EXPECT_EQ(arena.battle.enemies.size(), 1u);
    // After the immediate batch, the timer restarts from the new wave's interval.
    EXPECT_FLOAT_EQ(arena.battle.weightedSpawnTimer, arena.battle.balance.waves[1].spawn_interval);
}

TEST(ScheduledArrival, GroupGathersAroundItsFirstMember) {
    Arena arena;
    // announcedWave already matches, so no announcement batch fires. The 10 s timer also keeps
    // weighted batches from this step.
    arena.battle.elapsed = 6.0 * 30.0 + 0.5;  // wave 7: 32 skeletons at once
    arena.battle.announcedWave = 6;
    arena.battle.weightedSpawnTimer = 10.0f;
    spawnWaves(arena.battle, 0.01f);
    std::size_t skeletons = 0;
    Vec2 first{};
    for (const Enemy& enemy : arena.battle.enemies) {
        if (enemy.kind != EnemyId::Skeleton) {
            continue;
        }
        if (skeletons++ == 0) {
            first = enemy.position;
        }
        EXPECT_TRUE(enemy.scheduled);
    }
    EXPECT_EQ(skeletons, 32u);
    std::size_t near = 0;
    for (const Enemy& enemy : arena.battle.enemies) {
        // Gathering radius is 5*20*1.5 = 150 units, and at least 20 of the 32 skeletons must fall
        // within it of the first one.
        near += enemy.kind == EnemyId::Skeleton && distance(enemy.position, first) <= 5.0f * 20.0f * 1.5f ? 1 : 0;
    }
    EXPECT_GE(near, 20u);
}

TEST(Daemon, ArrivesOnceInTheLastWaveAndTheFallbackNeverDoublesIt) {
    Arena arena;
    arena.battle.elapsed = 14.0 * 30.0 + 1.0;
    arena.battle.announcedWave = 14;
    arena.battle.weightedSpawnTimer = 100.0f;
    // Every rule counts as fully spawned (64) except the daemon's, which is reset to zero below.
    // The daemon is then the only arrival left.
    std::fill(arena.battle.scheduledSpawned.begin(), arena.battle.scheduledSpawned.end(), 64);
    const auto& rules = arena.battle.balance.spawns;
    const auto daemonRule = std::find_if(rules.begin(), rules.end(), [](const SpawnRule& r) { return r.enemy == EnemyId::Daemon; });
    ASSERT_NE(daemonRule, rules.end());
    arena.battle.scheduledSpawned[static_cast<std::size_t>(daemonRule - rules.begin())] = 0;
    spawnWaves(arena.battle, 0.01f);
    ASSERT_EQ(arena.battle.enemies.size(), 1u);
    EXPECT_EQ(arena.battle.enemies[0].kind, EnemyId::Daemon);
    EXPECT_EQ(arena.battle.daemonId, arena.battle.enemies[0].id);
    // At 500 s the run is past the last wave, so the fallback runs. It must see the existing
    // daemon and add none.
    arena.battle.elapsed = 500.0;
    spawnWaves(arena.battle, 0.01f);
    // A direct scheduled daemon spawn is refused while one is alive.
    EXPECT_FALSE(spawnScheduled(arena.battle, EnemyId::Daemon, 1.0f, 1.0f, true, std::nullopt));
    EXPECT_EQ(arena.battle.enemies.size(), 1u);
}

TEST(Daemon, FallbackBringsAMissingDaemonAfterTheLastWave) {
    Arena arena;
    // At 460 s no daemon was ever spawned, so the fallback alone must bring it.
    arena.battle.elapsed = 460.0;
    spawnWaves(arena.battle, 0.01f);
    ASSERT_EQ(arena.battle.enemies.size(), 1u);
    EXPECT_EQ(arena.battle.enemies[0].kind, EnemyId::Daemon);
    EXPECT_NE(arena.battle.daemonId, 0);
}

TEST(Elites, FirstComesHalfAnIntervalIntoTheStartWaveWithEliteValues) {
    Arena arena;
    const HeroTuning& hero = arena.battle.balance.hero;
    arena.battle.elapsed = 60.0;  // wave 3: before the start wave, the timer does not run
    // The 5 s step before the start wave leaves the timer at half an interval instead of counting
    // it down.
    spawnElites(arena.battle, 5.0f);
    EXPECT_FLOAT_EQ(arena.battle.eliteTimer, hero.elite_interval * 0.5f);
    arena.battle.elapsed = 95.0;  // wave 4
    // A step of exactly half an interval is enough to spawn the first elite.
    spawnElites(arena.battle, hero.elite_interval * 0.5f);
    ASSERT_EQ(arena.battle.enemies.size(), 1u);
    const Enemy& elite = arena.battle.enemies[0];
    const EnemyType& type = enemyType(arena.battle, elite.kind);
    EXPECT_TRUE(elite.elite);
    EXPECT_TRUE(elite.knockbackImmune);
    EXPECT_FLOAT_EQ(elite.scale, hero.elite_scale);
    EXPECT_EQ(elite.hitsMax, hero.elite_hits_to_kill_waves_1_5);
    EXPECT_LE(elite.radius, 15.0f);
    // maxHealth is the multiplied health rounded, with a floor of 1.
    EXPECT_EQ(elite.maxHealth, std::max(std::round(elite.healthMultiplier * type.health), 1.0f));
    EXPECT_FLOAT_EQ(arena.battle.eliteTimer, hero.elite_interval);
}

TEST(Elites, StopAtTheEndOfTheLastWave) {
    Arena arena;
    // 451 s lies past the last wave's end, so even an expired timer spawns nothing.
    arena.battle.elapsed = 451.0;
    arena.battle.eliteTimer = 0.0f;
    spawnElites(arena.battle, 1.0f);
    EXPECT_TRUE(arena.battle.enemies.empty());
}

TEST(SpawnPoints, RandomPointIsOutsideTheViewOnACellCentre) {
    Arena arena;
    for (int k = 0; k < 20; ++k) {
        const std::optional<Vec2> p = randomSpawnPoint(arena.battle, 8.0f, false);
        ASSERT_TRUE(p.has_value());
        // Spawn points sit on 32-unit cells with centres at 16 modulo 32.
        EXPECT_EQ(std::fmod(p->x, 32.0f), 16.0f);
        EXPECT_EQ(std::fmod(p->y, 32.0f), 16.0f);
        const Vec2 offset = *p - arena.battle.heroPosition;
        // At least one axis must clear the view's half extent by more than one cell.
        EXPECT_TRUE(std::fabs(offset.x) > arena.battle.viewHalfExtents.x + 32.0f ||
                    std::fabs(offset.y) > arena.battle.viewHalfExtents.y + 32.0f);
    }
}

TEST(WaveFactors, GrowPerWaveTimesStrength) {
    Arena arena;
    const BattleBalance& balance = arena.battle.balance;
    EXPECT_FLOAT_EQ(waveHealthFactor(balance, 0), 1.0f);
    EXPECT_FLOAT_EQ(waveHealthFactor(balance, 2), std::pow(1.0f + balance.hero.wave_health_growth, 2.0f));
    // The damage factor at wave 20 equals the one at wave 14, so it stops growing there.
    EXPECT_FLOAT_EQ(waveDamageFactor(balance, 20), waveDamageFactor(balance, 14));
}

// Replaces the spawn rules and starts the battle anew, so that the per-rule counters match them.
void useSpawnRules(Arena& arena, std::vector<SpawnRule> rules, std::uint32_t seed) {
    arena.battle.balance.spawns = std::move(rules);
    // The battle restarts after the swap so that per-rule state is rebuilt for the new rule list.
    arena.battle.reset(seed, 2);
    reportCameraView(arena.battle);
    // Clearing the events leaves only the ones the test itself causes.
    arena.battle.events.clear();
}

// Across seeds 11 to 22, both outcomes of the draw must appear at least once.
TEST(WeightedBatch, DrawWalksTheWavesRulesByWeightInFileOrder) {
    bool sawGrunt = false;
    bool sawPeon = false;
    for (std::uint32_t seed = 11; seed < 23; ++seed) {
        Arena arena;
        useSpawnRules(arena,
                      {SpawnRule{0, EnemyId::Grunt, 1, 0, 0.0f, 0.0f}, SpawnRule{1, EnemyId::Ogre, 5, 0, 0.0f, 0.0f},
                       SpawnRule{0, EnemyId::Peon, 3, 0, 0.0f, 0.0f}},
                      seed);
        // With one enemy per batch, the kind drawn is the only thing that varies.
        arena.battle.balance.waves[0].spawn_count = 1;
        arena.battle.weightedSpawnTimer = 0.0f;
        // Copying rng lets the test preview the draw without advancing the battle's generator.
        std::uint32_t preview = arena.battle.rng;
        // Wave 0 rules weigh Grunt 1 and Peon 3, for a total of 4, and the Ogre rule belongs to
        // wave 1. A value of 6 gives 6 % 4 = 2, which is not below 1, so Peon is drawn.
        const EnemyId expected = nextRandom(preview) % 4u < 1u ? EnemyId::Grunt : EnemyId::Peon;
        spawnWaves(arena.battle, 0.01f);
        ASSERT_EQ(arena.battle.enemies.size(), 1u) << "seed " << seed;
        EXPECT_EQ(arena.battle.enemies[0].kind, expected) << "seed " << seed;
        EXPECT_FALSE(arena.battle.enemies[0].scheduled);
        sawGrunt = sawGrunt || expected == EnemyId::Grunt;
        sawPeon = sawPeon || expected == EnemyId::Peon;
    }
    EXPECT_TRUE(sawGrunt && sawPeon);
}

// name labels failure messages, and spawns says whether an elite is expected.
struct EliteCase {
    const char* name;
    std::vector<SpawnRule> rules;
    bool spawns;
};

// Ten seconds into the first wave, with elites allowed from it and the timer about to run out.
TEST(Elites, EligibleKindsFollowTheWavesRulesAndNoKindMeansNoDraw) {
    // One scheduled dragon gives no elite and two do. A weighted dragon does. A peon counts only
    // once its time of 10 s is reached. A spearman never counts, and neither does a rule from
    // another wave.
    const std::vector<EliteCase> cases = {
        {"one scheduled dragon", {SpawnRule{0, EnemyId::Dragon, 0, 1, 0.0f, 0.0f}}, false},
        {"two scheduled dragons",
         {SpawnRule{0, EnemyId::Dragon, 0, 1, 0.0f, 0.0f}, SpawnRule{0, EnemyId::Dragon, 0, 1, 30.0f, 0.0f}},
         true},
        {"weighted dragon", {SpawnRule{0, EnemyId::Dragon, 1, 0, 0.0f, 0.0f}}, true},
        {"peon not yet due", {SpawnRule{0, EnemyId::Peon, 0, 1, 20.0f, 0.0f}}, false},
        {"peon already due", {SpawnRule{0, EnemyId::Peon, 0, 1, 10.0f, 0.0f}}, true},
        {"spearman is never elite", {SpawnRule{0, EnemyId::Spearman, 4, 0, 0.0f, 0.0f}}, false},
        {"peon of another wave", {SpawnRule{1, EnemyId::Peon, 4, 0, 0.0f, 0.0f}}, false},
    };
    for (const EliteCase& c : cases) {
        Arena arena;
        useSpawnRules(arena, c.rules, 4242);
        arena.battle.balance.hero.elite_start_wave = 1;
        arena.battle.elapsed = 10.0;
        // 0.001 s expires within the 0.01 s step.
        arena.battle.eliteTimer = 0.001f;
        const std::uint32_t rngBefore = arena.battle.rng;
        spawnElites(arena.battle, 0.01f);
        // The timer restarts at the full interval whether or not an elite appears.
        EXPECT_FLOAT_EQ(arena.battle.eliteTimer, arena.battle.balance.hero.elite_interval) << c.name;
        if (c.spawns) {
            ASSERT_EQ(arena.battle.enemies.size(), 1u) << c.name;
            EXPECT_TRUE(arena.battle.enemies[0].elite) << c.name;
            EXPECT_EQ(arena.battle.enemies[0].kind, c.rules[0].enemy) << c.name;
        } else {
            EXPECT_TRUE(arena.battle.enemies.empty()) << c.name;
            // An unchanged rng shows that no random draw was made when no kind qualified.
            EXPECT_EQ(arena.battle.rng, rngBefore) << c.name;
        }
    }
}

}  // namespace
}  // namespace brimvale
