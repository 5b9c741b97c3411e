// Frame cost of the UI runtime on the real renderer: run under
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/ui_bench
// (GL through Mesa). A 1920 x 1080 window with the 960 x 540 letterbox shows the menu document; each
// iteration is one frame, of which the runtime's part (update + render) is timed; the clear and present
// are not. SDL turns SIGTERM into a quit event, so stop a run with SIGINT twice or SIGKILL.
#include "engine/ui/ui_runtime.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

const std::string kAssets = BRIMVALE_BINARY_DIR "/assets/";
const std::string kDocument = BRIMVALE_SOURCE_DIR "/assets/ui/game.rml";
const std::string kStyles = BRIMVALE_SOURCE_DIR "/assets/ui/game.css";

// Used when the menu document is not there: a panel of buttons over a full-screen image and 20 cards.
const char* const kFixture = R"(<html><head><style>
body { margin: 0; font-family: Nunito; color: #ffffff; }
.screen { display: none; position: absolute; left: 0; top: 0; width: 960px; height: 540px; }
.screen.visible { display: block; }
.screen-art { position: absolute; left: 0; top: 0; width: 960px; height: 540px; }
.panel { position: absolute; left: 330px; top: 150px; width: 300px; padding: 16px; border-radius: 10px;
         background-color: rgba(10, 20, 30, 0.8); border: 2px solid #c8a050; }
.button { margin: 8px; padding: 8px; border-radius: 6px; background-color: #304860; font-size: 22px; }
.map-card { display: inline-block; width: 160px; height: 110px; margin: 4px; }
.map-preview { width: 150px; height: 84px; }
</style></head><body>
<div id="main-menu" class="screen"><img class="screen-art" src="titlepic.png">
<div class="panel"><div id="play" class="button">Play</div><div class="button">Settings</div><div class="button">Exit</div></div></div>
<div id="map-select" class="screen"><img class="screen-art" src="titlepic.png"><div class="map-cards">CARDS</div></div>
</body></html>)";

std::string readText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return file ? text.str() : std::string();
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

struct Scene {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<engine::UiRuntime> ui;
    std::string document;  // with the placeholder class VISIBLE_* on each screen
    bool fixture = false;

    Scene() {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
            std::fprintf(stderr, "SDL start-up failed: %s\n", SDL_GetError());
            return;
        }
        window = SDL_CreateWindow("ui bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1920, 1080, 0);
        renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (renderer == nullptr) {
            std::fprintf(stderr, "Renderer creation failed: %s\n", SDL_GetError());
            return;
        }
        SDL_RenderSetLogicalSize(renderer, 960, 540);
        ui = std::make_unique<engine::UiRuntime>();
        ui->initialize(window, renderer);
        ui->loadFontFace(kAssets + "fonts/nunito/Nunito-Regular.ttf", true);
        ui->loadFontFace(kAssets + "fonts/russo-one/RussoOne-Regular.ttf", false);

        document = readText(kDocument);
        if (document.empty()) {
            fixture = true;
            document = kFixture;
            std::string cards;
            for (int i = 0; i < 20; ++i) {
                cards += "<div id=\"map-card-" + std::to_string(i) + "\" class=\"map-card\"><img class=\"map-preview\" src=\"maps/" +
                         std::to_string(i) + ".png\"><div id=\"map-name-" + std::to_string(i) + "\">Map " +
                         std::to_string(i) + "</div></div>";
            }
            replaceAll(document, "CARDS", cards);
        } else {
            // The style sheet from the source tree, the images from the built asset folder.
            replaceAll(document, "href=\"game.css\"", "href=\"" + kStyles + "\"");
        }
        std::fprintf(stderr, "ui bench: %s document, renderer %s\n", fixture ? "fixture" : "menu",
                     rendererName().c_str());
    }
    ~Scene() {
        ui.reset();
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        TTF_Quit();
        SDL_Quit();
    }
    std::string rendererName() const {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        return info.name != nullptr ? info.name : "";
    }
    bool ok() const { return ui != nullptr; }

    // The document with one screen shown; allCards also reveals every map card.
    std::string showing(const std::string& screen, bool allCards = false) const {
        std::string html = document;
        const std::string marker = "id=\"" + screen + "\" class=\"screen";
        const std::size_t at = html.find(marker);
        if (at != std::string::npos) {
            html.insert(at + marker.size(), " visible");
        }
        if (allCards) {
            replaceAll(html, "map-card focusable hidden", "map-card focusable");
        }
        return html;
    }

    // Times update + render only (manual time); clearing and presenting are the game's part of the frame.
    void frame(benchmark::State& state) {
        SDL_SetRenderDrawColor(renderer, 20, 30, 40, 255);
        SDL_RenderClear(renderer);
        const auto start = std::chrono::steady_clock::now();
        ui->update();
        ui->render();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        SDL_RenderPresent(renderer);
    }
};

Scene& scene() {
    static Scene instance;
    return instance;
}

void BM_MenuFrameUnchanged(benchmark::State& state) {
    Scene& s = scene();
    if (!s.ok()) {
        state.SkipWithError("no renderer");
        return;
    }
    s.ui->context().setDocument(s.showing("main-menu"), kAssets + "ui/");
    s.ui->update();
    s.ui->render();
    const std::size_t layouts = s.ui->context().layoutCount();
    for (auto _ : state) {
        s.frame(state);
    }
    state.counters["layouts"] = static_cast<double>(s.ui->context().layoutCount() - layouts);
}
BENCHMARK(BM_MenuFrameUnchanged)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

// Frames that each hand over the other of two documents, `a` shown first: the cost of a frame after a change.
// The "builds" counter says how many of those frames built the document again.
void flipDocuments(benchmark::State& state, Scene& s, const std::string& a, const std::string& b) {
    s.ui->context().setDocument(a, kAssets + "ui/");
    s.ui->update();
    s.ui->render();
    const std::size_t builds = s.ui->context().buildCount();
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        s.ui->context().setDocument(flip ? b : a, kAssets + "ui/");
        s.frame(state);
    }
    state.counters["builds"] = static_cast<double>(s.ui->context().buildCount() - builds);
}

void BM_MenuFrameAfterOneChange(benchmark::State& state) {
    Scene& s = scene();
    if (!s.ok()) {
        state.SkipWithError("no renderer");
        return;
    }
    const std::string a = s.showing("main-menu");
    std::string b = a;
    const std::size_t at = b.find(">Play<");
    if (at != std::string::npos) {
        b.replace(at, 6, ">Start<");
    } else {
        b += " ";
    }
    flipDocuments(state, s, a, b);
}
BENCHMARK(BM_MenuFrameAfterOneChange)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

// The keyboard focus moving between two buttons, as each press of an arrow key does: a class on each.
void BM_MenuFrameFocusMove(benchmark::State& state) {
    Scene& s = scene();
    if (!s.ok()) {
        state.SkipWithError("no renderer");
        return;
    }
    const std::string shown = s.showing("main-menu");
    const auto focusOn = [&](const std::string& id) {
        std::string html = shown;
        const std::string marker = "id=\"" + id + "\" class=\"button";
        const std::size_t at = html.find(marker);
        if (at != std::string::npos) {
            html.insert(at + marker.size(), " keyboard-focus");
        }
        return html;
    };
    const std::string a = focusOn("play");
    const std::string b = s.fixture ? shown : focusOn("exit");  // the fixture has one focusable button
    flipDocuments(state, s, a, b);
}
BENCHMARK(BM_MenuFrameFocusMove)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_MapSelectTwentyPreviews(benchmark::State& state) {
    Scene& s = scene();
    if (!s.ok()) {
        state.SkipWithError("no renderer");
        return;
    }
    s.ui->context().setDocument(s.showing("map-select", true), kAssets + "ui/");
    s.ui->update();
    s.ui->render();
    int shown = 0;
    for (int i = 0; i < 20; ++i) {
        shown += s.ui->context().elementVisible("map-card-" + std::to_string(i)) ? 1 : 0;
    }
    for (auto _ : state) {
        s.frame(state);
    }
    state.counters["cards"] = shown;
}
BENCHMARK(BM_MapSelectTwentyPreviews)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

} // namespace
