/*
 * Brings up SDL, SDL_ttf, input, a resizable window with a logically sized renderer, a worker pool
 * and the graphics, audio and UI services in a fixed order. On the first failure it tears
 * everything down again through shutdown. Each frame pumpEvents drains SDL's queue, sending touch,
 * gamepad and key events to Input and most events to the UI runtime. Meanwhile an event watch
 * records locale and background notices in atomics, which pumpEvents turns into per-frame flags.
 * Window mode, vsync and presentation queries read their results back from SDL rather than
 * trusting the request.
 */
#include "engine/platform.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cmath>
#include <exception>
#include <optional>

#include "engine/audio.h"
#include "engine/graphics.h"
#include "engine/ui/ui_runtime.h"
#include "engine/worker_pool.h"

namespace engine {

namespace {

constexpr int kMinimumWindowWidth = 640;
constexpr int kMinimumWindowHeight = 360;

// Reports vsync as the renderer says it is; a missing renderer or a failed query counts as off.
bool readVSync(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0) {
        return false;
    }
    return (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

bool windowFullscreen(SDL_Window* window) {
    return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

// Events after which a finger or pointer that is down can no longer be trusted to come back up.
bool interruptsPointers(const SDL_Event& event) {
    if (event.type == SDL_APP_WILLENTERBACKGROUND || event.type == SDL_APP_DIDENTERBACKGROUND) {
        return true;
    }
    if (event.type != SDL_WINDOWEVENT) {
        return false;
    }
    switch (event.window.event) {
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        return true;
    default:
        return false;
    }
}

}  // namespace

// Splits the counter into whole seconds and remainder so it is never multiplied by 1e9 directly,
// which would overflow far sooner. With frequency 10,000,000 and counter 25,000,000 this gives 2 *
// 1e9 + 5,000,000 * 1e9 / 10,000,000 = 2,500,000,000.
uint64_t ticksNs() {
    const uint64_t counter = SDL_GetPerformanceCounter();
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    return counter / frequency * 1000000000ull + counter % frequency * 1000000000ull / frequency;
}

Platform::Platform() : input_(std::make_unique<Input>()) {}

Platform::~Platform() {
    shutdown();
}

bool Platform::initialize(const PlatformConfig& config) {
    // Stored before the event watch is installed, since the watch may call it as soon as it
    // exists.
    backgroundCallback = config.onEnteringBackground;

    // South and east must mean the same physical buttons on every pad, whatever their labels.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        SDL_Log("SDL initialization failed: %s", SDL_GetError());
        // Nothing else was started yet, so only the callback needs clearing instead of a full
        // shutdown.
        backgroundCallback = nullptr;
        return false;
    }
    sdlInitialized = true;

    SDL_AddEventWatch(&Platform::watchEvents, this);
    watchInstalled = true;

    if (TTF_Init() != 0) {
        SDL_Log("SDL_ttf initialization failed: %s", SDL_GetError());
        // Each later failure calls shutdown, which undoes only the steps whose flag or pointer
        // shows they were done.
        shutdown();
        return false;
    }
    ttfInitialized = true;

    if (!input_->startUp()) {
        shutdown();
        return false;
    }

    if (SDL_CreateWindowAndRenderer(kLogicalWidth, kLogicalHeight, SDL_WINDOW_RESIZABLE, &window_, &renderer_) != 0) {
        SDL_Log("Window creation failed: %s", SDL_GetError());
        shutdown();
        return false;
    }
    SDL_SetWindowTitle(window_, config.title.c_str());
    // SDL2 starts with text input on, which would turn key presses into text events for nobody.
    SDL_StopTextInput();
    SDL_SetWindowMinimumSize(window_, kMinimumWindowWidth, kMinimumWindowHeight);

    // A fixed logical size with fractional scaling makes SDL letterbox the game into any window
    // size.
    if (SDL_RenderSetLogicalSize(renderer_, kLogicalWidth, kLogicalHeight) != 0 ||
        SDL_RenderSetIntegerScale(renderer_, SDL_FALSE) != 0) {
        SDL_Log("Unable to configure logical presentation: %s", SDL_GetError());
        shutdown();
        return false;
    }

    // A vsync failure is logged but is not fatal.
    if (!setVSync(true)) {
        SDL_Log("Unable to enable initial V-Sync");
    }

    // The pool comes first because graphics, audio and the UI runtime are each handed a pointer to
    // it.
    workers_ = std::make_unique<WorkerPool>();
    graphics_ = std::make_unique<Graphics>(renderer_, workers_.get());
    audio_ = std::make_unique<Audio>();
    if (!audio_->initialize(workers_.get())) {
        shutdown();
        return false;
    }

    char* base = SDL_GetBasePath();
    if (base == nullptr) {
        SDL_Log("Unable to locate application assets: %s", SDL_GetError());
        shutdown();
        return false;
    }
    basePath = base;
    // SDL_GetBasePath returns memory owned by the caller, released with SDL_free after copying.
    SDL_free(base);
    assetDirectory = config.assetDirectory;

    ui_ = std::make_unique<UiRuntime>();
    if (!ui_->initialize(window_, renderer_, workers_.get())) {
        SDL_Log("UI runtime initialization failed");
        shutdown();
        return false;
    }

    // Seeds the frame clock so the first frameDelta measures from the end of start-up.
    lastTicks = ticksNs();
    return true;
}

int Platform::watchEvents(void* userdata, SDL_Event* event) {
    auto* platform = static_cast<Platform*>(userdata);
    switch (event->type) {
    case SDL_LOCALECHANGED:
        // Only atomics are touched for these events because the watch may run off the main thread;
        // pumpEvents collects them.
        platform->pendingLocaleChange.store(true);
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        platform->pendingBackground.store(true);
        if (platform->backgroundCallback) {
            // An exception must not travel back through SDL's C callback, so it is caught and
            // logged here.
            try {
                platform->backgroundCallback();
            } catch (...) {
                SDL_Log("Unhandled exception in the entering-background callback");
            }
        }
        break;
    case SDL_APP_DIDENTERBACKGROUND:
        platform->pendingBackground.store(true);
        break;
    default:
        break;
    }
    return 1;
}

bool Platform::pumpEvents() {
    bool running = true;
    // beginFrame runs before any event of this frame is recorded, and update runs after all of
    // them.
    input_->beginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        routeEvent(event, running);
    }
    // exchange reads and clears each notice in one step, so a notice arriving during the pump is
    // kept for this frame or the next, never lost.
    localeChangedFlag = pendingLocaleChange.exchange(false);
    enteredBackgroundFlag = pendingBackground.exchange(false);
    input_->update();
    return running;
}

void Platform::routeEvent(const SDL_Event& event, bool& running) {
    if (interruptsPointers(event)) {
        cancelPointerInput();
    }
    switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        // Fingers go straight to Input and never reach the UI's processEvent; the UI gets only the
        // touches Input marks as menu touches.
        routeFinger(event);
        return;
    case SDL_MOUSEMOTION:
        // Mouse events that SDL synthesizes from touches are dropped, since the fingers themselves
        // are already routed.
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            return;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID) {
            return;
        }
        break;
    case SDL_CONTROLLERDEVICEADDED:
        input_->openGamepad(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        input_->closeGamepad(event.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        input_->recordGamepadButtonPress(event.cbutton.which, event.cbutton.button);
        break;
    case SDL_KEYDOWN:
        if (event.key.repeat == 0) {
            // Key repeats are ignored so a held key counts as one press.
            input_->recordKeyPress(event.key.keysym.scancode, (event.key.keysym.mod & KMOD_ALT) != 0);
        }
        break;
    default:
        break;
    }
    if (ui_ != nullptr) {
        ui_->processEvent(event);
    }
    if (event.type == SDL_QUIT) {
        running = false;
    }
    // Alt+Enter toggles the window mode after the UI has also seen the key.
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && event.key.keysym.scancode == SDL_SCANCODE_RETURN &&
        (event.key.keysym.mod & KMOD_ALT) != 0) {
        toggleFullscreen();
    }
}

void Platform::routeFinger(const SDL_Event& event) {
    // Finger events that SDL synthesizes from the mouse are ignored, matching the mouse filtering
    // in routeEvent.
    if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
        return;
    }
    TouchPhase phase = TouchPhase::Motion;
    if (event.type == SDL_FINGERDOWN) {
        phase = TouchPhase::Down;
    } else if (event.type == SDL_FINGERUP) {
        phase = TouchPhase::Up;
    }
    // SDL2's renderer has already made the finger position relative to the letterboxed viewport (clamped
    // to its edges, so touches on the bars land on the border); only the logical scale remains.
    const float x = event.tfinger.x * static_cast<float>(kLogicalWidth);
    const float y = event.tfinger.y * static_cast<float>(kLogicalHeight);
    // A non-finite position or a missing renderer cancels every pointer rather than recording the
    // touch.
    if (renderer_ == nullptr || !std::isfinite(x) || !std::isfinite(y)) {
        cancelPointerInput();
        return;
    }
    const std::optional<TouchPoint> point = input_->recordTouch(
        static_cast<uint64_t>(event.tfinger.touchId), static_cast<uint64_t>(event.tfinger.fingerId), phase, x, y);
    if (point && point->menuTouch && ui_ != nullptr) {
        ui_->processTouch(*point, phase);
    }
}

void Platform::toggleFullscreen() {
    switchWindowMode(!windowFullscreen(window_));
}

bool Platform::switchWindowMode(bool on) {
    if (window_ == nullptr) {
        SDL_Log("Unable to switch window mode: %s", "no window");
        return false;
    }
    const bool wasFullscreen = windowFullscreen(window_);
    if (on && !wasFullscreen) {
        // The windowed size is saved only on entering fullscreen, and restored only when actually
        // leaving it.
        SDL_GetWindowSize(window_, &windowedWidth, &windowedHeight);
    }
    // Desktop fullscreen keeps the desktop resolution; the renderer's logical size handles the
    // scaling.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        SDL_Log("Unable to switch window mode: %s", SDL_GetError());
        return false;
    }
    if (!on && wasFullscreen) {
        SDL_SetWindowSize(window_, windowedWidth, windowedHeight);
    }
    // SDL2 has no window sync; pumping lets the mode change settle before it is read back.
    SDL_PumpEvents();
    return true;
}

float Platform::frameDelta() {
    const uint64_t now = ticksNs();
    const float delta = frameDeltaSeconds(lastTicks, now);
    lastTicks = now;
    return delta;
}

std::string joinAssetPath(std::string_view base, std::string_view assetDirectory, std::string_view relative) {
    std::string path(base);
    path += assetDirectory;
    path += '/';
    path += relative;
    return path;
}

std::string Platform::assetPath(std::string_view relative) const {
    return joinAssetPath(basePath, assetDirectory, relative);
}

bool Platform::setFullscreen(bool on) {
    if (!switchWindowMode(on)) {
        return false;
    }
    // Reads the mode back after the pump, since a successful switch call does not prove the window
    // changed.
    return windowFullscreen(window_) == on;
}

bool Platform::setVSync(bool on) {
    if (renderer_ == nullptr) {
        SDL_Log("Unable to change V-Sync: %s", "no renderer");
        return false;
    }
    if (SDL_RenderSetVSync(renderer_, on ? 1 : 0) != 0) {
        SDL_Log("Unable to change V-Sync: %s", SDL_GetError());
        return false;
    }
    return readVSync(renderer_) == on;
}

DisplayState Platform::displayState() const {
    DisplayState state;
    if (window_ != nullptr) {
        SDL_GetWindowSize(window_, &state.width, &state.height);
    }
    state.fullscreen = windowFullscreen(window_);
    state.vsync = readVSync(renderer_);
    return state;
}

Rect Platform::presentationRect() const {
    int width = 0;
    int height = 0;
    if (renderer_ == nullptr || SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) {
        // A value-initialized Rect means there is no renderer or the size query failed.
        return Rect{};
    }
    return letterboxRect(width, height);
}

void Platform::cancelPointerInput() {
    if (ui_ != nullptr) {
        ui_->cancelPointer();
    }
    input_->cancelTouches();
}

void Platform::setGameplayTouchMode(bool on) {
    // The UI pointer is cancelled only on an actual mode change, so setting the same mode again
    // does not interrupt a touch in progress.
    if (input_->gameplayTouchMode() != on && ui_ != nullptr) {
        ui_->cancelPointer();
    }
    input_->setGameplayTouchMode(on);
}

void Platform::log(const std::string& text) const {
    SDL_Log("%s", text.c_str());
}

void Platform::shutdown() {
    // The watch is removed first so no callback can reach the Platform while it is being torn
    // down.
    if (watchInstalled) {
        SDL_DelEventWatch(&Platform::watchEvents, this);
        watchInstalled = false;
    }
    backgroundCallback = nullptr;
    pendingLocaleChange.store(false);
    pendingBackground.store(false);
    localeChangedFlag = false;
    enteredBackgroundFlag = false;
    // Services go before the worker pool they use, the renderer before its window, and SDL_ttf and
    // input before SDL_Quit; the flags and null checks skip steps already undone.
    ui_.reset();
    audio_.reset();
    graphics_.reset();
    workers_.reset();
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (ttfInitialized) {
        TTF_Quit();
        ttfInitialized = false;
    }
    input_->shutdown();
    if (sdlInitialized) {
        SDL_Quit();
        sdlInitialized = false;
    }
}

}  // namespace engine
