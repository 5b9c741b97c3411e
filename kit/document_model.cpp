/*
 * Keeps the menu document as a pugixml tree plus an id index, and writes it back out as HTML.
 * `parse` reads strict XML into a temporary document and replaces the tree only on success, then
 * rebuilds the id map. `setText` rebuilds that map only when it removes descendants that carried
 * ids. `html` walks the tree recursively, escapes text and attributes, and leaves end tags off
 * void elements. The free functions read and edit the whitespace-separated class list, search by
 * class and test ancestry on any node.
 */
#include "kit/document_model.h"

#include "kit/line_breaks.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <sstream>

namespace kit {
namespace {

// Elements HTML writes without an end tag; an end tag on them would be read as a stray one.
bool isVoidElement(std::string_view name) {
    static constexpr std::array<std::string_view, 13> kVoid = {
        "area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr"};
    return std::find(kVoid.begin(), kVoid.end(), name) != kVoid.end();
}

// Double quotes are escaped only in attribute values, because `writeNode` wraps those values in
// double quotes; single quotes pass through unchanged.
void appendEscaped(std::string& out, std::string_view text, bool attribute) {
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"':
            if (attribute) {
                out += "&quot;";
                break;
            }
            [[fallthrough]];
        default: out += c; break;
        }
    }
}

void appendText(std::string& out, std::string_view text) { appendEscaped(out, text, false); }

// Only elements, text and CDATA are written. Comments, processing instructions, declarations and
// doctypes are dropped. CDATA content goes out escaped like ordinary text.
void writeNode(std::string& out, pugi::xml_node node) {
    switch (node.type()) {
    case pugi::node_pcdata:
    // The text is passed to `appendBreakableText` together with `appendText` as the writer, so
    // whatever that function emits is escaped here.
    case pugi::node_cdata: appendBreakableText(out, node.value(), appendText); return;
    case pugi::node_element: break;
    default: return;
    }
    const std::string_view name = node.name();
    out += '<';
    out += name;
    for (const pugi::xml_attribute attribute : node.attributes()) {
        out += ' ';
        out += attribute.name();
        out += "=\"";
        appendEscaped(out, attribute.value(), true);
        out += '"';
    }
    out += '>';
    // Any children a void element holds are not written.
    if (isVoidElement(name))
        return;
    for (const pugi::xml_node child : node.children())
        writeNode(out, child);
    out += "</";
    out += name;
    out += '>';
}

// Counts the node and all of its descendants; attributes are not counted.
std::size_t countNodes(pugi::xml_node node) {
    std::size_t count = 1;
    for (const pugi::xml_node child : node.children())
        count += countNodes(child);
    return count;
}

// Only descendants are checked, not `element` itself, because `setText` keeps the element and
// removes only its content.
bool holdsIds(pugi::xml_node element) {
    for (const pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_element && (!idOf(child).empty() || holdsIds(child)))
            return true;
    }
    return false;
}

} // namespace

bool DocumentModel::loadFile(const std::filesystem::path& path, std::string& error) {
    // Binary mode hands the bytes to the parser without any newline translation.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "the file cannot be opened";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        error = "the file cannot be read";
        return false;
    }
    return parse(text.str(), error);
}

bool DocumentModel::parse(std::string_view text, std::string& error) {
    // Parsing into a local document leaves the current tree and the id index untouched when
    // parsing fails.
    pugi::xml_document parsed;
    const pugi::xml_parse_result result =
        parsed.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        const auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(result.offset, 0));
        const std::string_view before = text.substr(0, std::min(offset, text.size()));
        const auto line = 1 + std::count(before.begin(), before.end(), '\n');
        error = std::string(result.description()) + " on line " + std::to_string(line);
        return false;
    }
    // A document holding only comments or declarations parses but has no root element, so it is
    // rejected here.
    if (!parsed.document_element()) {
        error = "the file holds no element";
        return false;
    }
    // `reset` copies the parsed document into `tree`. The copy has new nodes, so the index must be
    // rebuilt from `tree` and not from `parsed`.
    tree.reset(parsed);
    indexIds();
    return true;
}

void DocumentModel::indexIds() {
    ids.clear();
    // The XPath result comes in document order, and `try_emplace` keeps the first entry, so a
    // repeated id maps to its first element.
    for (const pugi::xpath_node node : tree.select_nodes("//*[@id]")) {
        const std::string_view id = idOf(node.node());
        // An `id` attribute that is present but empty is not indexed.
        if (!id.empty())
            ids.try_emplace(std::string(id), node.node());
    }
}

pugi::xml_node DocumentModel::byId(std::string_view id) const {
    const auto found = ids.find(std::string(id));
    return found == ids.end() ? pugi::xml_node() : found->second;
}

void DocumentModel::setText(pugi::xml_node element, std::string_view text) {
    // Checked before the children are removed, because afterwards the map would still point at the
    // removed nodes.
    const bool forgetIds = holdsIds(element);
    while (element.first_child())
        element.remove_child(element.first_child());
    // Empty text leaves the element with no children at all. The copy supplies the terminated
    // string that `set_value` needs.
    if (!text.empty())
        element.append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
    if (forgetIds)
        indexIds();
}

std::string DocumentModel::html() const {
    std::string out = "<!DOCTYPE html>";
    // A rough guess of 64 bytes per node, so the string rarely reallocates.
    out.reserve(64 * countNodes(tree));
    // Top-level comments and declarations are skipped by `writeNode`, so only the root element
    // follows the doctype.
    for (const pugi::xml_node child : tree.children())
        writeNode(out, child);
    return out;
}

std::string_view idOf(pugi::xml_node element) {
    // A missing attribute yields an empty value. The view points into the tree, so it lasts only
    // while the attribute is unchanged.
    return element.attribute("id").value();
}

namespace {

// Calls `visit` with each class name of the element until it returns true.
template <class Visit>
bool anyClass(std::string_view list, Visit visit) {
    std::size_t start = 0;
    while (start < list.size()) {
        // Splits on HTML whitespace, so " a  b" visits "a" and then "b" and never an empty name.
        const std::size_t begin = list.find_first_not_of(" \t\n\r\f", start);
        if (begin == std::string_view::npos)
            break;
        // The last name has no whitespace after it; `npos` is clamped to the end.
        const std::size_t end = std::min(list.find_first_of(" \t\n\r\f", begin), list.size());
        if (visit(list.substr(begin, end - begin)))
            return true;
        start = end;
    }
    return false;
}

} // namespace

bool hasClass(pugi::xml_node element, std::string_view name) {
    if (name.empty())
        return false;
    return anyClass(element.attribute("class").value(), [&](std::string_view each) { return each == name; });
}

bool setClass(pugi::xml_node element, std::string_view name, bool on) {
    // Leaving early keeps the attribute text exactly as it was when nothing changes.
    if (name.empty() || hasClass(element, name) == on)
        return false;
    std::string list;
    // Rebuilds the list without every copy of `name` and joins the rest with single spaces, so
    // adding "c" to "a  b" gives "a b c".
    anyClass(element.attribute("class").value(), [&](std::string_view each) {
        if (each != name) {
            if (!list.empty())
                list += ' ';
            list += each;
        }
        return false;
    });
    if (on) {
        if (!list.empty())
            list += ' ';
        list += name;
    }
    pugi::xml_attribute attribute = element.attribute("class");
    // The attribute is created only when needed. Removing the last class leaves an empty `class`
    // attribute.
    if (!attribute)
        attribute = element.append_attribute("class");
    attribute.set_value(list.c_str());
    return true;
}

std::vector<pugi::xml_node> elementsWithClass(pugi::xml_node element, std::string_view name) {
    std::vector<pugi::xml_node> found;
    struct Walker : pugi::xml_tree_walker {
        std::string_view name;
        std::vector<pugi::xml_node>* found = nullptr;
        bool for_each(pugi::xml_node& node) override {
            if (node.type() == pugi::node_element && hasClass(node, name))
                found->push_back(node);
            return true;
        }
    } walker;
    walker.name = name;
    walker.found = &found;
    // `traverse` calls `for_each` for descendants only, never for `element` itself, and returning
    // true keeps the walk going to the end.
    element.traverse(walker);
    return found;
}

bool contains(pugi::xml_node ancestor, pugi::xml_node node) {
    // Follows parents up to the empty node above the document node.
    for (; node; node = node.parent()) {
        if (node == ancestor)
            return true;
    }
    return false;
}

bool plainTextOf(pugi::xml_node element, std::string& text) {
    // `text` is cleared first. When an element child is found, it keeps only the text gathered
    // before that child.
    text.clear();
    for (const pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_element)
            return false;
        // Comment and processing-instruction children are ignored.
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    }
    return true;
}

} // namespace kit
