#pragma once

#include <pugixml.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kit {

// The menu document as an editable tree. The UI runtime's layout engine offers no way to restyle its own
// element tree, so the kit edits classes and texts here and hands the whole document over again as HTML when
// it changed; the runtime then restyles only the elements whose classes or texts differ.
//
// The document file is HTML written as well-formed XML (every element closed, attributes quoted, no named
// entities beyond the XML ones), so that one strict parser reads it and reports the line of a mistake.
class DocumentModel {
public:
    DocumentModel() = default;
    DocumentModel(const DocumentModel&) = delete;
    DocumentModel& operator=(const DocumentModel&) = delete;

    // Replaces the tree with the file's. False with a one-sentence reason when the file cannot be read or parsed.
    bool loadFile(const std::filesystem::path& path, std::string& error);
    bool parse(std::string_view text, std::string& error);

    bool empty() const { return !tree.document_element(); }
    // The document node, above the outermost element.
    pugi::xml_node top() const { return tree; }

    // The first element in document order with this id, or an empty node.
    pugi::xml_node byId(std::string_view id) const;

    // Replaces the element's whole content with one text. Elements with ids inside the old content are
    // forgotten.
    void setText(pugi::xml_node element, std::string_view text);

    // The document as HTML for the runtime: void elements unclosed, every other element with an end tag,
    // texts and attribute values escaped so that a "<" in a translation shows as a "<".
    std::string html() const;

private:
    void indexIds();

    pugi::xml_document tree;
    std::unordered_map<std::string, pugi::xml_node> ids;
};

// The element's id attribute, empty when it has none.
std::string_view idOf(pugi::xml_node element);

bool hasClass(pugi::xml_node element, std::string_view name);
// Adds or removes one class name; false when the element already was in that state.
bool setClass(pugi::xml_node element, std::string_view name, bool on);

// Elements strictly below `element` carrying the class, in document order.
std::vector<pugi::xml_node> elementsWithClass(pugi::xml_node element, std::string_view name);

// True when `node` is `ancestor` or lies below it.
bool contains(pugi::xml_node ancestor, pugi::xml_node node);

// The concatenated text of the element's content, or false when the content holds any element.
bool plainTextOf(pugi::xml_node element, std::string& text);

} // namespace kit
