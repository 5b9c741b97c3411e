#pragma once

#include "engine/graphics_types.h"
#include "engine/localization_text.h"
#include "engine/ui/ui_document_host.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Localization;
}

namespace kit {

class DocumentModel;
class DocumentPort;

// Turns the menu document into screens switched by id, with a keyboard and gamepad focus, click handlers
// bound by element id, and localized texts.
//
// Document conventions: class "screen" marks a screen (unique, non-empty id); the kit sets "visible" on the
// shown screen only; "focusable" elements of the shown screen take part in navigation unless they carry
// "hidden"; the focused one carries "keyboard-focus"; an element with a "data-l10n" attribute shows the
// translation of that key as its whole content. "screen", "visible", "focusable" and "keyboard-focus" are
// the kit's own: setClass refuses them.
//
// Every failure is a false (or empty) result after one sentence to the log sink; nothing throws. Main thread
// only; click handlers run inside the runtime's event forwarding or inside activate / activateFocused.
class FrontendUi {
public:
    using LogSink = std::function<void(const std::string&)>;

    // An empty sink writes to the SDL log.
    explicit FrontendUi(LogSink logSink = {});
    ~FrontendUi();
    FrontendUi(const FrontendUi&) = delete;
    FrontendUi& operator=(const FrontendUi&) = delete;

    // Reads the document file and hands it to the host, which must outlive this object or the next close.
    // The document is refused as a whole when it cannot be read or parsed, has no screen, a screen without an
    // id or two screens with one id, or a translated element that is a screen or holds a focusable element,
    // a bound element, a screen or another translated element. The localization may be null.
    bool loadDocument(engine::UiDocumentHost& host, const std::filesystem::path& path,
                      engine::Localization* localization);
    bool loadDocument(DocumentPort& port, const std::filesystem::path& path, engine::Localization* localization);
    // Forgets the document, its bindings and texts, and clears the host. Also run by destruction.
    void close();

    // Runs the callback on clicks of the element; pointing at it also moves the focus to it when it is
    // focusable. Refused for an unknown id, an empty callback, and an element that already has one.
    bool bindClick(std::string_view id, std::function<void()> callback);
    // Runs the element's callback as a click would; false when it has none.
    bool activate(std::string_view id);
    void activateFocused();
    // +1 forward, -1 backward, wrapping around the shown screen's focusable elements.
    void moveFocus(std::int32_t delta);
    // Empty when nothing is focusable.
    std::string focusedId() const;

    bool hasScreen(std::string_view id) const;
    // Shows the screen and focuses its first focusable element; showing the shown screen again keeps the
    // focus. An empty id hides every screen.
    bool setVisibleScreen(std::string_view id);
    // Adding or removing "hidden" inside the shown screen keeps the focused element focused while it stays
    // focusable.
    bool setClass(std::string_view id, std::string_view name, bool on);
    // Replaces the element's whole content with the translation, now and after every language change.
    // Refused for a screen and for an element holding any of the kit's content.
    bool setText(std::string_view id, const engine::LocalizedText& text);
    // Translates the static and dynamic texts again when the localization changed since the last time.
    void relocalize();
    // True when the element's content is exactly this text.
    bool textEquals(std::string_view id, std::string_view text) const;

    // The loaded document model, null when none.
    const DocumentModel* document() const;

    // Geometry of the laid-out document, in the 960 x 540 CSS-pixel space.
    bool elementVisible(std::string_view id);
    std::optional<engine::Rect> elementRect(std::string_view id);
    std::optional<engine::UiDocumentHost::ImageInfo> firstImage(std::string_view id);
    // The shown texts of the element and its descendants that reach outside their block or the screen.
    std::vector<engine::UiDocumentHost::TextOverflow> overflowingTexts(std::string_view id);
    // The id of the first element in document order carrying the class; empty when none (or it has no id).
    std::string firstIdWithClass(std::string_view name) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace kit
