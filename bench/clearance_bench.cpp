#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "battle/sim/clearance.h"
#include "battle/sim/movement.h"
#include "battle/sim/terrain.h"

namespace brimvale {
namespace {

// The circle and segment tests as a crowded battle uses them: points scattered around the hero on a generated
// battlefield (obstacles, buildings and lakes included), cycled so that every iteration asks something new.
struct Scene {
    Terrain terrain;
    Vec2 hero;
    std::vector<Vec2> points;

    explicit Scene(std::int32_t map) {
        generateTerrain(terrain, 0x56454C4Bu, map);
        hero = terrain.heroStart();
        std::uint32_t state = 0x9E3779B9u;
        const auto next = [&state] {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            return static_cast<float>(state) / 4294967296.0f;
        };
        points.resize(1024);
        for (Vec2& p : points) {
            const float angle = next() * 6.2831853f;
            const float reach = 40.0f + next() * 560.0f;
            p = hero + Vec2{std::cos(angle), std::sin(angle)} * reach;
        }
    }

    Vec2 point(std::size_t i) const { return points[i % points.size()]; }
};

void BM_CircleClear(benchmark::State& state) {
    const Scene scene(8);
    const PassMode mode = static_cast<PassMode>(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(isCircleClear(scene.terrain, scene.point(i++), 14.0f, mode));
    }
}
BENCHMARK(BM_CircleClear)->Arg(0)->Arg(1)->Arg(2);

// An enemy's line of sight to the hero: up to 600 px at radius 2.
void BM_SegmentClearLineOfSight(benchmark::State& state) {
    const Scene scene(static_cast<std::int32_t>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(isSegmentClear(scene.terrain, scene.point(i++), scene.hero, 2.0f, PassMode::Missile));
    }
}
BENCHMARK(BM_SegmentClearLineOfSight)->Arg(2)->Arg(8)->Arg(12);

// A walker's look at a neighbouring cell centre: about one cell at radius 14.
void BM_SegmentClearNextCell(benchmark::State& state) {
    const Scene scene(8);
    std::size_t i = 0;
    for (auto _ : state) {
        const Vec2 from = scene.point(i++);
        const Vec2 to{from.x + 32.0f, from.y - 32.0f};
        benchmark::DoNotOptimize(isSegmentClear(scene.terrain, from, to, 14.0f, PassMode::Ground));
    }
}
BENCHMARK(BM_SegmentClearNextCell);

// One step's walk of an enemy towards the hero: a few pixels in one sub-step, sliding where blocked.
void BM_MoveWithCollision(benchmark::State& state) {
    const Scene scene(8);
    std::size_t i = 0;
    for (auto _ : state) {
        Vec2 position = scene.point(i++);
        const Vec2 towards = scene.hero - position;
        const Vec2 delta = towards * (2.5f / std::hypot(towards.x, towards.y));
        benchmark::DoNotOptimize(moveWithCollision(scene.terrain, position, delta, 14.0f, PassMode::Ground));
    }
}
BENCHMARK(BM_MoveWithCollision);

}  // namespace
}  // namespace brimvale
