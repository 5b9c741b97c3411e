// Frame cost of the battle screen at its worst: the stress battle of `brimvale-sim bench` (a full crowd of
// 180 enemies with a daemon among them, ~512 missiles, 1024 gems, 128 critters), stepped and drawn with its
// HUD at 1920 x 1080 for a few hundred frames. Run under
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/battle_frame_bench [--frames N] [--pixel-art] [--record]
//       [--steps K] [--between]
// from the build folder's bench/ sibling layout (the asset folder is found beside the executable's parent).
// CPU time is this thread's time for the steps, the scene and the HUD's submission, present excluded; wall
// time includes the present. --record has the runner record every step as the game does, so the two runs
// show what recording costs. --steps K runs K steps of 1/60 s in each frame (a 60-Hz display takes one, a
// 30-Hz one two, a frame of 0.1 s six); --between draws each frame halfway between its last two steps, as
// the game does between steps, instead of exactly at the last one.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle/replay/replay_recorder.h"
#include "battle/runner/battle_runner.h"
#include "battle/sim/battle_queries.h"
#include "battle/view/battle_scene.h"
#include "battle/view/battle_view.h"
#include "engine/graphics.h"
#include "engine/localization.h"
#include "engine/platform.h"
#include "tools/drivers/stress_battle.h"

namespace {

constexpr std::uint32_t kSeed = 1;
constexpr int kWarmUpFrames = 60;

double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1.0e3 + static_cast<double>(now.tv_nsec) * 1.0e-6;
}

double percentile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1))];
}

// Keeps one daemon alive in the crowd so the boss bar and its health bar are drawn every frame.
void keepDaemon(brimvale::Battle& battle) {
    for (brimvale::Enemy& enemy : battle.enemies) {
        if (enemy.kind == brimvale::EnemyId::Daemon) {
            enemy.health = enemy.maxHealth * 0.6f;
            return;
        }
    }
    const brimvale::Vec2 near = battle.heroPosition + brimvale::Vec2{90.0f, 40.0f};
    if (brimvale::Enemy* daemon = brimvale::spawnEnemy(battle, brimvale::EnemyId::Daemon, near, 1.0f, 1.0f)) {
        daemon->health = daemon->maxHealth * 0.6f;
    }
}

}  // namespace

int main(int argc, char** argv) {
    SDL_SetMainReady();
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    int frames = 300;
    bool pixelArt = false;
    bool record = false;
    int stepsPerFrame = 1;
    bool between = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) {
            frames = std::max(10, std::atoi(argv[++i]));
        } else if (arg == "--pixel-art") {
            pixelArt = true;
        } else if (arg == "--record") {
            record = true;
        } else if (arg == "--steps" && i + 1 < argc) {
            stepsPerFrame = std::clamp(std::atoi(argv[++i]), 1, 6);
        } else if (arg == "--between") {
            between = true;
        } else {
            std::fprintf(stderr,
                         "usage: battle_frame_bench [--frames N] [--pixel-art] [--record] [--steps K] [--between]\n");
            return 2;
        }
    }

    engine::Platform platform;
    engine::PlatformConfig config;
    config.title = "Brimvale frame bench";
    config.assetDirectory = "../assets";  // the executable sits in <build>/bench
    if (!platform.initialize(config)) {
        return 1;
    }
    SDL_SetWindowSize(platform.window(), 1920, 1080);
    platform.setVSync(false);
    engine::Localization localization([] { return std::vector<std::string>{"en"}; });
    if (!localization.load(platform.assetPath("localization"), engine::kPreferEnglish)) {
        return 1;
    }
    auto view = std::make_unique<brimvale::BattleView>(kSeed);
    view->setLocalization(&localization);
    if (!view->loadBattleAssets(platform, platform.graphics())) {
        return 1;
    }
    view->setPixelArtMode(pixelArt);
    brimvale::Battle& battle = view->battle();
    brimvale::simtool::allowEveryCritter(battle);
    view->restartBattle(kSeed, -1);
    brimvale::announceArrival(*view, localization);
    view->setSoundState(1);
    brimvale::simtool::StressBattle stress = brimvale::simtool::stressFor(kSeed);
    brimvale::ReplayRecorder recorder;
    brimvale::BattleRunner runner(*view);
    if (record) {
        runner.setRecorder(&recorder);
        recorder.begin(battle, -1);
    }

    engine::Graphics& graphics = platform.graphics();
    std::vector<double> cpu;
    std::vector<double> wall;
    std::vector<double> calls;
    double enemies = 0.0;
    double missiles = 0.0;
    double gems = 0.0;
    double critters = 0.0;
    for (int frame = 0; frame < kWarmUpFrames + frames && battle.outcome == brimvale::Outcome::Running; ++frame) {
        platform.pumpEvents();
        keepDaemon(battle);
        stress.fill(battle);
        const float angle = static_cast<float>(frame) * 0.01f;
        const brimvale::Vec2 move{std::cos(angle), std::sin(angle)};

        const std::uint64_t callsBefore = graphics.drawCalls();
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = threadMilliseconds();
        for (int step = 0; step < stepsPerFrame; ++step) {
            runner.step(move, false);
        }
        if (between) {
            runner.drawBetweenSteps(0.5f);
        }
        graphics.clear();
        brimvale::drawBattleScene(*view, true);
        const double cpuEnd = threadMilliseconds();
        graphics.present();
        const auto wallEnd = std::chrono::steady_clock::now();
        if (frame < kWarmUpFrames) {
            continue;
        }
        cpu.push_back(cpuEnd - cpuStart);
        wall.push_back(std::chrono::duration<double, std::milli>(wallEnd - wallStart).count());
        calls.push_back(static_cast<double>(graphics.drawCalls() - callsBefore));
        enemies += static_cast<double>(battle.enemies.size());
        missiles += static_cast<double>(battle.projectiles.size());
        gems += static_cast<double>(battle.gems.size());
        critters += static_cast<double>(battle.critters.size());
    }
    if (cpu.empty()) {
        std::fprintf(stderr, "the stress battle ended before the measurement\n");
        return 1;
    }
    const double n = static_cast<double>(cpu.size());
    std::printf("battle frame (%s sheets, 1920x1080%s, %d step%s a frame%s): frames %zu\n",
                pixelArt ? "pixel-art" : "smooth", record ? ", recording" : "", stepsPerFrame,
                stepsPerFrame == 1 ? "" : "s", between ? ", drawn between steps" : "", cpu.size());
    std::printf("  cpu  (steps + scene + HUD, present excluded): median %.2f ms  p99 %.2f ms  max %.2f ms\n",
                percentile(cpu, 0.5), percentile(cpu, 0.99), percentile(cpu, 1.0));
    std::printf("  wall (with present):                          median %.2f ms  p99 %.2f ms\n", percentile(wall, 0.5),
                percentile(wall, 0.99));
    std::printf("  draw calls per frame: median %.0f  max %.0f\n", percentile(calls, 0.5), percentile(calls, 1.0));
    std::printf("  mean alive: enemies %.1f missiles %.1f gems %.1f critters %.1f; enemy sheets loaded %zu\n",
                enemies / n, missiles / n, gems / n, critters / n, view->enemySprites.loadedCount());
    return 0;
}
