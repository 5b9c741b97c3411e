#pragma once

#include "engine/graphics_types.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UiRuntime;

// The one UI document context ("game"), owned by the UI runtime. The kit hands it the whole document as HTML
// text; the host lays it out in the fixed 960 x 540 CSS-pixel space, draws it scaled to the output, answers
// geometry questions and reports clicks and hovers by element id. Main thread only.
class UiDocumentHost {
public:
    // Called for "click" (left button released over the element it went down on, or a one-finger tap) and
    // "mouseover" (the pointer entered an element). idChain holds the ids of the target and its ancestors,
    // innermost first; elements without an id are skipped.
    using Listener = std::function<void(std::string_view type, const std::vector<std::string>& idChain)>;

    struct ImageInfo {
        std::string src;
        int naturalWidth = 0;
        int naturalHeight = 0;
        Rect rect;  // border box in CSS pixels
        bool visible = false;  // as elementVisible answers for an element with an id
    };

    UiDocumentHost();
    ~UiDocumentHost();
    UiDocumentHost(const UiDocumentHost&) = delete;
    UiDocumentHost& operator=(const UiDocumentHost&) = delete;

    // Replaces the document. baseFolder is where relative URLs (style sheet links, images) resolve. Layout
    // happens lazily, at most once per frame: at the next update or geometry query. Setting the same text
    // again costs nothing.
    void setDocument(std::string html, std::string baseFolder);
    void clearDocument();
    bool hasDocument() const;

    void setListener(Listener listener);

    // Geometry in 960 x 540 CSS pixels after layout (a pending layout runs first).
    // The border box of the element with that id; nullopt when no element has it.
    std::optional<Rect> elementRect(std::string_view id);
    // False when the element is missing, or it or an ancestor has display:none or visibility:hidden.
    bool elementVisible(std::string_view id);
    // The element itself when it is an img, else its first img descendant in document order, whether or not
    // it is shown.
    std::optional<ImageInfo> firstImage(std::string_view id);

    // A shown text of the element with that id (or of its descendants) that reaches outside the content box
    // of the block it is laid out in, or outside the logical screen: its words and both boxes.
    struct TextOverflow {
        std::string text;
        Rect box;
        Rect container;
    };
    std::vector<TextOverflow> overflowingTexts(std::string_view id);

    // How many layouts have run since construction.
    std::size_t layoutCount() const;
    // How many times a document was built from its text since construction. A new text that differs from
    // the shown one only in class attributes and in the texts of elements holding nothing but text is
    // applied to the built document in place, restyling only what changed, and does not count.
    std::size_t buildCount() const;

    // Keyboard and text input as the runtime receives them, for a document that wants them.
    struct KeyEvent {
        enum class Type { KeyDown, KeyUp, Text } type = Type::KeyDown;
        int32_t key = 0;           // SDL keycode; 0 for text
        uint16_t modifiers = 0;    // SDL key modifiers at the time of the event
        std::string text;          // UTF-8; Return and keypad Enter also send a line feed
    };
    using KeyListener = std::function<void(const KeyEvent& event)>;
    void setKeyListener(KeyListener listener);

private:
    friend class UiRuntime;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
