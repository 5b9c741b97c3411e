#pragma once

#include "engine/color.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <gtest/gtest.h>

// SDL with the dummy video driver and TTF, for the lifetime of a test.
class SdlVideo {
public:
    SdlVideo() {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        ok_ = SDL_Init(SDL_INIT_VIDEO) == 0 && TTF_Init() == 0;
    }
    ~SdlVideo() {
        TTF_Quit();
        SDL_Quit();
    }
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

// A software renderer drawing into an RGBA surface of the given output size, with the 960 x 540 logical
// presentation letterboxed into it when asked for: a window without a window.
class RenderSurface {
public:
    RenderSurface(int width, int height, bool logicalPresentation = true) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface_ != nullptr) {
            renderer_ = SDL_CreateSoftwareRenderer(surface_);
        }
        if (renderer_ != nullptr && logicalPresentation) {
            SDL_RenderSetLogicalSize(renderer_, 960, 540);
            SDL_RenderSetIntegerScale(renderer_, SDL_FALSE);
        }
        if (renderer_ != nullptr) {
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
        }
    }
    ~RenderSurface() {
        if (renderer_ != nullptr) {
            SDL_DestroyRenderer(renderer_);
        }
        SDL_FreeSurface(surface_);
    }
    RenderSurface(const RenderSurface&) = delete;
    RenderSurface& operator=(const RenderSurface&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }

    // The output pixel at (x, y), read back through the renderer.
    engine::Color pixel(int x, int y) const {
        SDL_RenderFlush(renderer_);
        const Uint8* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        const Uint8* p = row + x * 4;
        return engine::Color{p[0], p[1], p[2], p[3]};
    }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

inline ::testing::AssertionResult colorNear(engine::Color actual, engine::Color expected, int tolerance = 2) {
    const auto near = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
    if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b) &&
        near(actual.a, expected.a)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got (" << int{actual.r} << "," << int{actual.g} << "," << int{actual.b}
                                         << "," << int{actual.a} << ") expected (" << int{expected.r} << ","
                                         << int{expected.g} << "," << int{expected.b} << "," << int{expected.a}
                                         << ")";
}
