/*
 * Plays the balance lab's battles. playLabBattle resets a battle for one seed and drives it
 * through playHeadless. Its after-step callback records level and kills as each wave begins, takes
 * a level sample every kLevelSampleSeconds and, on defeat, counts the threats around the hero; a
 * lost battle's replay can be written to a folder. playLabBattles spreads a range of seeds over
 * worker threads, each taking the next index from a shared counter.
 */
#include "tools/sim/lab_battles.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <cstdio>
#include <thread>

#include "battle/replay/replay_folder.h"
#include "battle/sim/battle_queries.h"
#include "battle/sim/digest.h"
#include "engine/files/atomic_file.h"
#include "tools/sim/headless_run.h"

namespace brimvale::simtool {
namespace {

// An enemy stands close enough to hurt the hero when he is inside its strike (or blast) distance with a
// little slack, or, for a shooter or caster, inside its range on screen.
bool threatens(const Battle& battle, const Enemy& enemy) {
    const EnemyType& type = enemyType(battle, enemy.kind);
    const float d = distance(enemy.position, battle.heroPosition);
    switch (type.behavior) {
        case EnemyBehavior::Melee:
            // Worked example: attack range 20, enemy radius 10 and hero radius 12 give a reach of
            // 58; a dashing melee enemy also counts anywhere within its dash trigger range.
            return d <= type.attack_range + enemy.radius + battle.balance.hero.radius + 16.0f ||
                   (enemy.dashState != 0 && d <= type.dash_trigger_range);
        case EnemyBehavior::Suicide:
            return d <= type.attack_range + type.explosion_radius + 16.0f;
        // Any other behaviour counts only within its attack range and while on screen.
        default: return d <= type.attack_range && isOnScreen(battle, enemy.position);
    }
}

void noteFall(const Battle& battle, LabBattle& result) {
    for (const Enemy& enemy : battle.enemies) {
        if (isAlive(enemy) && threatens(battle, enemy)) {
            result.nearAtFall[enemyIndex(enemy.kind)] += 1;
        }
    }
    for (const Projectile& missile : battle.projectiles) {
        const auto kind = static_cast<std::size_t>(missile.kind);
        // Deflected and off-screen missiles are skipped, as are kinds beyond the eight counters.
        if (!missile.deflected && isOnScreen(battle, missile.position) && kind < result.missilesAtFall.size()) {
            result.missilesAtFall[kind] += 1;
        }
    }
}

// A lost battle's replay, "<prefix>defeat-seed<S>-map<M>.brimreplay"; false after printing why it failed.
bool keepLostBattle(const Battle& battle, ReplayRecorder& recorder, const LabSettings& settings) {
    const std::optional<RecordedReplay> recorded = recorder.finish(battle);
    if (!recorded) {
        // Having nothing recorded to keep is not a failure, so replayWriteFailed stays false.
        return true;
    }
    const std::string path = settings.replayFolder + "/" + settings.replayPrefix + "defeat-seed" +
                             std::to_string(battle.seed) + "-map" + std::to_string(mapIndex(battle)) +
                             kReplayExtension;
    std::string error;
    // A failure here makes the caller set replayWriteFailed; the battle's result is still
    // returned.
    if (!engine::replaceFileAtomically(path, recorded->bytes, error)) {
        std::fprintf(stderr, "Unable to write the replay: %s\n", error.c_str());
        return false;
    }
    return true;
}

}  // namespace

LabBattle playLabBattle(Battle& battle, Pilot& pilot, std::uint32_t seed, const LabSettings& settings,
                        ReplayRecorder* recorder) {
    battle.reset(seed, -1);
    // Recording needs both a recorder and a folder; begin runs after reset, so the recording
    // starts from the freshly reset battle.
    const bool recording = recorder != nullptr && !settings.replayFolder.empty();
    if (recording) {
        recorder->begin(battle, -1);
    }
    pilot.kind = settings.input;
    // Kind and clock are set again for each seed, because one pilot plays many battles in a
    // worker.
    pilot.clock = 0.0;

    LabBattle result;
    result.seed = seed;
    result.map = mapIndex(battle);
    // -1 marks waves never reached; wave 0 and the first level sample are taken before any step.
    result.levelAtWave.fill(-1);
    result.killsAtWave.fill(-1);
    result.levelAtWave[0] = battle.heroLevel;
    result.killsAtWave[0] = battle.kills;
    result.levelSamples.push_back(battle.heroLevel);
    bool fallNoted = false;
    playHeadless(battle, pilot, settings.seconds, settings.dt, [&](const Battle& b) {
        if (b.outcome == Outcome::Running) {
            const auto wave = static_cast<std::size_t>(currentWaveIndex(b));
            // Only the first step seen in a wave fills its slot, so the values are those as the
            // wave began.
            if (wave < kWaveCount && result.levelAtWave[wave] < 0) {
                result.levelAtWave[wave] = b.heroLevel;
                result.killsAtWave[wave] = b.kills;
            }
            const auto sample = static_cast<std::size_t>(b.elapsed / kLevelSampleSeconds);
            // Fills every sample slot up to the current one, e.g. at elapsed 25 s the index is 2,
            // and any skipped slot takes the current level.
            while (result.levelSamples.size() <= sample) {
                result.levelSamples.push_back(b.heroLevel);
            }
        } else if (b.outcome == Outcome::Defeat && !fallNoted) {
            noteFall(b, result);
            fallNoted = true;
        }
    }, recording ? recorder : nullptr);
    if (recording && battle.outcome == Outcome::Defeat) {
        result.replayWriteFailed = !keepLostBattle(battle, *recorder, settings);
    }
    result.outcome = battle.outcome;
    result.time = elapsedTime(battle);
    // Plus one because LabBattle counts waves from 1.
    result.wave = currentWaveIndex(battle) + 1;
    result.level = battle.heroLevel;
    result.kills = battle.kills;
    result.digest = battleDigest(battle);
    return result;
}

std::vector<LabBattle> playLabBattles(const BattleBalance& balance, const LabSettings& settings) {
    // One slot per seed, both ends included: seeds 5 to 8 give 4 battles.
    const std::size_t count = static_cast<std::size_t>(settings.lastSeed - settings.firstSeed) + 1;
    std::vector<LabBattle> results(count);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // Each worker owns its battle and pilot; results land in their seed's slot, so the order never
        // depends on which worker finished first.
        auto battle = std::make_unique<Battle>();
        auto pilot = std::make_unique<Pilot>();
        auto recorder = std::make_unique<ReplayRecorder>();
        battle->replaceBalance(balance);
        // Each fetch_add hands out a distinct index, so every seed is played once across all
        // workers.
        for (std::size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            const auto seed = static_cast<std::uint32_t>(settings.firstSeed + i);
            results[i] = playLabBattle(*battle, *pilot, seed, settings, recorder.get());
        }
    };
    // At least one worker and never more than there are seeds; the calling thread is one of them,
    // so only workers minus one threads are started.
    const unsigned workers = std::clamp<unsigned>(settings.threads, 1u, static_cast<unsigned>(count));
    std::vector<std::thread> threads;
    for (unsigned w = 1; w < workers; ++w) {
        threads.emplace_back(work);
    }
    work();
    // Every thread is joined before the results are returned, so all slots are filled.
    for (std::thread& thread : threads) {
        thread.join();
    }
    return results;
}

}  // namespace brimvale::simtool
