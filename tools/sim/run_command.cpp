#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "battle/sim/battle.h"
#include "battle/sim/battle_queries.h"
#include "battle/sim/digest.h"
#include "tools/drivers/arguments.h"
#include "tools/drivers/autopilot.h"
#include "tools/sim/commands.h"

namespace brimvale::simtool {
namespace {

enum class InputKind { Idle, East, Circle, Autopilot };

struct RunOptions {
    std::uint32_t seed = 0;
    std::int32_t mapChoice = -1;
    double seconds = 60.0;
    float dt = 1.0f / 60.0f;
    InputKind input = InputKind::Idle;
    std::optional<std::string> balanceDirectory;
};

std::optional<InputKind> parseInput(const std::string& text) {
    if (text == "idle") return InputKind::Idle;
    if (text == "east") return InputKind::East;
    if (text == "circle") return InputKind::Circle;
    if (text == "autopilot") return InputKind::Autopilot;
    return std::nullopt;
}

std::optional<RunOptions> parseOptions(std::span<const std::string> args) {
    RunOptions options;
    bool haveSeed = false;
    for (std::size_t i = 0; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) {
            return std::nullopt;
        }
        const std::string& name = args[i];
        const std::string& value = args[i + 1];
        if (name == "--seed") {
            const auto seed = parseInteger<std::uint32_t>(value);
            if (!seed) return std::nullopt;
            options.seed = *seed;
            haveSeed = true;
        } else if (name == "--map") {
            const auto map = parseInteger<std::int32_t>(value);
            if (!map) return std::nullopt;
            options.mapChoice = *map;
        } else if (name == "--seconds") {
            const auto seconds = parseNumber(value);
            if (!seconds || *seconds < 0.0 || *seconds > 1.0e6) return std::nullopt;
            options.seconds = *seconds;
        } else if (name == "--dt") {
            // Below 0.1 ms a run would take forever; above 0.1 s the step caps it anyway.
            const auto dt = parseNumber(value);
            if (!dt || *dt < 0.0001 || *dt > 1.0) return std::nullopt;
            options.dt = static_cast<float>(*dt);
        } else if (name == "--input") {
            const auto input = parseInput(value);
            if (!input) return std::nullopt;
            options.input = *input;
        } else if (name == "--balance") {
            options.balanceDirectory = value;
        } else {
            return std::nullopt;
        }
    }
    if (!haveSeed) {
        return std::nullopt;
    }
    return options;
}

// A slow circle: one turn every ten battle seconds.
Vec2 circleMove(double time) {
    constexpr double kTurnSeconds = 10.0;
    const double angle = time / kTurnSeconds * 6.283185307179586;
    return {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
}

void chooseInput(const Battle& battle, const RunOptions& options, double time, Vec2& move, bool& dashHeld) {
    move = {0.0f, 0.0f};
    dashHeld = false;
    switch (options.input) {
        case InputKind::Idle: break;
        case InputKind::East: move = {1.0f, 0.0f}; break;
        case InputKind::Circle: move = circleMove(time); break;
        case InputKind::Autopilot: autopilotInput(battle, options.dt, move, dashHeld); break;
    }
}

const char* outcomeText(Outcome outcome) {
    switch (outcome) {
        case Outcome::Victory: return "victory";
        case Outcome::Defeat: return "defeat";
        default: return "running";
    }
}

}  // namespace

// run --seed S [--map M] [--seconds T] [--dt D] [--input ...] [--balance DIR]: a headless battle driven
// like the game's frame loop (step, then the camera's view report), with its result and digest.
int runCommand(std::span<const std::string> args) {
    const std::optional<RunOptions> parsed = parseOptions(args);
    if (!parsed) {
        printUsage();
        return 2;
    }
    const RunOptions& options = *parsed;

    static Battle battle;  // large; kept off the stack
    if (options.balanceDirectory) {
        std::string error;
        if (!battle.loadBalance(*options.balanceDirectory, error)) {
            std::fprintf(stderr, "Unable to load battle balance: %s\n", error.c_str());
            return 1;
        }
    }
    battle.reset(options.seed, options.mapChoice);
    reportCameraView(battle);

    double inputClock = 0.0;
    while (!aftermathComplete(battle) && (battle.outcome != Outcome::Running || battle.elapsed < options.seconds)) {
        Vec2 move;
        bool dashHeld = false;
        if (battle.outcome == Outcome::Running) {
            chooseInput(battle, options, inputClock, move, dashHeld);
        }
        battle.step(options.dt, move, dashHeld);
        reportCameraView(battle);
        inputClock += options.dt;
    }

    std::printf("map %d\n", static_cast<int>(mapIndex(battle)));
    std::printf("outcome %s\n", outcomeText(battle.outcome));
    std::printf("elapsed %.3f\n", static_cast<double>(elapsedTime(battle)));
    std::printf("kills %d\n", static_cast<int>(battle.kills));
    std::printf("level %d\n", static_cast<int>(battle.heroLevel));
    std::printf("health %g\n", static_cast<double>(battle.heroHealth));
    std::printf("enemies %zu\n", battle.enemies.size());
    std::printf("gems %zu\n", battle.gems.size());
    std::printf("digest %016" PRIx64 "\n", battleDigest(battle));
    return 0;
}

}  // namespace brimvale::simtool
