// Warm start-up of the game to its main menu: the whole FrameLoop start-up and its first frame, several
// times in one process, then one run of the start-up's stages one by one to show where the time goes (the
// platform's worker threads decode the images and sounds; a stage is the main thread's wait for them and its
// own work). Run under
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/startup_bench [--runs N]
// (the asset folder is found beside the executable's parent). The preference folder is a scratch folder.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_loop.h"
#include "app/launch_options.h"
#include "battle/view/battle_view.h"
#include "battle/view/sound_bank.h"
#include "engine/graphics.h"
#include "engine/localization.h"
#include "engine/platform.h"
#include "engine/ui/ui_runtime.h"
#include "kit/frontend_ui.h"

namespace {

const char* const kAssets = "../assets";

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class Stopwatch {
public:
    void lap(const char* stage) {
        std::printf("  %-34s %8.1f ms\n", stage, millisecondsSince(start));
        start = Clock::now();
    }

private:
    Clock::time_point start = Clock::now();
};

// The start-up's stages on the engine's and the view's own calls, in the order the game makes them.
bool stages() {
    std::printf("stages of one start-up:\n");
    Stopwatch watch;
    engine::Platform platform;
    engine::PlatformConfig config;
    config.title = "Brimvale startup bench";
    config.assetDirectory = kAssets;
    if (!platform.initialize(config)) {
        return false;
    }
    watch.lap("platform (window, renderer, audio)");
    engine::Localization localization({}, [](const std::string&) {});
    if (!localization.load(platform.assetPath("localization"), 0)) {
        return false;
    }
    watch.lap("localization catalogs");
    brimvale::BattleView view;
    view.setLocalization(&localization);
    if (!view.loadBattleAssets(platform, platform.graphics())) {
        return false;
    }
    watch.lap("battle assets");
    brimvale::SoundBank sounds;
    if (!sounds.load(platform.audio(), platform.assetPath("sounds"))) {
        return false;
    }
    watch.lap("  of them the sound bank (again)");
    view.restartBattle(std::nullopt, -1);
    watch.lap("first battle");
    engine::UiRuntime& ui = platform.uiRuntime();
    if (!ui.loadFontFace(platform.assetPath("fonts/nunito/Nunito-Regular.ttf"), true) ||
        !ui.loadFontFace(platform.assetPath("fonts/nunito/Nunito-Bold.ttf"), false) ||
        !ui.loadFontFace(platform.assetPath("fonts/russo-one/RussoOne-Regular.ttf"), false)) {
        return false;
    }
    watch.lap("UI fonts");
    kit::FrontendUi frontend;
    if (!frontend.loadDocument(ui.context(), platform.assetPath("ui/game.rml"), &localization) ||
        !frontend.setVisibleScreen("main-menu")) {
        return false;
    }
    watch.lap("UI document");
    platform.graphics().clear();
    watch.lap("clear");
    ui.update();
    watch.lap("UI layout");
    ui.render();
    watch.lap("UI drawing");
    platform.graphics().present();
    watch.lap("present");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    SDL_SetMainReady();
    int runs = 5;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0) {
            runs = std::max(1, std::atoi(argv[i + 1]));
        }
    }
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "brimvale-startup-bench";
    std::filesystem::create_directories(home);
    setenv("XDG_DATA_HOME", home.c_str(), 1);

    std::vector<double> totals;
    for (int run = 0; run < runs; ++run) {
        const Clock::time_point start = Clock::now();
        brimvale::FrameLoop game(brimvale::LaunchOptions{}, kAssets);
        if (game.startUp() || game.frame() || game.currentScreen() != brimvale::Screen::MainMenu) {
            std::fprintf(stderr, "start-up failed\n");
            return 1;
        }
        totals.push_back(millisecondsSince(start));
        std::printf("start-up and first main-menu frame, run %d: %.1f ms\n", run + 1, totals.back());
    }
    std::sort(totals.begin(), totals.end());
    std::printf("median %.1f ms, best %.1f ms over %d runs\n", totals[totals.size() / 2], totals.front(), runs);
    const bool staged = stages();
    std::filesystem::remove_all(home);
    return staged ? 0 : 1;
}
