#pragma once

// Private to the UI runtime: bringing a built litehtml document up to date with new HTML text in place.
//
// Building a document costs milliseconds, almost all of it in matching and parsing the style rules of every
// element. The kit's changes between two frames are small (a class toggled, a label retexted), so when the
// new text differs from the built one only in class attributes and in the texts of elements that hold
// nothing but text, only the changed elements and what lies below them are restyled.

#include <litehtml.h>

#include <memory>
#include <string>
#include <vector>

struct GumboInternalNode;
struct GumboInternalOutput;

namespace engine {

// An HTML text parsed into the tree litehtml builds its elements from.
class ParsedHtml {
public:
    explicit ParsedHtml(const std::string& html);
    ~ParsedHtml();
    ParsedHtml(const ParsedHtml&) = delete;
    ParsedHtml& operator=(const ParsedHtml&) = delete;

    const GumboInternalNode* root() const;

private:
    GumboInternalOutput* output_ = nullptr;
};

// What turns a document built from one text into the document of another.
struct DocumentPatch {
    struct Change {
        litehtml::element::ptr element;
        const GumboInternalNode* node = nullptr;  // in the new text
        bool classChanged = false;
        bool textChanged = false;
    };
    std::vector<Change> changes;  // in document order
    bool replacesText = false;
};

// True when the style sheets let a class change restyle only the element and what lies below it: no rule
// looks at siblings.
bool restylesLocally(const litehtml::css& sheet);

// The changes from `before` (the text `document` was built from) to `after`; false when the texts differ in
// anything else (elements, other attributes, text mixed with elements), and the document must be built anew.
bool planPatch(const litehtml::document::ptr& document, const ParsedHtml& before, const ParsedHtml& after,
               DocumentPatch& patch);

// Applies the changes and restyles the changed elements and their descendants as a build would: the master
// sheet, the attributes, then the user sheet. The document must have no style sheet of its own (its
// <style> elements), as the host's have none. False when a restyled element turned out to need what only a
// build does (table layout); the document is then half changed and must be built anew.
bool applyPatch(const litehtml::document::ptr& document, const DocumentPatch& patch, litehtml::document_container& container,
                const litehtml::css& master, const litehtml::css& user);

// True when an element of the document is a <style> element, whose rules would be the document's own.
bool hasStyleElements(const litehtml::element::ptr& root);

} // namespace engine
