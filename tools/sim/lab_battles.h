#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/rules/balance.h"
#include "battle/sim/battle.h"
#include "tools/drivers/pilot.h"
#include "tools/sim/headless_run.h"

// The balance lab's battles: many seeds played headless in parallel, each observed for the report. The
// lab only drives and watches; every battle is the one `run` plays for the same seed, input and tables.
namespace brimvale::simtool {

inline constexpr int kLevelSampleSeconds = 10;  // the level is sampled every 10 s of battle time

struct LabBattle {
    std::uint32_t seed = 0;
    std::int32_t map = 0;
    Outcome outcome = Outcome::Running;
    double time = 0.0;        // battle seconds until the outcome or the end of the run
    std::int32_t wave = 1;    // 1-based, the last wave reached
    std::int32_t level = 1;
    std::int32_t kills = 0;
    std::uint64_t digest = 0;
    // Level and kills as each wave began (index = wave - 1; -1 for waves never reached).
    std::array<std::int32_t, kWaveCount> levelAtWave{};
    std::array<std::int32_t, kWaveCount> killsAtWave{};
    // Level at 0, 10, 20 ... s while the battle was open.
    std::vector<std::int32_t> levelSamples;
    // At the hero's fall: living enemies of each kind close enough to hurt him, and missiles of each kind
    // in flight on screen.
    std::array<std::int32_t, kEnemyCount> nearAtFall{};
    std::array<std::int32_t, 8> missilesAtFall{};
    bool replayWriteFailed = false;
};

struct LabSettings {
    std::uint32_t firstSeed = 1;
    std::uint32_t lastSeed = 1;
    PilotKind input = PilotKind::Veteran;
    double seconds = 600.0;
    float dt = kBattleStepSeconds;
    unsigned threads = 1;
    // When set, a replay of every battle the hero lost is written into this folder, each file named after the
    // seed and map and beginning with replayPrefix.
    std::string replayFolder;
    std::string replayPrefix;
};

// Plays one battle of `seed` with the balance the battle holds; `recorder` records it when the settings ask
// for the replays of lost battles.
LabBattle playLabBattle(Battle& battle, Pilot& pilot, std::uint32_t seed, const LabSettings& settings,
                        ReplayRecorder* recorder = nullptr);

// Plays every seed of the settings on `threads` workers; the results come in seed order whatever the
// number of workers.
std::vector<LabBattle> playLabBattles(const BattleBalance& balance, const LabSettings& settings);


}  // namespace brimvale::simtool
