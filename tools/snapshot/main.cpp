// brimvale-snapshot: starts a battle the way the game does (platform, localization, battle assets, restart),
// plays it for a while at 60 steps a second with idle input or the autopilot, draws the scene with its HUD
// and saves the frame as a PNG. With --fps the battle is played as the game plays it on a display of that rate:
// frames of 1/HZ s, the input chosen once a frame, the last frame drawn between its two steps. With --screen it shows a menu screen of the game's document over the battle,
// entered through the game's own screen flow and drawn as the game draws a frame.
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

#include "app/frame_drawing.h"
#include "app/frontend_document.h"
#include "app/kit_menu_ui.h"
#include "app/screen.h"
#include "app/screen_content.h"
#include "app/screen_flow.h"
#include "app/settings_store.h"
#include "app/user_settings.h"
#include "app/view_stage.h"
#include "battle/runner/battle_runner.h"
#include "battle/view/battle_assets.h"
#include "battle/view/battle_scene.h"
#include "battle/view/battle_view.h"
#include "engine/graphics.h"
#include "engine/localization.h"
#include "engine/platform.h"
#include "engine/ui/ui_runtime.h"
#include "engine/touch_controls.h"
#include "kit/frontend_ui.h"
#include "tools/drivers/arguments.h"
#include "tools/drivers/pilot.h"

namespace {

using brimvale::simtool::parseInteger;
using brimvale::simtool::parseNumber;

constexpr float kStepSeconds = brimvale::kBattleStepSeconds;

struct Options {
    std::uint32_t seed = 1;
    std::int32_t map = -1;
    brimvale::simtool::PilotKind input = brimvale::simtool::PilotKind::Idle;
    double seconds = 0.0;
    bool pixelArt = false;
    bool touch = false;
    engine::Language language = engine::Language::English;
    int width = 1920;
    int height = 1080;
    double framesPerSecond = 0.0;  // 0: step by step, the frame showing the last step exactly
    std::string out;
    std::optional<brimvale::Screen> screen;  // a menu screen over the battle
};

// A silent host: the snapshot plays no music and has no window to change. A pointer that happens to rest
// over the window is let go on every screen switch, as the game does.
class SnapshotHost : public brimvale::FlowHost {
public:
    explicit SnapshotHost(engine::Platform& platform) : platform(platform) {}
    bool playMusic(brimvale::MusicKind, bool) override { return true; }
    void resumeMusic() override {}
    void startMusicFade() override {}
    void cancelPointerInput() override { platform.cancelPointerInput(); }
    void setGameplayTouchMode(bool) override {}
    void resetTouchControls() override {}
    void applySettings() override {}
    // No records: a snapshot shows the game as a new player sees it, on a fixed day.
    brimvale::RecordsTable readRecords() override { return {}; }
    brimvale::CalendarDate today() const override { return brimvale::CalendarDate{2026, 12, 13}; }
    void startDailyBattle(const brimvale::CalendarDate&) override {}
    bool watchReplay(const std::string&) override { return false; }
    bool watchLastBattle() override { return false; }
    brimvale::RecordNews lastBattleNews() override { return {}; }

private:
    engine::Platform& platform;
};

std::optional<brimvale::Screen> menuScreen(const std::string& id) {
    for (const brimvale::Screen screen : brimvale::kMenuScreens) {
        if (brimvale::screenElementId(screen) == id) {
            return screen;
        }
    }
    return std::nullopt;
}

void printUsage(std::FILE* stream) {
    std::fputs(
        "usage: brimvale-snapshot --out FILE.png [--seed S] [--map M] [--input I] [--seconds T]\n"
        "                         [--pixel-art] [--touch] [--lang CODE] [--size WxH] [--screen ID] [--fps HZ]\n"
        "  --seed S       battle seed, 0 to 4294967295 (default 1)\n"
        "  --map M        map 0 to 19, or -1 to let the seed choose (default -1)\n"
        "  --input I      idle, autopilot (the simple one) or veteran (default idle)\n"
        "  --seconds T    battle seconds played before the frame, 0 to 3600 (default 0)\n"
        "  --pixel-art    draw the pixel-art sheets instead of the smooth ones\n"
        "  --touch        the touch layout with its on-screen controls\n"
        "  --lang CODE    en, ru, de, fr, es, pt-BR, it, pl, tr, uk, zh-Hans, ja or ko (default en)\n"
        "  --size WxH     window size in pixels, 320x180 to 7680x4320 (default 1920x1080)\n"
        "  --screen ID    a menu screen over the battle with the dark overlay: main-menu, map-select,\n"
        "                 loading-battle, settings, pause, pause-confirm, result-prompt, victory, defeat\n"
        "                 or records\n"
        "  --fps HZ       play in frames of 1/HZ s as the game does on such a display, 10 to 1000\n",
        stream);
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
            const auto language = engine::languageOfCode(value);
            if (!language) return std::nullopt;
            options.language = *language;
        } else if (name == "--size") {
            const auto size = parseSize(value);
            if (!size) return std::nullopt;
            options.width = size->first;
            options.height = size->second;
        } else if (name == "--screen") {
            options.screen = menuScreen(value);
            if (!options.screen) return std::nullopt;
        } else if (name == "--fps") {
            const auto rate = parseNumber(value);
            if (!rate || *rate < 10.0 || *rate > 1000.0) return std::nullopt;
            options.framesPerSecond = *rate;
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

    const std::string language = engine::Localization::languageCode(options.language);
    engine::Localization localization([language] { return std::vector<std::string>{language}; },
                                      [&platform](const std::string& warning) {
                                          platform.log("Brimvale localization: " + warning);
                                      });
    if (!localization.load(platform.assetPath("localization"),
                           engine::preferenceFor(options.language))) {
        return 1;
    }

    auto view = std::make_unique<brimvale::BattleView>(options.seed);
    view->setLocalization(&localization);
    view->setLanguage(options.language);
    if (!view->loadBattleAssets(platform, platform.graphics())) {
        return 1;
    }
    localization.setGlyphCheck([&platform, &view](std::string_view text) {
        return brimvale::fontsDrawAll(platform.graphics(), view->assets.fonts, text);
    });
    view->setPixelArtMode(options.pixelArt);
    view->setTouchLayout(options.touch);
    brimvale::ViewStage stage(*view, localization);
    stage.startBattle(options.map, options.seed);
    view->setSoundState(1);

    auto pilot = std::make_unique<brimvale::simtool::Pilot>();
    pilot->kind = options.input;
    brimvale::BattleRunner runner(*view);
    const bool inFrames = options.framesPerSecond > 0.0;
    const float frameSeconds = inFrames ? static_cast<float>(1.0 / options.framesPerSecond) : kStepSeconds;
    const auto frames = static_cast<long>(options.seconds / static_cast<double>(frameSeconds) + 0.5);
    for (long i = 0; i < frames; ++i) {
        brimvale::Vec2 move{};
        bool dash = false;
        if (view->battle().outcome == brimvale::Outcome::Running) {
            pilot->choose(view->battle(), frameSeconds, move, dash);
        }
        if (inFrames) {
            runner.playFrame(frameSeconds, move, dash);
        } else {
            runner.step(move, dash);
        }
    }

    // The menus as the game enters them: settings texts, arrival notice, the screen's own entry work.
    brimvale::UserSettings settings;
    settings.language = engine::preferenceFor(options.language);
    settings.pixelArt = options.pixelArt;
    brimvale::SettingsStore store(settings);
    SnapshotHost host(platform);
    kit::FrontendUi frontend;
    brimvale::KitMenuUi menuUi(frontend);
    brimvale::ScreenFlow flow(menuUi, stage, host, platform.input(), store, settings);
    if (options.screen) {
        if (!brimvale::loadFrontendDocument(platform, frontend, &localization) || !flow.bindElements()) {
            return 1;
        }
        platform.uiRuntime().preferFallbackFace(brimvale::eastAsianFaceIndex(options.language));
        // Whatever the pointer did while the window appeared is taken before the screen is entered.
        platform.pumpEvents();
        flow.reset(*options.screen);
        brimvale::refreshFrontendTexts(menuUi, stage, localization, store.snapshot(), settings.pixelArt);
        brimvale::setTouchInterface(menuUi, options.touch);
        if (!flow.showScreen(*options.screen)) {
            return 1;
        }
    }

    engine::Graphics& graphics = platform.graphics();
    // The first frame after a resize can land in the old buffer: present one before the one that is saved.
    for (int pass = 0; pass < 2; ++pass) {
        platform.pumpEvents();
        if (options.screen) {
            brimvale::drawGameFrame(*view, engine::TouchControls{}, *options.screen, options.touch, graphics,
                                    platform.uiRuntime());
        } else {
            graphics.clear();
            brimvale::drawBattleScene(*view, true);
            if (options.touch) {
                brimvale::drawBattleTouchControls(*view, engine::TouchControls{});
            }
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
    // Nor is anything shown: without a display SDL would try its other video drivers, whose offscreen
    // windows read back scrambled frames, so a headless machine draws with the dummy driver's software renderer.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
    }
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        printUsage(stdout);
        return 0;
    }
    const std::optional<Options> options = parseOptions(args);
    if (!options) {
        printUsage(stderr);
        return 2;
    }
    return run(*options);
}
