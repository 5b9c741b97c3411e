#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <memory>

#include "battle/sim/battle.h"
#include "battle/sim/battle_queries.h"
#include "battle/sim/phases.h"
#include "tools/drivers/stress_battle.h"

namespace brimvale {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// The stress battle after ten seconds: 180 enemies crowding the hero, which is where steering costs most.
std::unique_ptr<Battle> crowdedBattle() {
    auto battle = std::make_unique<Battle>();
    simtool::StressBattle saturator = simtool::startStressBattle(*battle, 1);
    for (int i = 0; i < 600; ++i) {
        saturator.fill(*battle);
        const float angle = static_cast<float>(i) * 0.01f;
        battle->step(kStep, {std::cos(angle), std::sin(angle)}, false);
        reportCameraView(*battle);
    }
    saturator.fill(*battle);
    return battle;
}

// One step's steering of the whole crowd: the grid rebuilt, then every living enemy steered towards the hero.
void BM_CrowdSteering(benchmark::State& state) {
    const std::unique_ptr<Battle> battle = crowdedBattle();
    for (auto _ : state) {
        rebuildCrowd(*battle);
        for (std::size_t i = 0; i < battle->enemies.size(); ++i) {
            const Vec2 desired = normalize(battle->heroPosition - battle->enemies[i].position);
            benchmark::DoNotOptimize(crowdSteer(*battle, i, desired, kStep));
        }
    }
    state.counters["enemies"] = static_cast<double>(battle->enemies.size());
}
BENCHMARK(BM_CrowdSteering);

// A whole step of the stress battle, the crowd, missiles, gems and critters at their limits.
void BM_StressStep(benchmark::State& state) {
    auto battle = std::make_unique<Battle>();
    simtool::StressBattle saturator = simtool::startStressBattle(*battle, 1);
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        saturator.fill(*battle);
        state.ResumeTiming();
        const float angle = static_cast<float>(i++) * 0.01f;
        battle->step(kStep, {std::cos(angle), std::sin(angle)}, false);
        reportCameraView(*battle);
    }
}
BENCHMARK(BM_StressStep);

}  // namespace
}  // namespace brimvale
