/*
 * Implements the bench command. It times battle.step for two battles of the same seed and length:
 * one played by the simple autopilot, one kept full by a StressBattle. It prints wall and thread
 * CPU time percentiles plus the mean numbers of live enemies, missiles, gems and critters.
 * Choosing input, filling and reporting the camera all happen outside the timed call, so only the
 * step itself is measured.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <time.h>

#include "battle/sim/battle.h"
#include "battle/sim/battle_queries.h"
#include "battle/sim/clearance.h"
#include "battle/sim/phases.h"
#include "battle/sim/random.h"
#include "tools/drivers/autopilot.h"
#include "tools/drivers/stress_battle.h"
#include "tools/drivers/arguments.h"
#include "tools/sim/commands.h"

namespace brimvale::simtool {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

struct BenchOptions {
    double seconds = 60.0;
    std::uint32_t seed = 1;
};

bool parseOptions(std::span<const std::string> args, BenchOptions& options) {
    // Arguments come in flag and value pairs; a flag without a value or an unknown flag fails the
    // whole parse, and a repeated flag overrides the earlier one.
    for (std::size_t i = 0; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) {
            return false;
        }
        const std::string& value = args[i + 1];
        if (args[i] == "--seconds") {
            const std::optional<double> seconds = parseNumber(value);
            // Written as a negated range so that NaN, which fails both comparisons, is rejected
            // too; accepted lengths are above 0 up to 100000 seconds.
            if (!seconds || !(*seconds > 0.0 && *seconds <= 1.0e5)) {
                return false;
            }
            options.seconds = *seconds;
        } else if (args[i] == "--seed") {
            const std::optional<std::uint32_t> seed = parseInteger<std::uint32_t>(value);
            if (!seed) {
                return false;
            }
            options.seed = *seed;
        } else {
            return false;
        }
    }
    return true;
}

// CPU time of this thread: on a shared machine wall time also counts the moments the step was not running.
double threadMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Seconds and nanoseconds fold into one microsecond count, e.g. 2 s and 500000 ns give 2000500
    // us.
    return static_cast<double>(now.tv_sec) * 1.0e6 + static_cast<double>(now.tv_nsec) * 1.0e-3;
}

struct Figures {
    std::vector<double> microseconds;
    std::vector<double> cpuMicroseconds;
    double enemies = 0.0;
    double projectiles = 0.0;
    double gems = 0.0;
    double critters = 0.0;

    // Sums, not means: print divides each by the number of timed steps.
    void count(const Battle& battle) {
        enemies += static_cast<double>(battle.enemies.size());
        projectiles += static_cast<double>(battle.projectiles.size());
        gems += static_cast<double>(battle.gems.size());
        critters += static_cast<double>(battle.critters.size());
    }

    // Takes the times by value, so the sort leaves the caller's step order alone.
    static void printTimes(const char* name, const char* clock, std::vector<double> sorted) {
        std::sort(sorted.begin(), sorted.end());
        const double n = static_cast<double>(sorted.size());
        // The index is the quantile times the last index, truncated: with 3600 times the p99 is
        // sorted[3563], as 0.99 times 3599 is 3563.01. It needs a non-empty vector, which print
        // ensures.
        const auto at = [&](double q) { return sorted[static_cast<std::size_t>(q * (n - 1.0))]; };
        std::printf("%s %s: steps %zu median %.1f us p99 %.1f us max %.1f us\n", name, clock, sorted.size(), at(0.5),
                    at(0.99), sorted.back());
    }

    void print(const char* name) const {
        // Checked here because printTimes indexes the sorted times and needs at least one.
        if (microseconds.empty()) {
            std::printf("%s: no steps\n", name);
            return;
        }
        const double n = static_cast<double>(microseconds.size());
        printTimes(name, "wall", microseconds);
        printTimes(name, "cpu", cpuMicroseconds);
        std::printf("%s mean alive: enemies %.1f missiles %.1f gems %.1f critters %.1f\n", name, enemies / n,
                    projectiles / n, gems / n, critters / n);
    }
};

template <typename Step>
void timeStep(Figures& figures, Battle& battle, Step&& step) {
    // The CPU clock is read before and after the wall clock, so both intervals enclose the step;
    // counting the battle comes after both readings and is not timed.
    const double cpuStart = threadMicroseconds();
    const auto start = std::chrono::steady_clock::now();
    step();
    const auto end = std::chrono::steady_clock::now();
    figures.cpuMicroseconds.push_back(threadMicroseconds() - cpuStart);
    figures.microseconds.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    figures.count(battle);
}

Figures playedBattle(const BenchOptions& options) {
    Battle battle;
    battle.reset(options.seed, -1);
    reportCameraView(battle);
    Figures figures;
    // The run length over the frame time, truncated; the loop also ends as soon as the battle has
    // an outcome.
    const int steps = static_cast<int>(options.seconds / kFrameSeconds);
    for (int i = 0; i < steps && battle.outcome == Outcome::Running; ++i) {
        Vec2 move{};
        bool dash = false;
        // The autopilot reads the battle before the step and outside the timing.
        autopilotInput(battle, kFrameSeconds, move, dash);
        timeStep(figures, battle, [&] { battle.step(kFrameSeconds, move, dash); });
        reportCameraView(battle);
    }
    return figures;
}

Figures stressBattle(const BenchOptions& options) {
    Battle battle;
    StressBattle saturator = startStressBattle(battle, options.seed);
    Figures figures;
    const int steps = static_cast<int>(options.seconds / kFrameSeconds);
    for (int i = 0; i < steps && battle.outcome == Outcome::Running; ++i) {
        saturator.fill(battle);
        // The hero walks a slow circle, a hundredth of a radian per step, about one turn every 628
        // steps, and never dashes.
        const float angle = static_cast<float>(i) * 0.01f;
        const Vec2 move{std::cos(angle), std::sin(angle)};
        timeStep(figures, battle, [&] { battle.step(kFrameSeconds, move, false); });
        reportCameraView(battle);
    }
    return figures;
}

}  // namespace

// bench [--seconds T] [--seed S]: step times of a battle played by the autopilot and of a battle held
// at every container limit, each for T battle seconds at 60 steps a second.
int benchCommand(std::span<const std::string> args) {
    BenchOptions options;
    // Bad arguments print the usage and exit with 2 before any battle is played.
    if (!parseOptions(args, options)) {
        printUsage();
        return 2;
    }
    playedBattle(options).print("played");
    stressBattle(options).print("stress");
    return 0;
}

}  // namespace brimvale::simtool
