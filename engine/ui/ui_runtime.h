#pragma once

#include "engine/graphics_types.h"
#include "engine/input.h"
#include "engine/ui/ui_cursor.h"
#include "engine/ui/ui_document_host.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class WorkerPool;

// Connects the UI document to SDL: owns the one document context "game", keeps it sized to the renderer
// output, forwards keyboard, text, mouse, wheel and menu-touch input to it, loads the UI font faces, and
// draws the document over the game's frame in output pixels. Main thread only; every operation is a no-op
// until initialize succeeded and after shutdown.
class UiRuntime {
public:
    UiRuntime();
    ~UiRuntime();
    UiRuntime(const UiRuntime&) = delete;
    UiRuntime& operator=(const UiRuntime&) = delete;

    // Window, renderer and workers are not owned and must outlive the runtime's running state; without a
    // window there is no text input. With workers, the document's images that the first frame does not show
    // are decoded on them from the second frame on; without, each is decoded when first shown.
    bool initialize(SDL_Window* window, SDL_Renderer* renderer, WorkerPool* workers = nullptr);
    // Idempotent; also run by destruction.
    void shutdown();
    bool running() const;

    void processEvent(const SDL_Event& event);
    // Menu touches only; one finger at a time, a second one is ignored until the first lifts.
    void processTouch(const TouchPoint& point, TouchPhase phase);
    // Drops the forwarded touch and the pointer's pressed and hovered elements.
    void cancelPointer();
    // Once per frame: applies the output size and lays the document out when it changed. Images are decoded
    // when a layout first shows them.
    void update();
    // Once per frame, after the game is drawn: the document in output pixels over the frame.
    void render();
    // Logs "Unable to load UI font: %s" on failure.
    bool loadFontFace(const std::string& path, bool fallback);
    // A face pair (regular, bold) for characters the document's faces lack; logs like loadFontFace.
    bool loadFallbackFace(const std::string& regular, const std::string& bold);
    // The fallback face tried first, for the current language.
    void preferFallbackFace(std::size_t index);

    UiDocumentHost& context();

    // Output size last applied and the CSS-to-output scale: min(height / 540, width / 960).
    int outputWidth() const;
    int outputHeight() const;
    float pixelRatio() const;

    // System side.
    double elapsedTime() const;
    void setMouseCursor(std::string_view name);
    // The cursor last chosen; nullopt before any.
    std::optional<UiCursor> currentCursor() const;
    bool setClipboardText(const std::string& text);
    std::string clipboardText() const;
    // Text input on at the caret (CSS pixels), line height in CSS pixels; off again.
    void activateKeyboard(Vec2 caret, float lineHeight);
    void deactivateKeyboard();

    // Cache sizes, for tests and benchmarks.
    std::size_t openFontCount() const;
    std::size_t textCacheSize() const;
    std::size_t imageCacheSize() const;
    // Images being decoded ahead on the workers, not yet needed by a layout.
    std::size_t imagesDecodingAhead() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Where a pointer at a logical (960 x 540) position lies in output pixels: truncate(scale × logical +
// letterbox offset).
Vec2 logicalToOutput(Vec2 logical, int outputWidth, int outputHeight);

} // namespace engine
