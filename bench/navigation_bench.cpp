#include <benchmark/benchmark.h>

#include "battle/sim/navigation.h"
#include "battle/sim/terrain.h"

namespace brimvale {
namespace {

// The whole field searched anew: the hero alternates between two neighbouring cells and the field is settled.
// The battlefield of the benchmark's map and two neighbouring cells for the hero to alternate between.
struct CellChange {
    explicit CellChange(std::int32_t map) {
        generateTerrain(terrain, 0x56454C4Bu, map);
        a = terrain.heroStart();
        b = Vec2{a.x + 32.0f, a.y};
    }
    // Moves the hero to the other cell.
    void step() {
        updateNav(nav, terrain, flip ? a : b);
        flip = !flip;
    }
    Terrain terrain;
    NavField nav;
    Vec2 a;
    Vec2 b;
    bool flip = false;
};

void BM_NavUpdateOnCellChange(benchmark::State& state) {
    CellChange change(static_cast<std::int32_t>(state.range(0)));
    NavField& nav = change.nav;
    for (auto _ : state) {
        change.step();
        settleNav(nav);
        benchmark::DoNotOptimize(nav.distance.data());
    }
}
BENCHMARK(BM_NavUpdateOnCellChange)->Arg(2)->Arg(8)->Arg(12);

// What a step pays when the hero enters another cell: the search goes as far as the enemies around him ask,
// here the cells of a 41 x 41 square around him.
void BM_NavUpdateOnCellChangeAskedNearby(benchmark::State& state) {
    CellChange change(static_cast<std::int32_t>(state.range(0)));
    NavField& nav = change.nav;
    for (auto _ : state) {
        change.step();
        for (int d = -20; d <= 20; d += 4) {
            benchmark::DoNotOptimize(navDistance(nav, nav.heroCell.x + d, nav.heroCell.y - 20));
            benchmark::DoNotOptimize(navDistance(nav, nav.heroCell.x + d, nav.heroCell.y + 20));
            benchmark::DoNotOptimize(navDistance(nav, nav.heroCell.x - 20, nav.heroCell.y + d));
            benchmark::DoNotOptimize(navDistance(nav, nav.heroCell.x + 20, nav.heroCell.y + d));
        }
    }
}
BENCHMARK(BM_NavUpdateOnCellChangeAskedNearby)->Arg(2)->Arg(8)->Arg(12);

// The common case of a step: the hero moves within his cell.
void BM_NavUpdateWithinCell(benchmark::State& state) {
    Terrain terrain;
    generateTerrain(terrain, 0x56454C4Bu, 8);
    NavField nav;
    Vec2 hero = terrain.heroStart();
    updateNav(nav, terrain, hero);
    for (auto _ : state) {
        hero.x += 0.001f;
        updateNav(nav, terrain, hero);
        benchmark::DoNotOptimize(nav.heroPoint);
    }
}
BENCHMARK(BM_NavUpdateWithinCell);

void BM_NextWaypoint(benchmark::State& state) {
    Terrain terrain;
    generateTerrain(terrain, 0x56454C4Bu, 8);
    NavField nav;
    updateNav(nav, terrain, terrain.heroStart());
    const Vec2 enemy{terrain.heroStart().x + 500.0f, terrain.heroStart().y + 300.0f};
    Vec2 target{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(nextWaypoint(nav, terrain, enemy, 14.0f, target));
    }
}
BENCHMARK(BM_NextWaypoint);

void BM_GenerateTerrain(benchmark::State& state) {
    Terrain terrain;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        generateTerrain(terrain, seed++, static_cast<std::int32_t>(state.range(0)));
        benchmark::DoNotOptimize(terrain.tiles.data());
    }
}
BENCHMARK(BM_GenerateTerrain)->Arg(2)->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brimvale
