/*
 * Bridges SDL and the one UI document context: UiRuntime owns an Impl that holds the window,
 * renderer, system cursors and the UiDocumentHost, and it reaches into the host's internal Impl to
 * size, feed and draw the document. Each input path turns positions into output pixels with the
 * letterbox scale before calling the document's pointer methods. Most entry points first check
 * initialised, which initialize sets and shutdown clears. applyOutputSize runs before input is
 * placed, in update and in render, so the viewport follows the renderer. Font loads mark a built
 * document for rebuilding, and update starts decoding images ahead only after render has drawn
 * once.
 */
#include "engine/ui/ui_runtime.h"

#include <SDL2/SDL.h>

#include <array>
#include <cmath>

#include "engine/display.h"
#include "engine/ui/ui_document_host_impl.h"

namespace engine {

namespace {

// Indexed by UiCursor value: entry i becomes cursors[i], and setMouseCursor looks cursors up by
// static_cast<int> of the chosen UiCursor, so this order must follow that enum's.
constexpr std::array<SDL_SystemCursor, kUiCursorCount> kSystemCursors = {
    SDL_SYSTEM_CURSOR_ARROW,     SDL_SYSTEM_CURSOR_SIZEALL, SDL_SYSTEM_CURSOR_HAND, SDL_SYSTEM_CURSOR_SIZENWSE,
    SDL_SYSTEM_CURSOR_CROSSHAIR, SDL_SYSTEM_CURSOR_IBEAM,   SDL_SYSTEM_CURSOR_NO};

// The modifiers a document sees: Ctrl, Shift, Alt, Caps Lock and Num Lock; the GUI keys are not passed.
uint16_t documentModifiers() {
    const SDL_Keymod state = SDL_GetModState();
    return static_cast<uint16_t>(state & (KMOD_CTRL | KMOD_SHIFT | KMOD_ALT | KMOD_CAPS | KMOD_NUM));
}

} // namespace

// Example: with a letterbox rectangle 1920 wide at (0, 0) and a kLogicalWidth of 960, scale is 2,
// and logical (10.3, 20) gives (20.6, 40), truncated to (20, 40). The single scale taken from the
// width serves both axes.
Vec2 logicalToOutput(Vec2 logical, int outputWidth, int outputHeight) {
    const Rect rect = letterboxRect(outputWidth, outputHeight);
    const float scale = rect.w / static_cast<float>(kLogicalWidth);
    return Vec2{std::trunc(scale * logical.x + rect.x), std::trunc(scale * logical.y + rect.y)};
}

struct UiRuntime::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Null where SDL made no cursor; filled by initialize and freed by shutdown.
    std::array<SDL_Cursor*, kUiCursorCount> cursors{};
    // Compared with each new choice so a repeated name does not call SDL_SetCursor again.
    std::optional<UiCursor> cursor;
    UiDocumentHost host;
    // Output size last handed to the document, 0 until applyOutputSize finds a positive one; the
    // input handlers return while either is 0.
    int lastWidth = 0;
    int lastHeight = 0;
    bool initialised = false;
    // Id of the touch being forwarded, 0 when none; processTouch ignores touches with id 0, so 0
    // cannot clash with a real finger.
    uint64_t menuTouch = 0;
    // Performance-counter value at initialize, the origin of elapsedTime.
    uint64_t startCounter = 0;
    bool faces = false;
    bool rendered = false;  // a frame has shown the document: images nothing needed yet may be decoded ahead

    // Reaches into the host's private Impl, where the container and the pointer handling live.
    UiDocumentHost::Impl& document() { return *host.impl_; }

    // Queries the renderer each time but calls setViewport only when the size changed, so
    // per-event and per-frame calls do not reset the viewport; a failed query or a zero size keeps
    // the last size.
    void applyOutputSize() {
        int width = 0;
        int height = 0;
        if (renderer == nullptr || SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 ||
            height <= 0) {
            return;
        }
        if (width == lastWidth && height == lastHeight) {
            return;
        }
        lastWidth = width;
        lastHeight = height;
        document().setViewport(uiViewportFor(width, height));
    }

    // Acts only while a touch is forwarded: clears it and tells the document the pointer left.
    void cancelTouch() {
        if (menuTouch == 0) {
            return;
        }
        menuTouch = 0;
        document().pointerLeave();
    }
};

UiRuntime::UiRuntime() : impl_(std::make_unique<Impl>()) {}

UiRuntime::~UiRuntime() {
    shutdown();
}

bool UiRuntime::initialize(SDL_Window* window, SDL_Renderer* renderer, WorkerPool* workers) {
    // Starts from a clean state, so a second initialize first releases the cursors and document
    // state of the first.
    shutdown();
    if (renderer == nullptr) {
        return false;
    }
    Impl& s = *impl_;
    s.window = window;
    s.renderer = renderer;
    for (int i = 0; i < kUiCursorCount; ++i) {
        // None under the dummy video driver; setting the cursor then does nothing.
        s.cursors[i] = SDL_CreateSystemCursor(kSystemCursors[i]);
    }
    s.document().container.setRenderer(renderer);
    s.document().container.setWorkers(workers);
    // The lambda captures this; shutdown, which the destructor also runs, clears it so the
    // container cannot call into a runtime that is gone.
    s.document().container.onCursor = [this](const char* name) { setMouseCursor(name); };
    s.startCounter = SDL_GetPerformanceCounter();
    s.initialised = true;
    // Sizes the viewport at once so the first event or frame already has an output size.
    s.applyOutputSize();
    return true;
}

void UiRuntime::shutdown() {
    Impl& s = *impl_;
    // Must run while initialised is still true, since cancelPointer returns early otherwise.
    cancelPointer();
    s.host.clearDocument();
    s.document().setViewport(UiViewport{});
    s.document().container.onCursor = nullptr;
    s.document().container.setRenderer(nullptr);
    s.document().container.setWorkers(nullptr);
    s.rendered = false;
    s.lastWidth = 0;
    s.lastHeight = 0;
    for (SDL_Cursor*& cursor : s.cursors) {
        if (cursor != nullptr) {
            SDL_FreeCursor(cursor);
            cursor = nullptr;
        }
    }
    // Forgotten so that after reinitialising, the same cursor name is set again rather than
    // skipped.
    s.cursor.reset();
    s.initialised = false;
    s.window = nullptr;
    s.renderer = nullptr;
}

bool UiRuntime::running() const {
    return impl_->initialised;
}

void UiRuntime::processEvent(const SDL_Event& event) {
    Impl& s = *impl_;
    if (!s.initialised) {
        return;
    }
    UiDocumentHost::Impl& document = s.document();
    switch (event.type) {
    case SDL_WINDOWEVENT:
        // A size change applies the new output size at once; leaving the window drops the hover.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED) {
            s.applyOutputSize();
        } else if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
            document.pointerLeave();
        }
        return;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // SDL2 has already made the position logical (960 x 540); the document takes output pixels.
        const bool motion = event.type == SDL_MOUSEMOTION;
        const Vec2 logical{static_cast<float>(motion ? event.motion.x : event.button.x),
                           static_cast<float>(motion ? event.motion.y : event.button.y)};
        // Refreshes the size first so the conversion below uses the current letterbox.
        s.applyOutputSize();
        if (s.lastWidth <= 0 || s.lastHeight <= 0) {
            return;
        }
        const Vec2 output = logicalToOutput(logical, s.lastWidth, s.lastHeight);
        if (motion) {
            document.pointerMove(output.x, output.y);
        } else if (event.type == SDL_MOUSEBUTTONDOWN) {
            // Capturing on press keeps motion and the release arriving while the pointer is
            // outside the window, so a press is not left open.
            SDL_CaptureMouse(SDL_TRUE);
            // Only the left button presses and releases; other buttons just move the pointer.
            if (event.button.button == SDL_BUTTON_LEFT) {
                document.pointerDown(output.x, output.y);
            } else {
                document.pointerMove(output.x, output.y);
            }
        } else {
            SDL_CaptureMouse(SDL_FALSE);
            if (event.button.button == SDL_BUTTON_LEFT) {
                document.pointerUp(output.x, output.y);
            } else {
                document.pointerMove(output.x, output.y);
            }
        }
        return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        UiDocumentHost::KeyEvent key;
        key.type = event.type == SDL_KEYDOWN ? UiDocumentHost::KeyEvent::Type::KeyDown
                                             : UiDocumentHost::KeyEvent::Type::KeyUp;
        key.key = event.key.keysym.sym;
        key.modifiers = documentModifiers();
        document.key(key);
        // Enter also reaches the document as a newline text event after its key-down, with the
        // same modifiers.
        if (event.type == SDL_KEYDOWN && (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)) {
            UiDocumentHost::KeyEvent text;
            text.type = UiDocumentHost::KeyEvent::Type::Text;
            text.modifiers = key.modifiers;
            text.text = "\n";
            document.key(text);
        }
        return;
    }
    case SDL_TEXTINPUT: {
        UiDocumentHost::KeyEvent text;
        text.type = UiDocumentHost::KeyEvent::Type::Text;
        text.modifiers = documentModifiers();
        text.text = event.text.text;
        document.key(text);
        return;
    }
    case SDL_MOUSEWHEEL:
        // Nothing in our documents scrolls.
        return;
    default:
        return;
    }
}

void UiRuntime::processTouch(const TouchPoint& point, TouchPhase phase) {
    Impl& s = *impl_;
    // Id 0 marks "no touch" in menuTouch, so a touch with that id is ignored.
    if (!s.initialised || point.id == 0) {
        return;
    }
    // A down starts forwarding only when no finger is held; every later phase passes only for the
    // held finger's id.
    if (phase == TouchPhase::Down) {
        if (s.menuTouch != 0) {
            return;
        }
        s.menuTouch = point.id;
    } else if (point.id != s.menuTouch) {
        return;
    }
    s.applyOutputSize();
    if (s.lastWidth <= 0 || s.lastHeight <= 0) {
        // Without an output size the touch cannot be placed, so it is dropped and the document
        // told.
        cancelPointer();
        return;
    }
    const Rect rect = letterboxRect(s.lastWidth, s.lastHeight);
    const float scale = rect.w / static_cast<float>(kLogicalWidth);
    // Same mapping as logicalToOutput but without truncation, so touch positions keep their
    // fractions.
    const float x = scale * point.x + rect.x;
    const float y = scale * point.y + rect.y;
    UiDocumentHost::Impl& document = s.document();
    switch (phase) {
    case TouchPhase::Down:
        document.pointerDown(x, y);
        break;
    case TouchPhase::Motion:
        document.pointerMove(x, y);
        break;
    case TouchPhase::Up:
        // Cleared first so the slot is free for the next touch down.
        s.menuTouch = 0;
        document.pointerUp(x, y);
        document.pointerLeave();  // a lifted finger hovers over nothing
        break;
    case TouchPhase::Cancelled:
        s.cancelTouch();
        break;
    }
}

void UiRuntime::cancelPointer() {
    Impl& s = *impl_;
    if (!s.initialised) {
        return;
    }
    // A forwarded touch ends with a pointer leave; otherwise only the mouse's press is cancelled.
    if (s.menuTouch != 0) {
        s.cancelTouch();
    } else {
        s.document().cancelPress();
    }
}

void UiRuntime::update() {
    Impl& s = *impl_;
    if (!s.initialised) {
        return;
    }
    s.applyOutputSize();
    if (s.rendered) {
        // Not before: the first frame shows sooner when the workers leave the processors to it.
        s.document().container.prefetchImages();
    }
    // Runs every frame against the output size applied above.
    s.document().ensureLayout();
}

void UiRuntime::render() {
    Impl& s = *impl_;
    // Without a document nothing is drawn and the renderer's logical size stays untouched.
    if (!s.initialised || !s.host.hasDocument()) {
        return;
    }
    s.applyOutputSize();
    int logicalWidth = 0;
    int logicalHeight = 0;
    // Saved so the game's logical presentation can be restored after the document draws.
    SDL_RenderGetLogicalSize(s.renderer, &logicalWidth, &logicalHeight);
    // Output pixels for the document: the logical presentation is lifted and restored afterwards.
    SDL_RenderSetLogicalSize(s.renderer, 0, 0);
    // Whole-target viewport and no clip, so the document's output-pixel coordinates land unscaled.
    SDL_RenderSetViewport(s.renderer, nullptr);
    SDL_RenderSetClipRect(s.renderer, nullptr);
    s.document().draw();
    // From the next update on, images may be decoded ahead.
    s.rendered = true;
    // Cleared again so a clip the document left does not cut the game's next drawing.
    SDL_RenderSetClipRect(s.renderer, nullptr);
    // Restored only when a logical size had been set, as 0 x 0 already stands for none.
    if (logicalWidth > 0 && logicalHeight > 0) {
        SDL_RenderSetLogicalSize(s.renderer, logicalWidth, logicalHeight);
    }
}

bool UiRuntime::loadFallbackFace(const std::string& regular, const std::string& bold) {
    Impl& s = *impl_;
    // Also fails, and logs, when the runtime is not initialised.
    if (!s.initialised || !s.document().container.addFallbackFace(regular, bold)) {
        SDL_Log("Unable to load UI font: %s", regular.c_str());
        return false;
    }
    if (s.host.hasDocument()) {
        // A built document measured its text without this face, so it is built again.
        s.document().needsBuild = true;
    }
    return true;
}

void UiRuntime::preferFallbackFace(std::size_t index) {
    Impl& s = *impl_;
    if (!s.initialised) {
        return;
    }
    s.document().container.preferFallback(index);
    if (s.host.hasDocument()) {
        s.document().needsBuild = true;
    }
}

bool UiRuntime::loadFontFace(const std::string& path, bool fallback) {
    Impl& s = *impl_;
    if (!s.initialised || !s.document().container.addFace(path, fallback)) {
        SDL_Log("Unable to load UI font: %s", path.c_str());
        return false;
    }
    // Documents built before the face arrived measured text without it.
    if (s.host.hasDocument()) {
        s.document().needsBuild = true;
    }
    return true;
}

UiDocumentHost& UiRuntime::context() {
    return impl_->host;
}

int UiRuntime::outputWidth() const {
    return impl_->lastWidth;
}

int UiRuntime::outputHeight() const {
    return impl_->lastHeight;
}

float UiRuntime::pixelRatio() const {
    // The viewport's scale, the CSS-to-output pixel ratio.
    return impl_->host.impl_->container.viewport().scale;
}

double UiRuntime::elapsedTime() const {
    const uint64_t now = SDL_GetPerformanceCounter();
    // Seconds since initialize: for example 3,000,000 ticks at a frequency of 1,000,000 give 3.0.
    return static_cast<double>(now - impl_->startCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void UiRuntime::setMouseCursor(std::string_view name) {
    const std::optional<UiCursor> chosen = cursorForName(name);
    // Unknown names and the cursor already chosen change nothing.
    if (!chosen || chosen == impl_->cursor) {
        return;
    }
    impl_->cursor = chosen;
    // Remembered even when SDL has no cursor for it, as under the dummy driver, so currentCursor
    // still reports it.
    if (SDL_Cursor* cursor = impl_->cursors[static_cast<int>(*chosen)]; cursor != nullptr) {
        SDL_SetCursor(cursor);
    }
}

std::optional<UiCursor> UiRuntime::currentCursor() const {
    return impl_->cursor;
}

bool UiRuntime::setClipboardText(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

std::string UiRuntime::clipboardText() const {
    // SDL allocates the text; it is copied before SDL_free, and a null result becomes an empty
    // string.
    char* text = SDL_GetClipboardText();
    std::string copy = text != nullptr ? text : "";
    SDL_free(text);
    return copy;
}

void UiRuntime::activateKeyboard(Vec2 caret, float lineHeight) {
    Impl& s = *impl_;
    if (s.window != nullptr) {
        // A rectangle one pixel wide and lineHeight tall at the caret, truncated to ints, tells
        // SDL where the input method's window belongs.
        SDL_Rect area{static_cast<int>(caret.x), static_cast<int>(caret.y), 1, static_cast<int>(lineHeight)};
        SDL_SetTextInputRect(&area);
        SDL_StartTextInput();
    }
}

void UiRuntime::deactivateKeyboard() {
    // Stops text input whether or not a window was given.
    SDL_StopTextInput();
}

std::size_t UiRuntime::openFontCount() const {
    return impl_->host.impl_->container.openFontCount();
}

std::size_t UiRuntime::textCacheSize() const {
    return impl_->host.impl_->container.textCacheSize();
}

std::size_t UiRuntime::imageCacheSize() const {
    return impl_->host.impl_->container.imageCacheSize();
}

std::size_t UiRuntime::imagesDecodingAhead() const {
    return impl_->document().container.prefetchingCount();
}

} // namespace engine
