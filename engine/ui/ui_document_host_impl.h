#pragma once

// The document host's state, shared with the UI runtime that drives it. Private to engine/ui.

#include "engine/ui/ui_container.h"
#include "engine/ui/ui_document_host.h"
#include "engine/ui/ui_document_patch.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct UiDocumentHost::Impl {
    Impl();
    ~Impl();

    // Output size and scale; a new scale rebuilds the document (fonts are rasterised per scale).
    void setViewport(const UiViewport& viewport);
    // Builds and lays out what changed; false when there is no document.
    bool ensureLayout();
    void draw();

    // Pointer positions in output pixels.
    void pointerMove(float outputX, float outputY);
    void pointerDown(float outputX, float outputY);
    void pointerUp(float outputX, float outputY);
    void pointerLeave();
    // Forgets a press without a click (a cancelled pointer).
    void cancelPress();
    void key(const KeyEvent& event);
    // Forgets the laid-out document; the text stays for a rebuild, the pointer's elements are checked when used.
    void dropDocument();

    // The element with that id in the current document, laid out; null when none.
    litehtml::element::ptr element(std::string_view id);

    UiContainer container;
    litehtml::context context;
    std::string html;
    std::string baseFolder;
    bool hasDocument = false;
    bool needsBuild = false;
    bool needsLayout = false;
    litehtml::document::ptr document;
    std::unordered_map<std::string, litehtml::element::ptr> ids;
    Listener listener;
    KeyListener keyListener;
    std::size_t layouts = 0;
    std::size_t builds = 0;

    // The text and base folder the document was built from or last patched to, that text parsed (made when
    // first needed), and whether a change of classes and texts may be applied to the document in place.
    std::string shownHtml;
    std::string shownBaseFolder;
    std::unique_ptr<ParsedHtml> shownParsed;
    bool patchable = false;

    // Linked style sheets, parsed once: keyed by the list of sheet paths a document links, in order.
    std::unordered_map<std::string, litehtml::css> sheets;
    std::unordered_map<std::string, std::string> sheetTexts;
    litehtml::css userStyles;
    std::string importKey;
    litehtml::document::ptr scratch;

    // An element the pointer is over or went down on, held as its place in the tree (the child index at each
    // level from the root) and its id chain: a patch or a rebuild between frames makes new nodes, and the
    // place with the same ids names the same element in the new tree.
    struct PointerTarget {
        std::vector<int> path;
        std::vector<std::string> ids;
        bool operator==(const PointerTarget&) const = default;
    };

    // Pointer state in CSS pixels.
    bool pointerInside = false;
    int pointerX = 0;
    int pointerY = 0;
    std::optional<PointerTarget> hovered;
    std::optional<PointerTarget> pressed;

private:
    void build();
    // Applies the new text to the built document in place when only classes and texts changed.
    bool patch();
    void importCss(std::string& text, const std::string& url, std::string& baseUrl);
    litehtml::element::ptr elementAt(int x, int y) const;
    // The element at the target's place when it still carries the target's ids; null otherwise.
    litehtml::element::ptr resolve(const PointerTarget& target) const;
    // Tells the layout engine about a held button so that :active styles apply.
    void showPress();
    void notify(std::string_view type, const litehtml::element::ptr& target);
};

} // namespace engine
