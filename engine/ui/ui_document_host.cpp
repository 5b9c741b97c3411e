/*
 * Keeps one screen's HTML text and turns it lazily into a litehtml document. setDocument and a
 * viewport scale change only raise flags; ensureLayout, which every draw, id query and pointer
 * event goes through, first tries to patch the live document, otherwise rebuilds it, then lays it
 * out in CSS pixels. Pointer events arrive in output pixels, are mapped through the viewport and
 * replayed into the document for :hover and :active styles. Hovered and pressed elements are held
 * as a child-index path plus the chain of ids around them, so a rebuild cannot leave them naming a
 * stale element. Listeners get mouseover and click with that id chain.
 */
#include "engine/ui/ui_document_host.h"

#include "engine/ui/ui_document_host_impl.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// litehtml ships no default style sheet; this is the little our documents rely on.
constexpr const char* kMasterCss = R"css(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset, h1, h2, h3, h4, h5, h6,
noframes, ol, p, ul, center, dir, hr, menu, pre, header, footer, nav, section, article, aside, main { display: block; }
html { width: 100%; height: 100%; }
body { margin: 0; width: 100%; height: 100%; }
li { display: list-item; }
head, style, link, script, title, meta, template { display: none; }
span, a, b, i, em, strong, label, small, big, sub, sup, font, img { display: inline; }
img { display: inline-block; }
b, strong, h1, h2, h3, h4, h5, h6 { font-weight: bold; }
i, em { font-style: italic; }
table { display: table; }
tr { display: table-row; }
td, th { display: table-cell; }
br { display: block; }
)css";

// Walks the tree parents before children, so document order decides which of several elements
// sharing an id is kept; an absent or empty id is skipped.
void collectIds(const litehtml::element::ptr& element, std::unordered_map<std::string, litehtml::element::ptr>& ids) {
    if (const char* id = element->get_attr("id"); id != nullptr && id[0] != '\0') {
        ids.emplace(id, element);  // the first in document order wins
    }
    const std::size_t count = element->get_children_count();
    for (std::size_t i = 0; i < count; ++i) {
        collectIds(element->get_child(static_cast<int>(i)), ids);
    }
}

// Grows the content placement outward by padding and border on each side: content at x 100, width
// 50, with padding 4 and border 1 on both sides gives x 95, width 60.
Rect borderBox(const litehtml::element::ptr& element) {
    const litehtml::position content = element->get_placement();
    const litehtml::margins padding = element->get_paddings();
    const litehtml::margins border = element->get_borders();
    return Rect{static_cast<float>(content.x - padding.left - border.left),
                static_cast<float>(content.y - padding.top - border.top),
                static_cast<float>(content.width + padding.left + padding.right + border.left + border.right),
                static_cast<float>(content.height + padding.top + padding.bottom + border.top + border.bottom)};
}

bool isImage(const litehtml::element::ptr& element) {
    const char* tag = element->get_tagName();
    // A null tag name counts as no image; case is ignored, so IMG matches too.
    return tag != nullptr && SDL_strcasecmp(tag, "img") == 0;
}

// Depth first, parents before children, and the element itself counts, so an img asked for by its
// own id is returned as is.
litehtml::element::ptr firstImageIn(const litehtml::element::ptr& element) {
    if (isImage(element)) {
        return element;
    }
    const std::size_t count = element->get_children_count();
    for (std::size_t i = 0; i < count; ++i) {
        if (auto found = firstImageIn(element->get_child(static_cast<int>(i)))) {
            return found;
        }
    }
    return nullptr;
}

// Visibility is inherited, so the element's own value speaks for its ancestors; display is not, and
// elements under a display:none ancestor keep stale boxes, so the chain is walked.
Rect contentBox(const litehtml::element::ptr& element) {
    // Only the content area, without the padding and border that borderBox adds.
    const litehtml::position content = element->get_placement();
    return Rect{static_cast<float>(content.x), static_cast<float>(content.y), static_cast<float>(content.width),
                static_cast<float>(content.height)};
}

// The box a text is laid out in: its nearest ancestor that is not inline.
litehtml::element::ptr blockOf(litehtml::element::ptr element) {
    // Starts at the parent, so the element itself is never returned; null when every ancestor is
    // inline.
    for (element = element->parent(); element; element = element->parent()) {
        const litehtml::style_display display = element->get_display();
        if (display != litehtml::display_inline && display != litehtml::display_inline_text) {
            return element;
        }
    }
    return nullptr;
}

// Declared ahead because collectOverflows, defined next, needs it.
bool shownWithAncestors(const litehtml::element::ptr& element);

// Children are checked before the element's own test, so a whole subtree is reported, innermost
// texts in document order.
void collectOverflows(const litehtml::element::ptr& element, std::vector<UiDocumentHost::TextOverflow>& out) {
    const std::size_t count = element->get_children_count();
    for (std::size_t i = 0; i < count; ++i) {
        collectOverflows(element->get_child(static_cast<int>(i)), out);
    }
    // Only non-blank inline text nodes are measured; every other element just passes its children
    // through.
    if (element->get_display() != litehtml::display_inline_text || element->is_white_space()) {
        return;
    }
    litehtml::tstring text;
    element->get_text(text);
    const litehtml::element::ptr block = blockOf(element);
    if (text.empty() || !block || !shownWithAncestors(element)) {
        return;
    }
    // Inline blocks shrink to their text: the text must fit the block they sit in.
    litehtml::element::ptr container = block;
    // Climbs past inline-block ancestors, but keeps the last one when it has no non-inline
    // ancestor above.
    while (container->get_display() == litehtml::display_inline_block && blockOf(container)) {
        container = blockOf(container);
    }
    const Rect box = contentBox(element);
    const Rect room = contentBox(container);
    // One CSS pixel of tolerance absorbs rounding in the layout. Only horizontal edges are tested:
    // with room x 100, width 200, a text at x 90 is outside (90 < 99), and so is any text reaching
    // past the document's logical width.
    constexpr float kSlack = 1.0f;
    const bool outside = box.x < room.x - kSlack || box.x + box.w > room.x + room.w + kSlack || box.x < -kSlack ||
                         box.x + box.w > static_cast<float>(kLogicalWidth) + kSlack;
    if (outside) {
        out.push_back(UiDocumentHost::TextOverflow{text, box, room});
    }
}

// The element itself must be exactly visible, so collapse also hides it; its ancestors are
// rejected only for display none or hidden.
bool shownWithAncestors(const litehtml::element::ptr& element) {
    if (element->get_visibility() != litehtml::visibility_visible) {
        return false;
    }
    for (auto e = element; e; e = e->parent()) {
        if (e->get_display() == litehtml::display_none || e->get_visibility() == litehtml::visibility_hidden) {
            return false;
        }
    }
    return true;
}

// Innermost id first, outward to the root; elements without an id add nothing, so the chain may be
// empty.
std::vector<std::string> idChain(litehtml::element::ptr element) {
    std::vector<std::string> chain;
    for (; element; element = element->parent()) {
        if (const char* id = element->get_attr("id"); id != nullptr && id[0] != '\0') {
            chain.emplace_back(id);
        }
    }
    return chain;
}

// Child indices from the root down: the root's second child's first child gives {1, 0}, and the
// root itself gives an empty path.
std::vector<int> pathOf(litehtml::element::ptr element) {
    std::vector<int> path;
    for (litehtml::element::ptr parent = element->parent(); parent; element = parent, parent = parent->parent()) {
        const int count = static_cast<int>(parent->get_children_count());
        int index = 0;
        while (index < count && parent->get_child(index) != element) {
            ++index;
        }
        path.push_back(index);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// Follows only the first depth entries, so a shorter depth yields an ancestor of the full path's
// element; depth must not exceed path.size(). An index out of range in the current tree gives
// null.
litehtml::element::ptr elementAtPath(litehtml::element::ptr element, const std::vector<int>& path, std::size_t depth) {
    for (std::size_t level = 0; element && level < depth; ++level) {
        const int index = path[level];
        if (index < 0 || index >= static_cast<int>(element->get_children_count())) {
            return nullptr;
        }
        element = element->get_child(index);
    }
    return element;
}

// Only a failure to open returns false. A size that is zero or unknown reads nothing and still
// succeeds with an empty text, and a short read trims the text to the bytes obtained.
bool readFile(const std::string& path, std::string& text) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    const Sint64 size = SDL_RWsize(file);
    text.assign(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    const std::size_t read = size > 0 ? SDL_RWread(file, text.data(), 1, text.size()) : 0;
    SDL_RWclose(file);
    text.resize(read);
    return true;
}

} // namespace

UiDocumentHost::Impl::Impl() {
    // Loaded once into the shared context, so every document built later starts from these rules.
    context.load_master_stylesheet(kMasterCss);
    // Sheets the container is asked to import are routed to importCss, which needs this Impl's
    // caches.
    container.onImportCss = [this](std::string& text, const std::string& url, std::string& baseUrl) {
        importCss(text, url, baseUrl);
    };
}

UiDocumentHost::Impl::~Impl() {
    dropDocument();
    scratch.reset();
}

// Every view of the old tree goes with it: the id map, the parsed copy of the shown text, and the
// patch permission a new build must earn again.
void UiDocumentHost::Impl::dropDocument() {
    // The pointer's elements outlive a rebuild: they are checked against the new tree when used.
    ids.clear();
    document.reset();
    shownParsed.reset();
    patchable = false;
}

void UiDocumentHost::Impl::setViewport(const UiViewport& viewport) {
    // Only a scale change matters; a new offset or output size alone keeps the document and its
    // fonts.
    const bool rescaled = viewport.scale != container.viewport().scale;
    if (rescaled) {
        // The fonts of the old scale close with the documents that use them.
        dropDocument();
        scratch.reset();
        needsBuild = hasDocument;
    }
    container.setViewport(viewport);
}

void UiDocumentHost::Impl::importCss(std::string& text, const std::string& url, std::string& baseUrl) {
    // The sheet is handed to the document pre-parsed as its user styles (applied after the document's own),
    // so the document itself gets no text to parse.
    const std::string path = container.resolve(url, baseUrl.empty() ? baseFolder : baseUrl);
    // The text is emptied because the sheet's rules reach the document through userStyles.
    text.clear();
    // The key lists every sheet imported so far in this build, each ending with a newline, so the
    // cache is keyed by the sequence: importing a.css then b.css looks up "a.css\n" and then
    // "a.css\nb.css\n".
    importKey += path;
    importKey += '\n';
    auto found = sheets.find(importKey);
    if (found == sheets.end()) {
        // Each cached entry is the styles imported before plus this sheet, so a hit replaces
        // userStyles wholesale with the same result.
        litehtml::css combined = userStyles;
        auto source = sheetTexts.find(path);
        // Each path is read at most once; an unreadable file is cached as empty text, logged once
        // and never retried.
        if (source == sheetTexts.end()) {
            std::string content;
            if (!readFile(path, content)) {
                SDL_Log("Unable to load UI style sheet '%s': %s", path.c_str(), SDL_GetError());
            }
            source = sheetTexts.emplace(path, std::move(content)).first;
        }
        // A throwaway document made on first use gives the parser a document to work against
        // without touching the live one.
        if (!scratch) {
            scratch = litehtml::document::createFromUTF8("<html></html>", &container, &context);
        }
        combined.parse_stylesheet(source->second.c_str(), path.c_str(), scratch, nullptr);
        combined.sort_selectors();
        found = sheets.emplace(importKey, std::move(combined)).first;
    }
    userStyles = found->second;
}

void UiDocumentHost::Impl::build() {
    // importKey and userStyles are reset before parsing because importCss, called while this
    // document is parsed, grows userStyles, the object handed to the document here.
    dropDocument();
    needsBuild = false;
    if (!hasDocument) {
        return;
    }
    container.setBaseFolder(baseFolder);
    importKey.clear();
    userStyles = litehtml::css();
    document = litehtml::document::createFromUTF8(html.c_str(), &container, &context, &userStyles);
    ++builds;
    if (document && document->root()) {
        collectIds(document->root(), ids);
    }
    shownHtml = html;
    shownBaseFolder = baseFolder;
    // Patching is allowed only when restylesLocally accepts both the master sheet and the user
    // styles and hasStyleElements finds no style element in the tree.
    patchable = document && restylesLocally(context.master_css()) && restylesLocally(userStyles) &&
                !hasStyleElements(document->root());
    needsLayout = true;
}

// A false result sends ensureLayout to a full build; it is returned before any change to the live
// document when the folder changed, the text is unchanged, or planPatch cannot express the
// difference.
bool UiDocumentHost::Impl::patch() {
    // The same text again is a rebuild asked for (a new font face measures differently).
    if (!document || !patchable || !hasDocument || baseFolder != shownBaseFolder || html == shownHtml) {
        return false;
    }
    // The shown text is parsed only when a patch is first tried, then reused: each successful
    // patch keeps the new parse as the base for the next diff.
    if (!shownParsed) {
        shownParsed = std::make_unique<ParsedHtml>(shownHtml);
    }
    auto parsed = std::make_unique<ParsedHtml>(html);
    DocumentPatch changes;
    if (!planPatch(document, *shownParsed, *parsed, changes)) {
        return false;
    }
    // The pointer's elements are held by their places, which a patch keeps; the layout engine's own hover and
    // press states are found anew after layout. A text replaced under the pointer would take the layout
    // engine's hovered node out of the tree: leave it first.
    if (changes.replacesText) {
        litehtml::position::vector redraw;
        document->on_mouse_leave(redraw);
    }
    if (!applyPatch(document, changes, container, context.master_css(), userStyles)) {
        return false;
    }
    shownHtml = html;
    shownParsed = std::move(parsed);
    needsBuild = false;
    needsLayout = true;
    return true;
}

bool UiDocumentHost::Impl::ensureLayout() {
    // Either path clears needsBuild; a failed patch falls back to a full build.
    if (needsBuild && !patch()) {
        build();
    }
    if (!document) {
        return false;
    }
    if (needsLayout) {
        needsLayout = false;
        litehtml::position client;
        container.get_client_rect(client);
        // Laid out at the client width; layouts counts this first render only.
        document->render(client.width);
        ++layouts;
        if (pointerInside) {
            // A new layout may have moved something under the pointer, and a new document knows nothing of
            // a button held since before it.
            litehtml::position::vector redraw;
            // Replayed at the remembered CSS position; when the hover or press changes a style,
            // the document is laid out once more so the boxes match.
            bool restyled = document->on_mouse_over(pointerX, pointerY, pointerX, pointerY, redraw);
            if (pressed) {
                restyled = document->on_lbutton_down(pointerX, pointerY, pointerX, pointerY, redraw) || restyled;
            }
            if (restyled) {
                document->render(client.width);
            }
        }
    }
    return true;
}

// endFrame runs only after a frame is actually drawn, so the container's text cache ages by drawn
// frames, not by calls.
void UiDocumentHost::Impl::draw() {
    if (!ensureLayout() || container.renderer() == nullptr) {
        return;
    }
    litehtml::position client;
    container.get_client_rect(client);
    document->draw(0, 0, 0, &client);
    container.endFrame();
}

litehtml::element::ptr UiDocumentHost::Impl::element(std::string_view id) {
    // The layout runs first, so the id map belongs to the current document and the returned
    // element has fresh boxes.
    if (!ensureLayout()) {
        return nullptr;
    }
    auto found = ids.find(std::string(id));
    return found != ids.end() ? found->second : nullptr;
}

litehtml::element::ptr UiDocumentHost::Impl::elementAt(int x, int y) const {
    // Coordinates are CSS pixels; anything left of, above, or beyond the client rectangle, such as
    // a letterbox bar, hits nothing.
    if (!document || !document->root() || x < 0 || y < 0) {
        return nullptr;
    }
    litehtml::position client;
    container.get_client_rect(client);
    if (x >= client.width || y >= client.height) {
        return nullptr;
    }
    return document->root()->get_element_by_point(x, y, x, y);
}

litehtml::element::ptr UiDocumentHost::Impl::resolve(const PointerTarget& target) const {
    if (!document || !document->root()) {
        return nullptr;
    }
    litehtml::element::ptr element = elementAtPath(document->root(), target.path, target.path.size());
    // Both the path and the id chain must still match, so a different element now at the same
    // place after a rebuild gives null.
    return element && idChain(element) == target.ids ? element : nullptr;
}

void UiDocumentHost::Impl::showPress() {
    litehtml::position::vector redraw;
    if (document && pointerInside && document->on_lbutton_down(pointerX, pointerY, pointerX, pointerY, redraw)) {
        needsLayout = true;
    }
}

void UiDocumentHost::Impl::notify(std::string_view type, const litehtml::element::ptr& target) {
    // An element with no id of its own or around it sends nothing, as does a missing target or
    // listener.
    if (!listener || !target) {
        return;
    }
    const std::vector<std::string> chain = idChain(target);
    if (!chain.empty()) {
        // A copy, so that a listener replacing itself or the document stays safe.
        Listener call = listener;
        call(type, chain);
    }
}

void UiDocumentHost::Impl::pointerMove(float outputX, float outputY) {
    const UiViewport& view = container.viewport();
    // Output pixels back to CSS pixels: with scale 1.5 and offsetX 60, output x 360 gives
    // floor(300 / 1.5) = 200; a point in the left bar floors to a negative value.
    pointerX = static_cast<int>(std::floor((outputX - view.offsetX) / view.scale));
    pointerY = static_cast<int>(std::floor((outputY - view.offsetY) / view.scale));
    pointerInside = true;
    if (!ensureLayout()) {
        return;
    }
    litehtml::position::vector redraw;
    if (document->on_mouse_over(pointerX, pointerY, pointerX, pointerY, redraw)) {
        needsLayout = true;  // a :hover rule changed a style
    }
    // Only entering another element is news: a pointer resting on the element it was over, however the
    // document changed meanwhile, leaves the keyboard focus where the keys put it.
    litehtml::element::ptr target = elementAt(pointerX, pointerY);
    std::optional<PointerTarget> over;
    if (target) {
        over = PointerTarget{pathOf(target), idChain(target)};
    }
    // A null target still clears hovered, but notify then sends nothing, so leaving every element
    // is silent.
    if (over != hovered) {
        hovered = std::move(over);
        notify("mouseover", target);
    }
}

void UiDocumentHost::Impl::pointerDown(float outputX, float outputY) {
    pointerMove(outputX, outputY);
    // A press on empty space records nothing, so its release clicks nothing.
    pressed = hovered;
    if (pressed) {
        showPress();
    }
}

void UiDocumentHost::Impl::pointerUp(float outputX, float outputY) {
    pointerMove(outputX, outputY);
    // The press is moved out and reset, because a moved-from optional stays engaged.
    std::optional<PointerTarget> down = std::move(pressed);
    pressed.reset();
    if (document) {
        litehtml::position::vector redraw;
        if (document->on_lbutton_up(pointerX, pointerY, pointerX, pointerY, redraw)) {
            needsLayout = true;
        }
    }
    // A press whose element left the document (another screen was built meanwhile) clicks nothing.
    if (!down || !hovered || !resolve(*down)) {
        return;
    }
    // The click goes to the innermost element the button went down and came up on.
    std::size_t common = 0;
    // The shared prefix of both paths names their deepest common ancestor: down {0, 2, 1} and up
    // {0, 2, 3} share {0, 2}, which gets the click.
    while (common < down->path.size() && common < hovered->path.size() && down->path[common] == hovered->path[common]) {
        ++common;
    }
    notify("click", elementAtPath(document->root(), down->path, common));
}

void UiDocumentHost::Impl::cancelPress() {
    if (!pressed) {
        return;
    }
    pressed.reset();
    litehtml::position::vector redraw;
    // Leaving clears the layout engine's press state as well as its hover.
    if (document && document->on_mouse_leave(redraw)) {
        needsLayout = true;  // the :active style goes; the next layout finds the hover again
    }
}

// Press and hover are forgotten, so a button released outside the document clicks nothing.
void UiDocumentHost::Impl::pointerLeave() {
    pointerInside = false;
    pressed.reset();
    hovered.reset();
    if (document) {
        litehtml::position::vector redraw;
        if (document->on_mouse_leave(redraw)) {
            needsLayout = true;
        }
    }
}

void UiDocumentHost::Impl::key(const KeyEvent& event) {
    if (keyListener) {
        // Called on a copy, as in notify, so a listener that replaces itself stays alive until it
        // returns.
        KeyListener call = keyListener;
        call(event);
    }
}

UiDocumentHost::UiDocumentHost() : impl_(std::make_unique<Impl>()) {}

UiDocumentHost::~UiDocumentHost() = default;

void UiDocumentHost::setDocument(std::string html, std::string baseFolder) {
    // The same text and folder again change nothing; anything else only marks a build, which runs
    // at the next ensureLayout and may become a patch.
    if (impl_->hasDocument && html == impl_->html && baseFolder == impl_->baseFolder) {
        return;
    }
    impl_->html = std::move(html);
    impl_->baseFolder = std::move(baseFolder);
    impl_->hasDocument = true;
    impl_->needsBuild = true;
}

void UiDocumentHost::clearDocument() {
    impl_->html.clear();
    impl_->baseFolder.clear();
    impl_->hasDocument = false;
    impl_->needsBuild = false;
    impl_->needsLayout = false;
    // The remembered pointer targets are dropped too, so a press from the old screen cannot click
    // on the next one.
    impl_->dropDocument();
    impl_->hovered.reset();
    impl_->pressed.reset();
}

bool UiDocumentHost::hasDocument() const {
    return impl_->hasDocument;
}

void UiDocumentHost::setListener(Listener listener) {
    impl_->listener = std::move(listener);
}

void UiDocumentHost::setKeyListener(KeyListener listener) {
    impl_->keyListener = std::move(listener);
}

std::optional<Rect> UiDocumentHost::elementRect(std::string_view id) {
    if (auto element = impl_->element(id)) {
        // The border box in CSS pixels, after a layout if one is due.
        return borderBox(element);
    }
    return std::nullopt;
}

bool UiDocumentHost::elementVisible(std::string_view id) {
    auto element = impl_->element(id);
    return element && shownWithAncestors(element);
}

std::optional<UiDocumentHost::ImageInfo> UiDocumentHost::firstImage(std::string_view id) {
    auto element = impl_->element(id);
    if (!element) {
        return std::nullopt;
    }
    auto imageElement = firstImageIn(element);
    if (!imageElement) {
        return std::nullopt;
    }
    ImageInfo info;
    const char* src = imageElement->get_attr("src");
    info.src = src != nullptr ? src : "";
    // The natural size is asked for only with a non-empty src, resolved against the host's folder;
    // imageSize may decode the image at this point.
    if (!info.src.empty()) {
        impl_->container.imageSize(impl_->container.resolve(info.src, impl_->baseFolder), info.naturalWidth,
                                   info.naturalHeight);
    }
    info.rect = borderBox(imageElement);
    info.visible = shownWithAncestors(imageElement);
    return info;
}

std::vector<UiDocumentHost::TextOverflow> UiDocumentHost::overflowingTexts(std::string_view id) {
    std::vector<TextOverflow> overflows;
    // Empty when the id is unknown or there is no document.
    if (auto element = impl_->element(id)) {
        collectOverflows(element, overflows);
    }
    return overflows;
}

std::size_t UiDocumentHost::layoutCount() const {
    // Counts first renders in ensureLayout; the extra render after a replayed hover or press is
    // not counted.
    return impl_->layouts;
}

std::size_t UiDocumentHost::buildCount() const {
    return impl_->builds;
}

} // namespace engine
