#include "engine/ui/ui_document_patch.h"

#include <el_before_after.h>
#include <el_space.h>
#include <el_text.h>
#include <gumbo.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace engine {

namespace {

// litehtml 0.6 keeps the results of the cascade in protected members and has no call that restyles an
// element from scratch (refresh_styles re-applies only the rules that matched before). These accessors reach
// those members through pointers to members formed in a derived class, without new element types.
struct TagAccess : litehtml::html_tag {
    // Back to the state of a new element: no rules applied, nothing left of an earlier cascade that a parse
    // sets only sometimes.
    static void forgetStyles(litehtml::html_tag& tag) {
        (tag.*(&TagAccess::m_style)).clear();
        (tag.*(&TagAccess::m_used_styles)).clear();
        tag.*(&TagAccess::m_z_index) = 0;
        tag.*(&TagAccess::m_list_style_type) = litehtml::list_style_type_none;
        tag.*(&TagAccess::m_list_style_position) = litehtml::list_style_position_outside;
    }
    // set_attr cannot take an attribute away.
    static void removeClass(litehtml::html_tag& tag) {
        (tag.*(&TagAccess::m_attrs)).erase("class");
        (tag.*(&TagAccess::m_class_values)).clear();
    }
};

struct TextAccess : litehtml::el_text {
    static void forgetStyles(litehtml::el_text& text) {
        text.*(&TextAccess::m_use_transformed) = false;
        (text.*(&TextAccess::m_transformed_text)).clear();
    }
};

bool isTextNode(const GumboNode* node) {
    return node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE;
}

bool holdsOnlyText(const GumboNode* node) {
    const GumboVector& children = node->v.element.children;
    for (unsigned int i = 0; i < children.length; ++i) {
        if (!isTextNode(static_cast<const GumboNode*>(children.data[i]))) {
            return false;
        }
    }
    return true;
}

bool sameTag(const GumboNode* a, const GumboNode* b) {
    const GumboElement& x = a->v.element;
    const GumboElement& y = b->v.element;
    if (x.tag != y.tag) {
        return false;
    }
    if (x.tag != GUMBO_TAG_UNKNOWN) {
        return true;
    }
    return std::string_view(x.original_tag.data, x.original_tag.length) ==
           std::string_view(y.original_tag.data, y.original_tag.length);
}

const char* classOf(const GumboNode* node) {
    const GumboAttribute* attribute = gumbo_get_attribute(&node->v.element.attributes, "class");
    return attribute != nullptr ? attribute->value : nullptr;
}

// The same attributes in the same order with the same values, the class aside (which the kit adds to an
// element that had none); `classChanged` tells whether the class differs, a missing one included.
bool sameAttributes(const GumboNode* a, const GumboNode* b, bool& classChanged) {
    const GumboVector& x = a->v.element.attributes;
    const GumboVector& y = b->v.element.attributes;
    unsigned int i = 0;
    unsigned int j = 0;
    while (true) {
        while (i < x.length && std::strcmp(static_cast<const GumboAttribute*>(x.data[i])->name, "class") == 0) {
            ++i;
        }
        while (j < y.length && std::strcmp(static_cast<const GumboAttribute*>(y.data[j])->name, "class") == 0) {
            ++j;
        }
        if (i == x.length || j == y.length) {
            break;
        }
        const auto* p = static_cast<const GumboAttribute*>(x.data[i++]);
        const auto* q = static_cast<const GumboAttribute*>(y.data[j++]);
        if (std::strcmp(p->name, q->name) != 0 || std::strcmp(p->value, q->value) != 0) {
            return false;
        }
    }
    if (i != x.length || j != y.length) {
        return false;
    }
    const char* before = classOf(a);
    const char* after = classOf(b);
    classChanged = (before == nullptr) != (after == nullptr) || (before != nullptr && std::strcmp(before, after) != 0);
    return true;
}

// The same nodes in order, with the same texts wherever a node is text, a comment or character data.
bool sameText(const GumboNode* a, const GumboNode* b) {
    const GumboVector& x = a->v.element.children;
    const GumboVector& y = b->v.element.children;
    if (x.length != y.length) {
        return false;
    }
    for (unsigned int i = 0; i < x.length; ++i) {
        const auto* p = static_cast<const GumboNode*>(x.data[i]);
        const auto* q = static_cast<const GumboNode*>(y.data[i]);
        if (p->type != q->type) {
            return false;
        }
        if (p->type != GUMBO_NODE_ELEMENT && p->type != GUMBO_NODE_TEMPLATE &&
            std::strcmp(p->v.text.text, q->v.text.text) != 0) {
            return false;
        }
    }
    return true;
}

// Elements whose attributes reach into the document (style sheets, the base url, the caption), that read
// their text unsplit, or that only a build lays out as tables: a change at or above them needs a build.
bool buildsOnly(const char* tag) {
    static constexpr std::array<std::string_view, 17> kTags = {
        "head", "link", "style", "script", "title", "base", "meta", "table", "tr", "td",
        "th", "tbody", "thead", "tfoot", "caption", "col", "colgroup"};
    return tag != nullptr && std::find(kTags.begin(), kTags.end(), std::string_view(tag)) != kTags.end();
}

bool isTag(const litehtml::element::ptr& element) {
    return dynamic_cast<litehtml::html_tag*>(element.get()) != nullptr &&
           dynamic_cast<litehtml::el_before_after_base*>(element.get()) == nullptr;
}

bool subtreeRestylable(const litehtml::element::ptr& element) {
    if (!isTag(element)) {
        return true;
    }
    if (buildsOnly(element->get_tagName())) {
        return false;
    }
    const std::size_t count = element->get_children_count();
    for (std::size_t i = 0; i < count; ++i) {
        if (!subtreeRestylable(element->get_child(static_cast<int>(i)))) {
            return false;
        }
    }
    return true;
}

// Walks the old and the new tree and the built elements together; false at the first difference a patch
// cannot express.
bool compare(const litehtml::element::ptr& element, const GumboNode* before, const GumboNode* after,
             DocumentPatch& patch) {
    if (!sameTag(before, after)) {
        return false;
    }
    bool classChanged = false;
    if (!sameAttributes(before, after, classChanged)) {
        return false;
    }
    const bool textChanged = !sameText(before, after);
    if (textChanged && !(holdsOnlyText(before) && holdsOnlyText(after))) {
        return false;
    }
    if (classChanged || textChanged) {
        patch.changes.push_back(DocumentPatch::Change{element, after, classChanged, textChanged});
        patch.replacesText = patch.replacesText || textChanged;
    }
    if (textChanged) {
        return true;  // nothing but text below
    }
    // The built element holds one element per element node, in order, between the pieces of text.
    const GumboVector& x = before->v.element.children;
    const GumboVector& y = after->v.element.children;
    const std::size_t count = element->get_children_count();
    std::size_t next = 0;
    for (unsigned int i = 0; i < x.length; ++i) {
        const auto* p = static_cast<const GumboNode*>(x.data[i]);
        const auto* q = static_cast<const GumboNode*>(y.data[i]);
        if (p->type != q->type) {
            return false;
        }
        if (p->type == GUMBO_NODE_TEMPLATE) {
            return false;
        }
        if (p->type != GUMBO_NODE_ELEMENT) {
            continue;  // the same text, comment or character data: compared above
        }
        litehtml::element::ptr child;
        while (next < count && !child) {
            litehtml::element::ptr candidate = element->get_child(static_cast<int>(next++));
            if (isTag(candidate)) {
                child = std::move(candidate);
            }
        }
        if (!child || !compare(child, p, q, patch)) {
            return false;
        }
    }
    for (; next < count; ++next) {
        if (isTag(element->get_child(static_cast<int>(next)))) {
            return false;  // an element the text does not account for
        }
    }
    return true;
}

bool selectorLooksAtSiblings(const litehtml::css_selector& selector) {
    for (const litehtml::css_selector* s = &selector; s != nullptr; s = s->m_left.get()) {
        if (s->m_left && (s->m_combinator == litehtml::combinator_adjacent_sibling ||
                          s->m_combinator == litehtml::combinator_general_sibling)) {
            return true;
        }
    }
    return false;
}

void forgetStyles(const litehtml::element::ptr& element) {
    if (auto* tag = dynamic_cast<litehtml::html_tag*>(element.get())) {
        TagAccess::forgetStyles(*tag);
    } else if (auto* text = dynamic_cast<litehtml::el_text*>(element.get())) {
        TextAccess::forgetStyles(*text);
    }
    const std::size_t count = element->get_children_count();
    for (std::size_t i = 0; i < count; ++i) {
        forgetStyles(element->get_child(static_cast<int>(i)));
    }
}

bool tabular(const litehtml::element::ptr& element) {
    switch (element->get_display()) {
    case litehtml::display_table:
    case litehtml::display_inline_table:
    case litehtml::display_table_caption:
    case litehtml::display_table_cell:
    case litehtml::display_table_column:
    case litehtml::display_table_column_group:
    case litehtml::display_table_footer_group:
    case litehtml::display_table_header_group:
    case litehtml::display_table_row:
    case litehtml::display_table_row_group: return true;
    default: break;
    }
    const std::size_t count = element->get_children_count();
    for (std::size_t i = 0; i < count; ++i) {
        if (tabular(element->get_child(static_cast<int>(i)))) {
            return true;
        }
    }
    return false;
}

// The element's content anew from the text nodes, cut into words and spaces as a build cuts them.
void replaceText(const litehtml::document::ptr& document, const litehtml::element::ptr& element, const GumboNode* node,
                 litehtml::document_container& container) {
    element->clearRecursive();
    const GumboVector& children = node->v.element.children;
    for (unsigned int i = 0; i < children.length; ++i) {
        const auto* child = static_cast<const GumboNode*>(children.data[i]);
        if (child->type == GUMBO_NODE_TEXT) {
            container.split_text(
                child->v.text.text,
                [&](const litehtml::tchar_t* text) {
                    element->appendChild(std::make_shared<litehtml::el_text>(text, document));
                },
                [&](const litehtml::tchar_t* text) {
                    element->appendChild(std::make_shared<litehtml::el_space>(text, document));
                });
        } else {
            const std::string_view spaces = child->v.text.text;
            for (const char c : spaces) {
                const char one[2] = {c, '\0'};
                element->appendChild(std::make_shared<litehtml::el_space>(one, document));
            }
        }
    }
}

} // namespace

ParsedHtml::ParsedHtml(const std::string& html) : output_(gumbo_parse(html.c_str())) {}

ParsedHtml::~ParsedHtml() {
    if (output_ != nullptr) {
        gumbo_destroy_output(&kGumboDefaultOptions, output_);
    }
}

const GumboNode* ParsedHtml::root() const {
    return output_ != nullptr ? output_->root : nullptr;
}

bool restylesLocally(const litehtml::css& sheet) {
    return std::none_of(sheet.selectors().begin(), sheet.selectors().end(),
                        [](const litehtml::css_selector::ptr& s) { return selectorLooksAtSiblings(*s); });
}

bool hasStyleElements(const litehtml::element::ptr& root) {
    if (!root) {
        return false;
    }
    if (const char* tag = root->get_tagName(); isTag(root) && tag != nullptr && SDL_strcasecmp(tag, "style") == 0) {
        return true;
    }
    const std::size_t count = root->get_children_count();
    for (std::size_t i = 0; i < count; ++i) {
        if (hasStyleElements(root->get_child(static_cast<int>(i)))) {
            return true;
        }
    }
    return false;
}

bool planPatch(const litehtml::document::ptr& document, const ParsedHtml& before, const ParsedHtml& after,
               DocumentPatch& patch) {
    patch = DocumentPatch{};
    if (!document || !document->root() || before.root() == nullptr || after.root() == nullptr ||
        before.root()->type != GUMBO_NODE_ELEMENT || after.root()->type != GUMBO_NODE_ELEMENT) {
        return false;
    }
    if (!compare(document->root(), before.root(), after.root(), patch)) {
        return false;
    }
    for (const DocumentPatch::Change& change : patch.changes) {
        if (!subtreeRestylable(change.element)) {
            return false;
        }
    }
    return true;
}

bool applyPatch(const litehtml::document::ptr& document, const DocumentPatch& patch, litehtml::document_container& container,
                const litehtml::css& master, const litehtml::css& user) {
    // Every class and text first: the rules matched below an element look at its ancestors' classes.
    for (const DocumentPatch::Change& change : patch.changes) {
        if (change.classChanged) {
            if (const char* value = classOf(change.node)) {
                change.element->set_attr("class", value);
            } else if (auto* tag = dynamic_cast<litehtml::html_tag*>(change.element.get())) {
                TagAccess::removeClass(*tag);
            }
        }
        if (change.textChanged) {
            replaceText(document, change.element, change.node, container);
        }
    }
    // Then each changed element that lies below no other, with all it holds, in the order of a build.
    std::vector<const litehtml::element*> changed;
    for (const DocumentPatch::Change& change : patch.changes) {
        changed.push_back(change.element.get());
    }
    for (const DocumentPatch::Change& change : patch.changes) {
        bool below = false;
        for (auto e = change.element->parent(); e && !below; e = e->parent()) {
            below = std::find(changed.begin(), changed.end(), e.get()) != changed.end();
        }
        if (below) {
            continue;
        }
        const litehtml::element::ptr& element = change.element;
        forgetStyles(element);
        element->apply_stylesheet(master);
        element->parse_attributes();
        element->apply_stylesheet(user);
        element->parse_styles();
        if (tabular(element)) {
            return false;
        }
        element->init();
    }
    return true;
}

} // namespace engine
