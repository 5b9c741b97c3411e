/*
 * Checks the battle balance compiled into the program against the asset tables in the source tree
 * and against known values. The first two tests compare the texts from builtinBalanceTexts byte
 * for byte with the files under assets/balance and check their plain shape. The rest read the
 * parsed BattleBalance from defaultBattleBalance and pin hero defaults, enemy types, wave timing
 * and spawn rows. The last test calls defaultBattleBalance from several threads at once and
 * requires one shared object, so any edit to a balance table must be matched by the expected
 * values here.
 */
#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "battle/rules/balance.h"

namespace brimvale {
namespace {

// Reads one table from the assets/balance directory under the root given by the
// BRIMVALE_SOURCE_DIR macro. Binary mode keeps every byte, so platforms that translate line
// endings in text mode cannot hide a carriage return from the comparison. A file that cannot be
// opened yields an empty string.
std::string sourceTable(const char* name) {
    std::ifstream file(std::string{BRIMVALE_SOURCE_DIR} + "/assets/balance/" + name, std::ios::binary);
    // The first iterator reads the whole stream into the returned string, and the
    // default-constructed one marks the end of the stream.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(BuiltinBalance, EmbeddedTablesAreTheAssetFilesByteForByte) {
    const BalanceTexts texts = builtinBalanceTexts();
    EXPECT_EQ(texts.hero, sourceTable("hero.tsv"));
    EXPECT_EQ(texts.enemies, sourceTable("enemies.tsv"));
    EXPECT_EQ(texts.waves, sourceTable("waves.tsv"));
    EXPECT_EQ(texts.spawns, sourceTable("spawns.tsv"));
    // If the asset files could not be read, the embedded texts would be compared with empty
    // strings. A nonempty hero table shows that the files were actually found and the comparisons
    // above mean something.
    EXPECT_FALSE(texts.hero.empty());
}

TEST(BuiltinBalance, TablesUseTheirPlainForm) {
    const BalanceTexts texts = builtinBalanceTexts();
    // Each of the four tables must end with a newline and contain no carriage return, no blank
    // line and no '#' character anywhere.
    for (const std::string* text : {&texts.hero, &texts.enemies, &texts.waves, &texts.spawns}) {
        EXPECT_EQ(text->back(), '\n');
        EXPECT_EQ(text->find('\r'), std::string::npos);
        EXPECT_EQ(text->find("\n\n"), std::string::npos);
        EXPECT_EQ(text->find('#'), std::string::npos);
    }
    // With every line ending in '\n', these counts fix the line totals. Enemies and waves each
    // have a header plus 15 rows, and spawns has a header plus the 126 rules counted in
    // SpawnsFollowTheWaves.
    EXPECT_EQ(std::count(texts.hero.begin(), texts.hero.end(), '\n'), 84);
    EXPECT_EQ(std::count(texts.enemies.begin(), texts.enemies.end(), '\n'), 16);
    EXPECT_EQ(std::count(texts.waves.begin(), texts.waves.end(), '\n'), 16);
    EXPECT_EQ(std::count(texts.spawns.begin(), texts.spawns.end(), '\n'), 127);
    // The troll cooldown is written with nine decimals in the text, and EnemiesHoldTheirTypes
    // requires it to parse to exactly 3.272727273f.
    EXPECT_NE(texts.enemies.find("\t3.272727273\t"), std::string::npos);
}

TEST(BuiltinBalance, HeroHoldsEveryDefault) {
    // Every value is compared with exact float equality. A row passes only when its text parses to
    // the same float as the literal here, and entries 0 to 7 of each rank array are checked.
    const HeroTuning& h = defaultBattleBalance().hero;
    EXPECT_EQ(h.health, 50.0f);
    EXPECT_EQ(h.damage, 20.0f);
    EXPECT_EQ(h.speed_rank[0], 88.0f);
    EXPECT_EQ(h.speed_rank[1], 100.0f);
    EXPECT_EQ(h.speed_rank[2], 110.0f);
    EXPECT_EQ(h.speed_rank[3], 112.0f);
    EXPECT_EQ(h.speed_rank[4], 114.0f);
    EXPECT_EQ(h.speed_rank[5], 116.0f);
    EXPECT_EQ(h.speed_rank[6], 118.0f);
    EXPECT_EQ(h.speed_rank[7], 120.0f);
    EXPECT_EQ(h.radius, 8.0f);
    EXPECT_EQ(h.attack_range_rank[0], 35.5f);
    EXPECT_EQ(h.attack_range_rank[1], 43.0f);
    EXPECT_EQ(h.attack_range_rank[2], 50.0f);
    EXPECT_EQ(h.attack_range_rank[3], 52.0f);
    EXPECT_EQ(h.attack_range_rank[4], 53.0f);
    EXPECT_EQ(h.attack_range_rank[5], 54.0f);
    EXPECT_EQ(h.attack_range_rank[6], 55.0f);
    EXPECT_EQ(h.attack_range_rank[7], 56.0f);
    EXPECT_EQ(h.attack_duration, 0.32f);
    EXPECT_EQ(h.attack_hit_time, 0.15f);
    EXPECT_EQ(h.attack_cooldown, 0.55f);
    EXPECT_EQ(h.attack_cooldown_rank[0], 0.70f);
    EXPECT_EQ(h.attack_cooldown_rank[1], 0.60f);
    EXPECT_EQ(h.attack_cooldown_rank[2], 0.55f);
    EXPECT_EQ(h.attack_cooldown_rank[3], 0.52f);
    EXPECT_EQ(h.attack_cooldown_rank[4], 0.49f);
    EXPECT_EQ(h.attack_cooldown_rank[5], 0.46f);
    EXPECT_EQ(h.attack_cooldown_rank[6], 0.43f);
    EXPECT_EQ(h.attack_cooldown_rank[7], 0.40f);
    EXPECT_EQ(h.health_per_level, 8.4f);
    EXPECT_EQ(h.damage_per_level, 5.0f);
    EXPECT_EQ(h.experience_base, 12);
    EXPECT_EQ(h.experience_step, 8);
    EXPECT_EQ(h.invulnerability, 0.45f);
    EXPECT_EQ(h.gem_magnet_range, 42.0f);
    EXPECT_EQ(h.gem_pickup_range, 12.0f);
    EXPECT_EQ(h.gem_speed, 180.0f);
    EXPECT_EQ(h.meat_heal_fraction, 0.1f);
    EXPECT_EQ(h.meat_pickup_range, 24.0f);
    EXPECT_EQ(h.critter_speed, 22.0f);
    EXPECT_EQ(h.critter_radius, 6.0f);
    EXPECT_EQ(h.critter_maximum_alive, 40);
    // The growth rates are written to six decimals, and the parsed float must equal these literals
    // exactly.
    EXPECT_EQ(h.wave_health_growth, 0.063186f);
    EXPECT_EQ(h.wave_damage_growth, 0.031862f);
    EXPECT_EQ(h.dash_level, 10);
    EXPECT_EQ(h.dash_cooldown, 5.0f);
    EXPECT_EQ(h.dash_distance, 37.8f);
    EXPECT_EQ(h.dash_duration, 0.3f);
    EXPECT_EQ(h.knockback_level, 15);
    EXPECT_EQ(h.knockback_every_attacks, 2);
    EXPECT_EQ(h.knockback_distance, 14.0f);
    EXPECT_EQ(h.knockback_duration, 0.16f);
    EXPECT_EQ(h.haste_level, 20);
    EXPECT_EQ(h.haste_kills, 20);
    EXPECT_EQ(h.haste_duration, 3.0f);
    EXPECT_EQ(h.haste_multiplier, 1.38f);
    EXPECT_EQ(h.boss_reference_level, 35);
    EXPECT_EQ(h.boss_extra_hits_per_missing_level, 10);
    EXPECT_EQ(h.boss_attack_speed_multiplier, 1.65f);
    EXPECT_EQ(h.boss_melee_recovery_duration, 1.0f);
    EXPECT_EQ(h.boss_damage_health_fraction, 0.2f);
    EXPECT_EQ(h.deflect_level, 30);
    EXPECT_EQ(h.enlarged_level, 35);
    EXPECT_EQ(h.enlarged_scale, 1.1f);
    EXPECT_EQ(h.elite_start_wave, 4);
    EXPECT_EQ(h.elite_maximum_alive, 2);
    EXPECT_EQ(h.elite_interval, 22.0f);
    EXPECT_EQ(h.elite_scale, 1.4f);
    EXPECT_EQ(h.elite_health_multiplier, 4.0f);
    EXPECT_EQ(h.elite_hits_to_kill_waves_1_5, 6);
    EXPECT_EQ(h.elite_hits_to_kill_waves_6_10, 8);
    EXPECT_EQ(h.elite_hits_to_kill_waves_11_15, 12);
    EXPECT_EQ(h.elite_speed_multiplier, 1.5f);
    EXPECT_EQ(h.elite_peon_speed, 100.0f);
    EXPECT_EQ(h.elite_grunt_speed, 110.0f);
    EXPECT_EQ(h.elite_ogre_speed, 128.0f);
    EXPECT_EQ(h.elite_melee_attack_duration_multiplier, 0.75f);
    EXPECT_EQ(h.elite_troll_attack_speed_multiplier, 1.5f);
    EXPECT_EQ(h.elite_troll_projectile_speed_multiplier, 1.5f);
    EXPECT_EQ(h.elite_damage_health_fraction, 0.2f);
    EXPECT_EQ(h.elite_experience_fraction, 0.2f);
    EXPECT_EQ(h.elixir_heal_fraction, 0.2f);
}

TEST(BuiltinBalance, EnemiesHoldTheirTypes) {
    const BattleBalance& b = defaultBattleBalance();
    // Expected gem colors as 0xRRGGBB integers, one per enemy in EnemyId order. The loop index i
    // below doubles as the EnemyId code.
    const std::uint32_t gems[kEnemyCount] = {0x59DDE8, 0x8DDD61, 0xF5A348, 0x649DFF, 0xF5DE68,
                                             0xFF876D, 0xBD83FF, 0xFF5258, 0xE8E1CD, 0xF17BC9,
                                             0xB5EC36, 0xD64575, 0x4BE5B1, 0x9E57E8, 0xFFB735};
    const EnemyBehavior behaviors[kEnemyCount] = {
        EnemyBehavior::Melee,   EnemyBehavior::Melee,    EnemyBehavior::Melee,  EnemyBehavior::Ranged,
        EnemyBehavior::Suicide, EnemyBehavior::Ranged,   EnemyBehavior::Ranged, EnemyBehavior::Ranged,
        EnemyBehavior::Melee,   EnemyBehavior::Melee,    EnemyBehavior::Melee,  EnemyBehavior::Necromancer,
        EnemyBehavior::Ranged,  EnemyBehavior::Summoner, EnemyBehavior::Melee};
    // Health values in EnemyId order. Fractional entries such as 237.5 must survive parsing
    // exactly.
    const float health[kEnemyCount] = {16, 38, 110, 32, 1, 237.5f, 170, 700, 140, 2500, 130, 105, 75, 180, 220};
    for (std::size_t i = 0; i < kEnemyCount; ++i) {
        const EnemyType& type = b.enemies[i];
        // The enemies array is indexed by EnemyId, so entry i must carry the text id of code i.
        EXPECT_EQ(type.id, enemyIdText(static_cast<EnemyId>(i)));
        EXPECT_EQ(type.gem_color, gems[i]) << type.id;
        EXPECT_EQ(type.behavior, behaviors[i]) << type.id;
        EXPECT_EQ(type.health, health[i]) << type.id;
        EXPECT_EQ(type.walk_frames, 4) << type.id;
        // Only the dragon and the daemon fly, and every other type must read as ground.
        EXPECT_EQ(type.flying, i == enemyIndex(EnemyId::Dragon) || i == enemyIndex(EnemyId::Daemon)) << type.id;
    }
    const EnemyType& troll = b.enemy(EnemyId::TrollAxethrower);
    EXPECT_EQ(troll.name_en, "Troll Axethrower");
    EXPECT_EQ(troll.name_ru, "Тролль-метатель");
    EXPECT_EQ(troll.cooldown, 3.272727273f);
    EXPECT_EQ(troll.projectile, ProjectileKind::Axe);
    EXPECT_EQ(troll.projectile_radius, 5.5f);
    EXPECT_EQ(troll.reposition_after_attacks, 2);
    EXPECT_EQ(troll.reposition_duration, 1.1f);

    const EnemyType& spearman = b.enemy(EnemyId::Spearman);
    EXPECT_EQ(spearman.burst_count, 2);
    EXPECT_EQ(spearman.burst_interval, 0.16f);
    EXPECT_EQ(spearman.animation_duration, 1.02f);
    EXPECT_EQ(spearman.projectile, ProjectileKind::Spear);

    const EnemyType& dragon = b.enemy(EnemyId::Dragon);
    EXPECT_EQ(dragon.speed, 188.5f);
    EXPECT_EQ(dragon.radius, 20.0f);
    EXPECT_EQ(dragon.attack_frames, 1);
    EXPECT_EQ(dragon.explosion_radius, 46.0f);
    EXPECT_EQ(dragon.hit_radius, 34.0f);
    EXPECT_TRUE(dragon.knockback_immune);

    const EnemyType& daemon = b.enemy(EnemyId::Daemon);
    EXPECT_EQ(daemon.hits_to_kill, 40);
    EXPECT_EQ(daemon.attack_frames, 3);
    EXPECT_EQ(daemon.dash_windup, 0.7f);
    EXPECT_EQ(daemon.dash_speed, 380.0f);
    EXPECT_EQ(daemon.dash_duration, 0.75f);
    EXPECT_EQ(daemon.dash_cooldown, 3.5f);
    EXPECT_EQ(daemon.dash_damage_multiplier, 1.5f);
    EXPECT_EQ(daemon.dash_trigger_range, 260.0f);
    EXPECT_EQ(daemon.experience, 160);

    const EnemyType& raider = b.enemy(EnemyId::Raider);
    EXPECT_EQ(raider.charge_windup, 0.5f);
    EXPECT_EQ(raider.charge_duration, 1.2f);
    EXPECT_EQ(raider.charge_cooldown, 5.0f);
    EXPECT_EQ(raider.charge_speed_multiplier, 1.65f);
    EXPECT_EQ(raider.charge_trigger_range, 240.0f);
    EXPECT_EQ(raider.animation_duration, 0.315f);

    // The sapper dies to a single hit and matches the hero's speed. Its explosion radius of 68
    // satisfies the rule that suicide enemies need a positive radius.
    EXPECT_EQ(b.enemy(EnemyId::GoblinSapper).hits_to_kill, 1);
    EXPECT_TRUE(b.enemy(EnemyId::GoblinSapper).match_hero_speed);
    EXPECT_EQ(b.enemy(EnemyId::GoblinSapper).explosion_radius, 68.0f);
    EXPECT_EQ(b.enemy(EnemyId::Necrolyte).resurrection_radius, 180.0f);
    EXPECT_EQ(b.enemy(EnemyId::Warlock).summon_maximum_alive, 12);
    // Skeletons give no experience.
    EXPECT_EQ(b.enemy(EnemyId::Skeleton).experience, 0);
    EXPECT_EQ(b.enemy(EnemyId::Catapult).projectile, ProjectileKind::Boulder);
    EXPECT_EQ(b.enemy(EnemyId::DeathKnight).projectile, ProjectileKind::DeathMagic);
    EXPECT_EQ(b.enemy(EnemyId::FireElemental).name_ru, "Огненный элементаль");
}

TEST(BuiltinBalance, WavesLastFourHundredFiftySeconds) {
    const BattleBalance& b = defaultBattleBalance();
    // Translation keys of the 15 waves in play order.
    const char* names[kWaveCount] = {"wave.first_fangs",         "wave.scent_of_blood",    "wave.troll_fury",
                                     "wave.savage_raid",         "wave.roar_of_the_horde", "wave.iron_advance",
                                     "wave.march_of_the_doomed", "wave.wolf_riders",       "wave.rain_of_spears",
                                     "wave.blood_ritual",        "wave.black_legion",      "wave.inferno_unbound",
                                     "wave.harbingers_of_ruin",  "wave.gathering_storm",   "wave.last_dawn"};
    // Enemy team color per wave. Consecutive pairs share a color and the last wave stands alone.
    const TeamColor colors[kWaveCount] = {TeamColor::Red,    TeamColor::Red,    TeamColor::Black,  TeamColor::Black,
                                          TeamColor::Orange, TeamColor::Orange, TeamColor::White,  TeamColor::White,
                                          TeamColor::Purple, TeamColor::Purple, TeamColor::Yellow, TeamColor::Yellow,
                                          TeamColor::Cyan,   TeamColor::Cyan,   TeamColor::Blue};
    float total = 0.0f;
    for (std::size_t w = 0; w < kWaveCount; ++w) {
        EXPECT_EQ(b.waves[w].name_key, names[w]);
        EXPECT_EQ(b.waves[w].enemy_color, colors[w]);
        EXPECT_EQ(b.waves[w].strength, 1.0f);
        // Index 14 is the fifteenth and last wave, and it is the only one that starts with the
        // thunder sound.
        EXPECT_EQ(b.waves[w].start_sound, w == 14 ? WaveStartSound::Thunder : WaveStartSound::None);
        // Waves 1, 2 and 7 (indices 0, 1 and 6) have a spawn_count of 1, and every other wave has
        // 2.
        EXPECT_EQ(b.waves[w].spawn_count, w == 0 || w == 1 || w == 6 ? 1 : 2);
        total += b.waves[w].duration;
    }
    // The durations are summed as floats in wave order, and the total must come out at exactly 450
    // seconds.
    EXPECT_EQ(total, 450.0f);
    // Spawn intervals are also compared exactly, so the long decimal text for wave 3 must round to
    // this float.
    EXPECT_EQ(b.waves[2].spawn_interval, 1.126279863f);
    EXPECT_EQ(b.waves[14].spawn_interval, 0.92f);
}

TEST(BuiltinBalance, SpawnsFollowTheWaves) {
    const std::vector<SpawnRule>& spawns = defaultBattleBalance().spawns;
    // ASSERT stops the test if the count is wrong, because the fixed indices below would otherwise
    // read the wrong rows or past the end.
    ASSERT_EQ(spawns.size(), 126u);
    // Rows per wave in file order. They add up to 126, the size asserted above.
    const int rowsPerWave[kWaveCount] = {2, 2, 3, 7, 5, 5, 9, 9, 10, 12, 11, 12, 12, 13, 14};
    int counted[kWaveCount] = {};
    int previousWave = 0;
    for (const SpawnRule& rule : spawns) {
        // Rules must be grouped by wave in nondecreasing wave_index, and the check starts from
        // wave 0.
        ASSERT_GE(rule.wave_index, previousWave);
        previousWave = rule.wave_index;
        ++counted[rule.wave_index];
        // Each rule has exactly one of a positive weight or a positive count, so a rule with
        // neither or with both fails.
        EXPECT_NE(rule.weight > 0, rule.count > 0);
    }
    for (std::size_t w = 0; w < kWaveCount; ++w) {
        EXPECT_EQ(counted[w], rowsPerWave[w]) << "wave " << w + 1;
    }
    EXPECT_EQ(spawns[0].enemy, EnemyId::Peon);
    EXPECT_EQ(spawns[0].weight, 9);
    // The daemon is the last rule in the file: it sits in the final wave with a count of one at
    // time 1.
    const SpawnRule& daemon = spawns.back();
    EXPECT_EQ(daemon.enemy, EnemyId::Daemon);
    EXPECT_EQ(daemon.wave_index, 14);
    EXPECT_EQ(daemon.count, 1);
    EXPECT_EQ(daemon.at, 1.0f);
    // Wave 7: death knights 2 at 2 every 9 seconds.
    const SpawnRule& knights = spawns[2 + 2 + 3 + 7 + 5 + 5 + 5];
    // The index above is 24 rows for waves 1 to 6 plus 5, which is the sixth row of wave 7 at
    // position 29.
    EXPECT_EQ(knights.enemy, EnemyId::DeathKnight);
    EXPECT_EQ(knights.count, 2);
    EXPECT_EQ(knights.at, 2.0f);
    EXPECT_EQ(knights.interval, 9.0f);
    // The index 24 + 9 + 2 = 35 skips the 24 rows of waves 1 to 6 and the 9 rows of wave 7,
    // landing on the third row of wave 8.
    EXPECT_EQ(spawns[2 + 2 + 3 + 7 + 5 + 5 + 9 + 2].weight, 18360);  // wave 8 raiders
}

TEST(BuiltinBalance, IsBuiltOnceForEveryThread) {
    // Eight slots, one per thread. Each thread writes only its own element, so the writes never
    // overlap.
    std::vector<const BattleBalance*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // All eight threads may reach the first call to defaultBattleBalance at the same time.
        threads.emplace_back([&seen, i] { seen[i] = &defaultBattleBalance(); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const BattleBalance* balance : seen) {
        // Every thread, and a later call from the main thread, must see the same address, which
        // shows a single BattleBalance is shared.
        EXPECT_EQ(balance, &defaultBattleBalance());
    }
}

}  // namespace
}  // namespace brimvale
