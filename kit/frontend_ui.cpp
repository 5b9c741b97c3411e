/*
 * Drives a menu document for the UI runtime. It loads a file into a `DocumentModel`, checks its
 * screens and translated elements, and hands the whole model as HTML to a `DocumentPort`: either a
 * `HostPort` around the engine host or a port the caller supplies. All state lives in `Impl`:
 * screens by id, click handlers, texts set by id, the keyboard focus list of the shown screen and
 * a `changed` flag. Every edit goes to the model and sets `changed`. `publish` then sends the
 * document, and every query publishes first, so the host answers about the current model. Events
 * come back through the listener set in `load`, and `generation` stops dispatch once a handler
 * closes or reloads.
 */
#include "kit/frontend_ui.h"

#include "engine/localization.h"
#include "engine/log.h"
#include "kit/document_model.h"
#include "kit/document_port.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <vector>

namespace kit {
namespace {

constexpr std::string_view kScreenClass = "screen";
constexpr std::string_view kVisibleClass = "visible";
constexpr std::string_view kFocusableClass = "focusable";
constexpr std::string_view kFocusClass = "keyboard-focus";
constexpr std::string_view kHiddenClass = "hidden";
constexpr const char* kL10nAttribute = "data-l10n";

// "hidden" is left out because callers set it, and `setClass` then rebuilds focus.
bool isReservedClass(std::string_view name) {
    static constexpr std::array<std::string_view, 4> kReserved = {kScreenClass, kVisibleClass, kFocusableClass,
                                                                  kFocusClass};
    return std::find(kReserved.begin(), kReserved.end(), name) != kReserved.end();
}

std::string_view l10nKeyOf(pugi::xml_node element) {
    return element.attribute(kL10nAttribute).value();
}

// Every element with a non-empty "data-l10n" attribute, depth first in document order.
std::vector<pugi::xml_node> translatedElements(const DocumentModel& model) {
    std::vector<pugi::xml_node> found;
    // An element without the attribute gives an empty node-set, so the comparison matches only
    // non-empty keys.
    for (const pugi::xpath_node node : model.top().select_nodes("//*[@data-l10n != '']"))
        found.push_back(node.node());
    return found;
}

// How an element is named in a log line: its id, or its tag and translation key. Built by appending: GCC 12 in Release misreads "literal" + temporary as an overlapping copy.
std::string describe(pugi::xml_node element) {
    std::string text;
    if (!idOf(element).empty()) {
        text.append("'").append(idOf(element)).append("'");
        return text;
    }
    text.append("<").append(element.name()).append(">");
    if (!l10nKeyOf(element).empty())
        text += " with data-l10n '" + std::string(l10nKeyOf(element)) + "'";
    return text;
}

// The host as the kit sees it.
class HostPort final : public DocumentPort {
public:
    // Holds a reference, so the host must outlive this port.
    explicit HostPort(engine::UiDocumentHost& host) : host(host) {}

    void setDocument(std::string html, std::string baseFolder) override {
        host.setDocument(std::move(html), std::move(baseFolder));
    }
    void clearDocument() override { host.clearDocument(); }
    void setListener(engine::UiDocumentHost::Listener listener) override { host.setListener(std::move(listener)); }
    std::optional<engine::Rect> elementRect(std::string_view id) override { return host.elementRect(id); }
    bool elementVisible(std::string_view id) override { return host.elementVisible(id); }
    std::optional<engine::UiDocumentHost::ImageInfo> firstImage(std::string_view id) override {
        return host.firstImage(id);
    }
    std::vector<engine::UiDocumentHost::TextOverflow> overflowingTexts(std::string_view id) override {
        return host.overflowingTexts(id);
    }

private:
    engine::UiDocumentHost& host;
};

} // namespace

struct FrontendUi::Impl {
    LogSink logSink;
    // Filled only by the host overload of `loadDocument`. `port` then points to it; otherwise
    // `port` points to the caller's port.
    std::unique_ptr<DocumentPort> ownedPort;
    DocumentPort* port = nullptr;
    std::string baseFolder;

    std::unique_ptr<DocumentModel> document;
    engine::Localization* localization = nullptr;
    // Together with `localizedOnce`, this lets `relocalize` skip work when the catalogs have not
    // changed since the last pass.
    std::uint64_t localizedRevision = 0;
    bool localizedOnce = false;
    // `std::less<>` makes lookups by `std::string_view` work without building a string.
    std::map<std::string, pugi::xml_node, std::less<>> screens;
    std::map<std::string, std::function<void()>, std::less<>> clickHandlers;
    // Texts given to `setText`, kept so that `relocalize` can write them again.
    std::map<std::string, engine::LocalizedText, std::less<>> texts;
    // The focusable elements of the shown screen that are not hidden, in document order.
    // `focusIndex` points into it, and is 0 when it is empty.
    std::vector<pugi::xml_node> focusList;
    std::string currentScreen;
    std::int32_t focusIndex = 0;
    // Tells "no screen shown yet" apart from showing the empty id, which hides every screen.
    bool screenShown = false;

    // The model changed since it was last handed to the host.
    bool changed = false;
    // Increases with every load and close, so that a click handler which replaces the document ends the
    // dispatch of the event that ran it.
    std::uint64_t generation = 0;

    void log(const std::string& text) const { logSink(text); }

    void publish() {
        if (changed && document && port) {
            // Sends the whole document each time. Without a document or a port, `changed` stays
            // set.
            port->setDocument(document->html(), baseFolder);
            changed = false;
        }
    }

    pugi::xml_node element(std::string_view id) const {
        return document && !id.empty() ? document->byId(id) : pugi::xml_node();
    }

    bool hasHandler(pugi::xml_node node) const {
        const std::string_view id = idOf(node);
        // The handler is keyed by id, so a later element that repeats the id does not count as
        // having it.
        return !id.empty() && clickHandlers.contains(id) && document->byId(id) == node;
    }

    bool inFocusList(pugi::xml_node node) const {
        return std::find(focusList.begin(), focusList.end(), node) != focusList.end();
    }

    // These are elements the kit writes to, reads or keeps references to, which replacing an
    // ancestor's content would destroy.
    bool isManaged(pugi::xml_node node) const {
        const std::string_view id = idOf(node);
        return hasClass(node, kFocusableClass) || hasClass(node, kScreenClass) || !l10nKeyOf(node).empty() ||
               hasHandler(node) || inFocusList(node) || (!id.empty() && texts.contains(id));
    }

    bool holdsManagedContent(pugi::xml_node element) const {
        struct Walker : pugi::xml_tree_walker {
            const Impl* impl = nullptr;
            bool found = false;
            bool for_each(pugi::xml_node& node) override {
                // Returning false ends the walk at the first managed descendant. The element
                // itself is never visited.
                found = node.type() == pugi::node_element && impl->isManaged(node);
                return !found;
            }
        } walker;
        walker.impl = this;
        element.traverse(walker);
        return walker.found;
    }

    // Writing text replaces the whole content, so only leaves of the kit's structure may receive it.
    bool mayReceiveText(pugi::xml_node element) const {
        return !hasClass(element, kScreenClass) && !holdsManagedContent(element);
    }

    void writeText(pugi::xml_node element, const engine::LocalizedText& text) {
        std::string translated;
        if (localization) {
            // Without catalogs, a literal is shown as it is and a key in brackets, so the key
            // "menu.play" shows "[menu.play]".
            translated = localization->translate(text);
        } else if (const auto* literal = std::get_if<engine::LiteralText>(&text.text)) {
            translated = literal->text;
        } else {
            translated = "[" + std::get<engine::CatalogKey>(text.text).key + "]";
        }
        std::string current;
        // When the element already holds exactly this text as plain content, the write and the
        // publish it would cause are skipped.
        if (plainTextOf(element, current) && current == translated && element.first_child())
            return;
        document->setText(element, translated);
        changed = true;
    }

    void applyFocus() {
        for (std::size_t i = 0; i < focusList.size(); ++i)
            changed |= kit::setClass(focusList[i], kFocusClass, static_cast<std::int32_t>(i) == focusIndex);
    }

    void rebuildFocus(pugi::xml_node screen, std::string_view preferredId) {
        // Focus is cleared on the old list first, because those elements may belong to a screen
        // that is no longer shown.
        for (const pugi::xml_node node : focusList)
            changed |= kit::setClass(node, kFocusClass, false);
        focusList.clear();
        if (screen) {
            for (const pugi::xml_node node : elementsWithClass(screen, kFocusableClass)) {
                if (!hasClass(node, kHiddenClass))
                    focusList.push_back(node);
            }
        }
        // Focus falls back to the first entry when `preferredId` is empty or no longer in the
        // list, for example after the focused element became hidden.
        focusIndex = 0;
        if (!preferredId.empty()) {
            for (std::size_t i = 0; i < focusList.size(); ++i) {
                if (idOf(focusList[i]) == preferredId)
                    focusIndex = static_cast<std::int32_t>(i);
            }
        }
        applyFocus();
    }

    std::string focusedId() const {
        if (focusList.empty())
            return {};
        // This is empty when the focused element has no id.
        return std::string(idOf(focusList[static_cast<std::size_t>(focusIndex)]));
    }

    pugi::xml_node shownScreen() const {
        const auto found = screens.find(currentScreen);
        // The lookup gives an empty node when no screen is shown or the empty id was shown.
        return found == screens.end() ? pugi::xml_node() : found->second;
    }

    // Runs the element's handler; false when it has none. The handler is copied first because it may
    // rebind, close or reload.
    bool runHandler(std::string_view id) {
        const auto found = clickHandlers.find(id);
        if (found == clickHandlers.end())
            return false;
        const std::function<void()> callback = found->second;
        callback();
        // Publishes the edits the handler made.
        publish();
        return true;
    }

    void onEvent(std::string_view type, const std::vector<std::string>& idChain) {
        // `generation` changes only in `close` and `load`, so a difference means this document is
        // gone.
        const std::uint64_t dispatched = generation;
        // Every id in the chain that has a handler is handled in chain order, so both an inner and
        // an outer handler can run for one click.
        for (const std::string& id : idChain) {
            if (!clickHandlers.contains(id))
                continue;
            const pugi::xml_node node = element(id);
            const auto position = std::find(focusList.begin(), focusList.end(), node);
            // For any event type, focus follows a handled element that is in the focus list.
            if (node && position != focusList.end()) {
                focusIndex = static_cast<std::int32_t>(position - focusList.begin());
                applyFocus();
            }
            if (type == "click") {
                runHandler(id);
                if (generation != dispatched)
                    return;
            }
        }
        // Sends the focus changes, which is the only edit made when no click ran.
        publish();
    }

    bool refuse(const std::string& text) const {
        // Returns false so callers can write `return refuse(...)`.
        log(text);
        return false;
    }

    void relocalize() {
        if (!document || !localization)
            return;
        if (localizedOnce && localization->revision() == localizedRevision)
            return;
        const std::string remembered = focusedId();
        for (const pugi::xml_node node : translatedElements(*document)) {
            if (mayReceiveText(node))
                writeText(node, engine::makeText(std::string(l10nKeyOf(node))));
        }
        // Runs after the `data-l10n` pass, so a text set through `setText` wins on an element that
        // also has a key.
        for (const auto& [id, text] : texts) {
            const pugi::xml_node node = element(id);
            if (node && mayReceiveText(node))
                writeText(node, text);
        }
        localizedRevision = localization->revision();
        localizedOnce = true;
        if (!remembered.empty()) {
            const pugi::xml_node node = element(remembered);
            const auto position = std::find(focusList.begin(), focusList.end(), node);
            // Restores focus by id only when that element is still in the focus list.
            if (node && position != focusList.end()) {
                focusIndex = static_cast<std::int32_t>(position - focusList.begin());
                applyFocus();
            }
        }
    }

    void close() {
        // Raised first, so an `onEvent` that is running stops after the handler that called this.
        ++generation;
        if (port && document) {
            // The listener captures this `Impl`, so it is cleared before the host drops the
            // document. Both calls are made only when a load succeeded.
            port->setListener({});
            port->clearDocument();
        }
        clickHandlers.clear();
        focusList.clear();
        screens.clear();
        texts.clear();
        localization = nullptr;
        localizedRevision = 0;
        localizedOnce = false;
        screenShown = false;
        currentScreen.clear();
        focusIndex = 0;
        document.reset();
        changed = false;
        port = nullptr;
        // The owned port is reset after `port` is nulled.
        ownedPort.reset();
        baseFolder.clear();
    }

    bool load(DocumentPort& target, const std::filesystem::path& path, engine::Localization* catalogs) {
        const std::string name = path.string();
        auto model = std::make_unique<DocumentModel>();
        std::string error;
        // The model is checked while still local, so a failed load leaves the closed state that
        // `loadDocument` set up.
        if (!model->loadFile(path, error))
            return refuse("Unable to load UI document '" + name + "': " + error);

        std::map<std::string, pugi::xml_node, std::less<>> found;
        for (const pugi::xml_node screen : elementsWithClass(model->top(), kScreenClass)) {
            const std::string id(idOf(screen));
            if (id.empty())
                return refuse("Unable to load UI document '" + name + "': a screen has no id");
            if (!found.emplace(id, screen).second)
                return refuse("Unable to load UI document '" + name + "': two screens have the id '" + id + "'");
        }
        if (found.empty())
            return refuse("Unable to load UI document '" + name + "': it has no screen");

        // The document is installed before the translated elements are checked, and both the
        // document and the screens are cleared again if a check fails.
        document = std::move(model);
        screens = std::move(found);
        for (const pugi::xml_node node : translatedElements(*document)) {
            if (!mayReceiveText(node)) {
                // The message names the element, so it is written before the model that holds it goes.
                const std::string message = "Unable to load UI document '" + name + "': the translated element " +
                                            describe(node) + " " +
                                            (hasClass(node, kScreenClass) ? "is a screen"
                                                                          : "holds a button or another managed element");
                // Clearing these makes every later call report that no document is loaded.
                document.reset();
                screens.clear();
                return refuse(message);
            }
        }

        port = &target;
        baseFolder = path.parent_path().string();
        localization = catalogs;
        // Starts a new dispatch generation for the new document.
        ++generation;
        // Translations are written before the first publish, so the host never shows untranslated
        // keys.
        relocalize();
        // Forces the first publish even when nothing was translated.
        changed = true;
        publish();
        // The listener is set last, once the document is on the host.
        port->setListener([this](std::string_view type, const std::vector<std::string>& idChain) {
            onEvent(type, idChain);
        });
        return true;
    }
};

FrontendUi::FrontendUi(LogSink logSink) : impl(std::make_unique<Impl>()) {
    impl->logSink = logSink ? std::move(logSink) : LogSink([](const std::string& text) {
        // Going through "%s" keeps any '%' in the text from being read as a format.
        engine::log("%s", text.c_str());
    });
}

FrontendUi::~FrontendUi() {
    // Removes the host listener, which captures `impl`, before `Impl` is destroyed.
    impl->close();
}

bool FrontendUi::loadDocument(engine::UiDocumentHost& host, const std::filesystem::path& path,
                              engine::Localization* localization) {
    auto hostPort = std::make_unique<HostPort>(host);
    if (!loadDocument(*hostPort, path, localization))
        return false;
    // Stored only after the inner `loadDocument`, whose `close` resets `ownedPort`. On failure the
    // port is destroyed here, and `port` was never set to it.
    impl->ownedPort = std::move(hostPort);
    return true;
}

bool FrontendUi::loadDocument(DocumentPort& port, const std::filesystem::path& path,
                              engine::Localization* localization) {
    // The previous document is closed even when the new one fails to load.
    impl->close();
    return impl->load(port, path, localization);
}

void FrontendUi::close() {
    impl->close();
}

bool FrontendUi::bindClick(std::string_view id, std::function<void()> callback) {
    std::string quoted;
    quoted.append("'").append(id).append("'");
    if (!impl->document)
        return impl->refuse("Unable to bind a click to " + quoted + ": no UI document is loaded");
    if (id.empty() || !callback)
        return impl->refuse("Unable to bind a click to " + quoted + ": the id or the callback is empty");
    // The element must exist when the handler is bound. Handlers last until `close` and are not
    // checked again.
    if (!impl->element(id))
        return impl->refuse("Unable to bind a click to " + quoted + ": no element has that id");
    if (impl->clickHandlers.contains(id))
        return impl->refuse("Unable to bind a click to " + quoted + ": the element already has one");
    // Keyed by id, so the handler also fires for clicks on a later element that shares the id.
    impl->clickHandlers.emplace(std::string(id), std::move(callback));
    return true;
}

bool FrontendUi::activate(std::string_view id) {
    // Runs the handler whether or not the element is focused or visible.
    return impl->document && impl->runHandler(id);
}

void FrontendUi::activateFocused() {
    const std::string id = impl->focusedId();
    // `hasHandler` also requires that the focused node is the element `byId` returns.
    if (!id.empty() && impl->hasHandler(impl->focusList[static_cast<std::size_t>(impl->focusIndex)]))
        impl->runHandler(id);
}

void FrontendUi::moveFocus(std::int32_t delta) {
    const auto n = static_cast<std::int64_t>(impl->focusList.size());
    if (n == 0)
        return;
    // Wraps around both ways in 64 bits, so `delta` cannot overflow. With 3 entries at index 0, a
    // delta of -1 gives (3 + -1) % 3 = 2; at index 1, a delta of 5 gives 6 % 3 = 0.
    impl->focusIndex = static_cast<std::int32_t>((n + (std::int64_t{delta} + impl->focusIndex) % n) % n);
    impl->applyFocus();
    impl->publish();
}

std::string FrontendUi::focusedId() const {
    return impl->focusedId();
}

bool FrontendUi::hasScreen(std::string_view id) const {
    return impl->screens.contains(id);
}

bool FrontendUi::setVisibleScreen(std::string_view id) {
    if (!impl->document)
        return impl->refuse("Unable to show screen '" + std::string(id) + "': no UI document is loaded");
    // Repeating the shown screen does nothing. The first call always goes on, even for the empty
    // id.
    if (impl->screenShown && impl->currentScreen == id)
        return true;
    // The empty id is allowed: no screen gets "visible", and the focus list becomes empty.
    if (!id.empty() && !impl->screens.contains(id))
        return impl->refuse("Unable to show screen '" + std::string(id) + "': the UI document has no such screen");
    impl->screenShown = true;
    impl->currentScreen = std::string(id);
    for (const auto& [screenId, screen] : impl->screens)
        impl->changed |= kit::setClass(screen, kVisibleClass, screenId == id);
    impl->rebuildFocus(impl->shownScreen(), {});
    impl->publish();
    return true;
}

bool FrontendUi::setClass(std::string_view id, std::string_view name, bool on) {
    const std::string what = "Unable to set class '" + std::string(name) + "' on '" + std::string(id) + "': ";
    if (!impl->document)
        return impl->refuse(what + "no UI document is loaded");
    const pugi::xml_node node = impl->element(id);
    if (!node)
        return impl->refuse(what + "no element has that id");
    if (name.empty() || name.find_first_of(" \t\n\r\f") != std::string_view::npos)
        return impl->refuse(what + "a class name is one non-empty word");
    if (isReservedClass(name))
        return impl->refuse(what + "the UI kit manages that class itself");
    // A request that is already satisfied succeeds without marking the model changed.
    if (hasClass(node, name) == on)
        return true;
    const std::string remembered = impl->focusedId();
    // The `kit::` qualifier picks the free function over this member.
    kit::setClass(node, name, on);
    impl->changed = true;
    const pugi::xml_node screen = impl->shownScreen();
    // Only "hidden" changes which elements can take focus. Focus stays on the same id when that
    // element is still listed.
    if (name == kHiddenClass && screen && contains(screen, node))
        impl->rebuildFocus(screen, remembered);
    impl->publish();
    return true;
}

bool FrontendUi::setText(std::string_view id, const engine::LocalizedText& text) {
    const std::string what = "Unable to set the text of '" + std::string(id) + "': ";
    const pugi::xml_node node = impl->element(id);
    if (!node)
        return impl->refuse(what + (impl->document ? "no element has that id" : "no UI document is loaded"));
    if (!impl->mayReceiveText(node))
        return impl->refuse(what + "it is a screen or holds elements the UI kit manages");
    // Stored before writing, so a later `relocalize` writes the text again, with a catalog key
    // translated anew.
    impl->texts.insert_or_assign(std::string(id), text);
    impl->writeText(node, text);
    impl->publish();
    return true;
}

void FrontendUi::relocalize() {
    impl->relocalize();
    impl->publish();
}

bool FrontendUi::textEquals(std::string_view id, std::string_view text) const {
    const pugi::xml_node node = impl->element(id);
    std::string content;
    // False when the element is missing or holds a child element.
    return node && plainTextOf(node, content) && content == text;
}

const DocumentModel* FrontendUi::document() const {
    return impl->document.get();
}

bool FrontendUi::elementVisible(std::string_view id) {
    impl->publish();
    // `port` is set whenever `document` is, because both are assigned in a successful `load` and
    // cleared in `close`.
    return impl->document && impl->port->elementVisible(id);
}

std::optional<engine::Rect> FrontendUi::elementRect(std::string_view id) {
    impl->publish();
    return impl->document ? impl->port->elementRect(id) : std::nullopt;
}

std::optional<engine::UiDocumentHost::ImageInfo> FrontendUi::firstImage(std::string_view id) {
    impl->publish();
    return impl->document ? impl->port->firstImage(id) : std::nullopt;
}

std::vector<engine::UiDocumentHost::TextOverflow> FrontendUi::overflowingTexts(std::string_view id) {
    impl->publish();
    return impl->document ? impl->port->overflowingTexts(id) : std::vector<engine::UiDocumentHost::TextOverflow>{};
}

std::string FrontendUi::firstIdWithClass(std::string_view name) const {
    if (!impl->document)
        return {};
    // The search starts below the document node, so it covers the whole tree in document order.
    // The result is empty when the first match has no id.
    const std::vector<pugi::xml_node> found = elementsWithClass(impl->document->top(), name);
    return found.empty() ? std::string() : std::string(idOf(found.front()));
}

} // namespace kit
