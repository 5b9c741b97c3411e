// brimvale-snapshot: starts a battle the way the game does (platform, localization, battle assets, restart),
// plays it for a while at 60 steps a second with idle input or the autopilot, draws the scene with its HUD
// and saves the frame as a PNG.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "battle/view/battle_scene.h"
#include "battle/view/battle_view.h"
#include "engine/graphics.h"
#include "engine/localization.h"
#include "engine/platform.h"
#include "engine/touch_controls.h"
#include "tools/drivers/arguments.h"
#include "tools/drivers/pilot.h"

namespace {

using brimvale::simtool::parseInteger;
using brimvale::simtool::parseNumber;

constexpr float kStepSeconds = 1.0f / 60.0f;

struct Options {
    std::uint32_t seed = 1;
    std::int32_t map = -1;
    brimvale::simtool::PilotKind input = brimvale::simtool::PilotKind::Idle;
    double seconds = 0.0;
    bool pixelArt = false;
    bool touch = false;
    bool russian = false;
    int width = 1920;
    int height = 1080;
    std::string out;
};

void printUsage() {
    std::fputs(
        "usage: brimvale-snapshot --out FILE.png [--seed S] [--map M] [--input I] [--seconds T]\n"
        "                         [--pixel-art] [--touch] [--lang en|ru] [--size WxH]\n"
        "  --seed S       battle seed, 0 to 4294967295 (default 1)\n"
        "  --map M        map 0 to 19, or -1 to let the seed choose (default -1)\n"
        "  --input I      idle, autopilot (the simple one) or veteran (default idle)\n"
        "  --seconds T    battle seconds played before the frame, 0 to 3600 (default 0)\n"
        "  --pixel-art    draw the pixel-art sheets instead of the smooth ones\n"
        "  --touch        the touch layout with its on-screen controls\n"
        "  --lang L       en or ru (default en)\n"
        "  --size WxH     window size in pixels, 320x180 to 7680x4320 (default 1920x1080)\n",
        stderr);
}

std::optional<std::pair<int, int>> parseSize(const std::string& text) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) {
        return std::nullopt;
    }
    const auto w = parseInteger<int>(text.substr(0, x));
    const auto h = parseInteger<int>(text.substr(x + 1));
    if (!w || !h || *w < 320 || *h < 180 || *w > 7680 || *h > 4320) {
        return std::nullopt;
    }
    return std::pair{*w, *h};
}

std::optional<Options> parseOptions(std::span<const std::string> args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--pixel-art") {
            options.pixelArt = true;
            continue;
        }
        if (name == "--touch") {
            options.touch = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (name == "--seed") {
            const auto seed = parseInteger<std::uint32_t>(value);
            if (!seed) return std::nullopt;
            options.seed = *seed;
        } else if (name == "--map") {
            const auto map = parseInteger<std::int32_t>(value);
            if (!map || *map < -1 || *map > 19) return std::nullopt;
            options.map = *map;
        } else if (name == "--input") {
            if (value != "idle" && value != "autopilot" && value != "veteran") return std::nullopt;
            options.input = *brimvale::simtool::parsePilot(value);
        } else if (name == "--seconds") {
            const auto seconds = parseNumber(value);
            if (!seconds || *seconds < 0.0 || *seconds > 3600.0) return std::nullopt;
            options.seconds = *seconds;
        } else if (name == "--lang") {
            if (value != "en" && value != "ru") return std::nullopt;
            options.russian = value == "ru";
        } else if (name == "--size") {
            const auto size = parseSize(value);
            if (!size) return std::nullopt;
            options.width = size->first;
            options.height = size->second;
        } else if (name == "--out") {
            if (value.empty()) return std::nullopt;
            options.out = value;
        } else {
            return std::nullopt;
        }
    }
    if (options.out.empty()) {
        return std::nullopt;
    }
    return options;
}

int run(const Options& options) {
    engine::Platform platform;
    engine::PlatformConfig config;
    config.title = "Brimvale snapshot";
    if (!platform.initialize(config)) {
        return 1;
    }
    SDL_SetWindowSize(platform.window(), options.width, options.height);

    const std::string language = options.russian ? "ru" : "en";
    engine::Localization localization([language] { return std::vector<std::string>{language}; },
                                      [&platform](const std::string& warning) {
                                          platform.log("Brimvale localization: " + warning);
                                      });
    if (!localization.load(platform.assetPath("localization"),
                           options.russian ? engine::kPreferRussian : engine::kPreferEnglish)) {
        return 1;
    }

    auto view = std::make_unique<brimvale::BattleView>(options.seed);
    view->setLocalization(&localization);
    view->setRussian(options.russian);
    if (!view->loadBattleAssets(platform, platform.graphics())) {
        return 1;
    }
    view->setPixelArtMode(options.pixelArt);
    view->setTouchLayout(options.touch);
    view->restartBattle(options.seed, options.map);
    brimvale::announceArrival(*view, localization);
    view->setSoundState(1);

    const auto steps = static_cast<long>(options.seconds / kStepSeconds + 0.5);
    auto pilot = std::make_unique<brimvale::simtool::Pilot>();
    pilot->kind = options.input;
    for (long i = 0; i < steps; ++i) {
        brimvale::Vec2 move{};
        bool dash = false;
        if (view->battle().outcome == brimvale::Outcome::Running) {
            pilot->choose(view->battle(), kStepSeconds, move, dash);
        }
        view->battleFrameStep(kStepSeconds, move, dash);
    }

    engine::Graphics& graphics = platform.graphics();
    // The first frame after a resize can land in the old buffer: present one before the one that is saved.
    for (int pass = 0; pass < 2; ++pass) {
        platform.pumpEvents();
        graphics.clear();
        brimvale::drawBattleScene(*view, true);
        if (options.touch) {
            brimvale::drawBattleTouchControls(*view, engine::TouchControls{});
        }
        if (pass == 1) {
            if (!graphics.saveScreenshot(options.out)) {
                return 1;
            }
        }
        graphics.present();
    }
    std::printf("%s: seed %u map %d, %.2f s, enemies %zu, level %d\n", options.out.c_str(), view->battle().seed,
                view->battle().terrain.mapIndex, view->battle().elapsed, view->battle().enemies.size(),
                view->battle().heroLevel);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    SDL_SetMainReady();
    // Nothing is heard: a machine without a sound device must still take snapshots.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::optional<Options> options = parseOptions(args);
    if (!options) {
        printUsage();
        return 2;
    }
    return run(*options);
}
