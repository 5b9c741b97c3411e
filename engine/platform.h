#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/display.h"
#include "engine/graphics_types.h"
#include "engine/input.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class Audio;
class Graphics;
class UiRuntime;
class WorkerPool;

struct PlatformConfig {
    std::string title;
    std::string assetDirectory = "assets";  // folder beside the executable
    // Runs from the event watch, possibly on another thread, when the system announces the move to the
    // background. May be empty.
    std::function<void()> onEnteringBackground;
};

// The single owner of the operating-system side: SDL and SDL_ttf, the window and its renderer with the
// letterboxed 960 x 540 presentation, and the engine services Input, Graphics, Audio and the UI runtime.
class Platform {
public:
    Platform();
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // Full start-up; false means the game cannot run, and everything is already torn down again.
    bool initialize(const PlatformConfig& config);
    // Routes every queued event; false once a quit request was seen.
    bool pumpEvents();
    // Seconds since the previous call, at most 0.1.
    float frameDelta();
    // Executable folder + asset folder + "/" + relative, without normalisation.
    std::string assetPath(std::string_view relative) const;
    // True when the window mode now equals the request.
    bool setFullscreen(bool on);
    // True when the vsync read back from the renderer equals the request.
    bool setVSync(bool on);
    DisplayState displayState() const;
    // Where the logical screen lands in the renderer's output, in output pixels.
    Rect presentationRect() const;
    bool localeChanged() const { return localeChangedFlag; }
    bool enteredBackground() const { return enteredBackgroundFlag; }
    void cancelPointerInput();
    void setGameplayTouchMode(bool on);
    void log(const std::string& text) const;
    // Idempotent; also run by the destructor.
    void shutdown();

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    Graphics& graphics() { return *graphics_; }
    Audio& audio() { return *audio_; }
    UiRuntime& uiRuntime() { return *ui_; }
    Input& input() { return *input_; }
    const Input& input() const { return *input_; }

private:
    static int watchEvents(void* userdata, SDL_Event* event);
    void routeEvent(const SDL_Event& event, bool& running);
    void routeFinger(const SDL_Event& event);
    void toggleFullscreen();
    bool switchWindowMode(bool on);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    // Decodes images and sounds for the services below; they hand it no work once they are gone.
    std::unique_ptr<WorkerPool> workers_;
    std::unique_ptr<Graphics> graphics_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<UiRuntime> ui_;
    std::unique_ptr<Input> input_;
    std::string basePath;
    std::string assetDirectory = "assets";
    uint64_t lastTicks = 0;
    bool sdlInitialized = false;
    bool ttfInitialized = false;
    bool watchInstalled = false;
    std::function<void()> backgroundCallback;
    std::atomic<bool> pendingLocaleChange{false};
    std::atomic<bool> pendingBackground{false};
    bool localeChangedFlag = false;
    bool enteredBackgroundFlag = false;
    // Leaving fullscreen without a window manager keeps the desktop size; the windowed size comes back from here.
    int windowedWidth = kLogicalWidth;
    int windowedHeight = kLogicalHeight;
};

// Nanoseconds of the high-resolution counter.
uint64_t ticksNs();

// base + assetDirectory + "/" + relative: plain concatenation, whatever separator the base path ends in.
std::string joinAssetPath(std::string_view base, std::string_view assetDirectory, std::string_view relative);

}  // namespace engine
