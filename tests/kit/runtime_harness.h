#pragma once

// The real UI runtime on a software renderer of a chosen output size (dummy video driver, no window), with
// the game's UI fonts and the game's asset folder, for tests that need layout.

#include "engine/ui/ui_runtime.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <string>

inline std::filesystem::path gameAssetPath(const std::string& relative) {
    return std::filesystem::path(BRIMVALE_BINARY_DIR) / "assets" / relative;
}

class RuntimeHarness {
public:
    RuntimeHarness(int width, int height) {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        sdl = SDL_Init(SDL_INIT_VIDEO) == 0;
        ttf = sdl && TTF_Init() == 0;
        if (ttf)
            surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface)
            renderer = SDL_CreateSoftwareRenderer(surface);
        if (renderer) {
            SDL_RenderSetLogicalSize(renderer, engine::kLogicalWidth, engine::kLogicalHeight);
            SDL_RenderSetIntegerScale(renderer, SDL_FALSE);
        }
        ok = renderer && runtime.initialize(nullptr, renderer) &&
             runtime.loadFontFace(gameAssetPath("fonts/nunito/Nunito-Regular.ttf").string(), true) &&
             runtime.loadFontFace(gameAssetPath("fonts/nunito/Nunito-Bold.ttf").string(), false) &&
             runtime.loadFontFace(gameAssetPath("fonts/russo-one/RussoOne-Regular.ttf").string(), false);
        if (ok)
            runtime.update();
    }
    ~RuntimeHarness() {
        runtime.shutdown();
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (surface)
            SDL_FreeSurface(surface);
        if (ttf)
            TTF_Quit();
        if (sdl)
            SDL_Quit();
    }
    RuntimeHarness(const RuntimeHarness&) = delete;
    RuntimeHarness& operator=(const RuntimeHarness&) = delete;

    // One frame: layout when the document changed, then drawing over a black frame.
    void frame() {
        runtime.update();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        runtime.render();
        SDL_RenderFlush(renderer);
    }

    bool savePng(const std::filesystem::path& path) const { return IMG_SavePNG(surface, path.c_str()) == 0; }

    engine::UiRuntime runtime;
    bool ok = false;

private:
    bool sdl = false;
    bool ttf = false;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};
