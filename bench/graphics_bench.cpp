// Frame cost of the drawing facade on the real renderer: run under
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/graphics_bench
// (GL through Mesa). Each iteration is one whole frame: clear, draw, present, with vsync off.
#include "engine/graphics.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::Rect;

// Fixed work per frame for the benchmarks below. The font comes from a system path, and a null
// font from loadFont leaves ready() false, which skips every benchmark.
constexpr int kSprites = 2000;
constexpr int kTexts = 200;
const char* const kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// One window at 1920 x 1080 with the 960 x 540 letterbox, a generated 256 x 256 sprite sheet of 32 x 32
// frames, and a font; created once for the whole run.
struct Scene {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<engine::Graphics> graphics;
    std::shared_ptr<engine::Texture> sheet;
    std::shared_ptr<engine::Font> font;
    std::vector<std::string> labels;
    std::string rendererName;

    Scene() {
        // Set before the renderer and textures are created, because SDL reads this hint when each
        // texture is made.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
            std::fprintf(stderr, "SDL start-up failed: %s\n", SDL_GetError());
            // Early returns leave graphics null, so ready() is false and each benchmark reports
            // "no renderer" instead of drawing.
            return;
        }
        window = SDL_CreateWindow("graphics bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1920, 1080, 0);
        renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (renderer == nullptr) {
            std::fprintf(stderr, "Renderer creation failed: %s\n", SDL_GetError());
            return;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        rendererName = info.name;
        // All coordinates below are in this 960 x 540 logical space, which SDL scales up to the
        // 1920 x 1080 window.
        SDL_RenderSetLogicalSize(renderer, 960, 540);
        graphics = std::make_unique<engine::Graphics>(renderer);

        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
        // There are 64 frames in an 8 x 8 grid of 32-pixel cells, and each gets a 24 x 24 square
        // inset by 4 pixels so that neighbouring frames do not touch. For example, frame 10 has
        // red 40 and blue 215.
        for (int frame = 0; frame < 64; ++frame) {
            const SDL_Rect cell{(frame % 8) * 32 + 4, (frame / 8) * 32 + 4, 24, 24};
            SDL_FillRect(surface, &cell,
                         SDL_MapRGBA(surface->format, static_cast<Uint8>(frame * 4), 200, static_cast<Uint8>(255 - frame * 4), 255));
        }
        SDL_Texture* handle = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
        SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
        sheet = std::make_shared<engine::Texture>(handle, 256, 256);
        sheet->setPixelArt(true);
        font = graphics->loadFont(kFontPath, 14.0f);
        for (int i = 0; i < kTexts; ++i) {
            labels.push_back("Grunt " + std::to_string(i) + " +" + std::to_string(i * 7 % 100) + " XP");
        }
    }
    // The font, sheet and facade are released before the renderer they were created from is
    // destroyed, and TTF and SDL are shut down last.
    ~Scene() {
        font.reset();
        sheet.reset();
        graphics.reset();
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        TTF_Quit();
        SDL_Quit();
    }
    bool ready() const { return graphics != nullptr && sheet != nullptr && font != nullptr; }

    void drawSprites(int frameNumber) {
        for (int i = 0; i < kSprites; ++i) {
            // Offsetting by the frame number changes each sprite's source cell from frame to
            // frame.
            const int frame = (i + frameNumber) % 64;
            const Rect source{static_cast<float>((frame % 8) * 32), static_cast<float>((frame / 8) * 32), 32, 32};
            // The multipliers 37 and 53 scatter the sprites. Taking x modulo 928 and y modulo 508
            // keeps each 32-pixel sprite inside 960 x 540, and x also drifts with the frame
            // number.
            const Rect destination{static_cast<float>((i * 37 + frameNumber) % 928),
                                   static_cast<float>((i * 53) % 508), 32, 32};
            // 200 of the 2000 sprites use the extended call with an angle of i mod 360 and a tint,
            // so both draw paths are timed in the same frame.
            if (i % 10 == 0) {
                graphics->drawTextureEx(*sheet, source, destination, static_cast<float>(i % 360),
                                        Color{255, 128, 128, 200}, (i & 1) != 0, false);
            } else {
                graphics->drawTexture(*sheet, source, destination, (i & 1) != 0, false);
            }
        }
    }

    void drawTexts() {
        for (int i = 0; i < kTexts; ++i) {
            // Each label is rendered again on every frame, so the text benchmarks include
            // rasterising 200 strings as well as drawing them.
            const auto text = graphics->renderText(font, labels[static_cast<std::size_t>(i)],
                                                   Color{255, 255, 255, 255}, i % 2);
            // A label that fails to render is skipped rather than failing the run.
            if (text) {
                graphics->drawTexture(*text, text->pixelRect(),
                                      Rect{static_cast<float>((i * 41) % 860), static_cast<float>((i * 29) % 520),
                                           text->logicalWidth(), text->logicalHeight()});
            }
        }
    }
};

// A function-local static is built on the first benchmark's call, shared by all four benchmarks,
// and destroyed at program exit.
Scene& scene() {
    static Scene instance;
    return instance;
}

void runFrames(benchmark::State& state, bool sprites, bool texts) {
    Scene& s = scene();
    if (!s.ready()) {
        state.SkipWithError("no renderer");
        return;
    }
    state.SetLabel(s.rendererName);
    int frameNumber = 0;
    for (auto _ : state) {
        // Pumping events each frame keeps the window serviced. Each iteration times one whole
        // clear, draw and present.
        SDL_PumpEvents();
        s.graphics->clear();
        if (sprites) {
            s.drawSprites(frameNumber);
        }
        if (texts) {
            s.drawTexts();
        }
        s.graphics->present();
        ++frameNumber;
    }
}

void BM_EmptyFrame(benchmark::State& state) { runFrames(state, false, false); }
void BM_Sprites2000(benchmark::State& state) { runFrames(state, true, false); }
void BM_Texts200(benchmark::State& state) { runFrames(state, false, true); }
void BM_Sprites2000Texts200(benchmark::State& state) { runFrames(state, true, true); }

// Wall time is used because presenting and GPU work happen largely outside this thread's CPU time,
// and results are reported in milliseconds per frame.
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Sprites2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Texts200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Sprites2000Texts200)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
