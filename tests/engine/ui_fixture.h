/*
 * Provides a UI runtime drawing into a render target of a chosen size with two font faces loaded,
 * and a temporary folder that serves as the base path for fixture files a document links. Members
 * are built in declaration order, so video and target exist before runtime is initialized.
 */
#pragma once

// A UI runtime on a software renderer of a chosen output size, with the game's UI fonts and a temporary
// folder for inline document fixtures.

#include "engine/ui/ui_runtime.h"

#include "tests/engine/graphics_render_surface.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

inline std::string uiFontPath(const char* relative) {
    return std::string(BRIMVALE_BINARY_DIR "/assets/fonts/") + relative;
}

class UiFolder {
public:
    UiFolder() {
        // The process id and a counter shared by all instances keep each folder distinct, also
        // between test processes running at once.
        path_ = std::filesystem::temp_directory_path() /
                ("brimvale-ui-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(path_);
    }
    ~UiFolder() {
        std::error_code ignored;
        // Errors are swallowed so a failed removal cannot throw from the destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    std::string path() const { return path_.string() + "/"; }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
    }

private:
    static int& counter() {
        static int value = 0;
        return value;
    }
    std::filesystem::path path_;
};

class UiRuntimeHarness {
public:
    UiRuntimeHarness(int width, int height, engine::WorkerPool* workers = nullptr) : target(width, height) {
        // The && chain stops at the first failure, so a missing renderer skips initialization and
        // font loading and leaves ok false.
        ok = video.ok() && target.renderer() != nullptr && runtime.initialize(nullptr, target.renderer(), workers) &&
             runtime.loadFontFace(uiFontPath("nunito/Nunito-Regular.ttf"), true) &&
             runtime.loadFontFace(uiFontPath("russo-one/RussoOne-Regular.ttf"), false);
    }
    ~UiRuntimeHarness() { runtime.shutdown(); }

    void show(const std::string& html) {
        runtime.context().setDocument(html, folder.path());
        runtime.update();
    }

    SdlVideo video;
    RenderSurface target;
    engine::UiRuntime runtime;
    UiFolder folder;
    bool ok = false;
};
