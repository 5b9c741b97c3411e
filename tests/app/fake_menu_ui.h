/*
 * Builds the menu document the game expects and acts out the kit's rules on it, so menu code can
 * be driven and inspected without a real UI. A screen is an element whose screen field is its own
 * id. Focus is a list of the shown screen's focusable, unhidden elements, rebuilt only when the
 * shown screen changes or when "hidden" changes inside it, and it tries to keep the element that
 * had focus. Clicks, activation and focus moves all go through the same handler map that bindClick
 * fills, and setText stores texts that the readers at the bottom decode.
 */
#pragma once

#include "app/menu_ui.h"
#include "engine/localization_text.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The menu document as the UI kit presents it, for tests: the screens and elements of the game's document in
// document order, with the kit's focus rules (the shown screen's focusable elements that are not hidden;
// showing the shown screen again keeps the focus; hiding or revealing an element keeps the focused one),
// its click bindings and its texts.
class FakeMenuUi : public brimvale::MenuUi {
public:
    // One element of the document. Of its classes, only "hidden" changes focus.
    struct Element {
        std::string id;
        std::string screen;  // the screen element it lies in; the screen's own id for a screen
        bool focusable = false;
        std::set<std::string> classes;
    };

    // Document order is the root, then each screen followed by its focusable items and then its
    // other elements, and focus order follows it. The records rows loop biome outside and variant
    // inside with id biome + 4·variant. They therefore run 0, 4, 8, 12, 16, 1, 5, …; biome 1,
    // variant 2 gives records-map-9.
    FakeMenuUi() {
        root("ui-root");
        screen("main-menu", {"play", "open-settings", "exit"});
        std::vector<std::string> mapItems;
        for (int biome = 0; biome < 4; ++biome) {
            mapItems.push_back("map-biome-" + std::to_string(biome));
        }
        for (int card = 0; card < 20; ++card) {
            mapItems.push_back("map-card-" + std::to_string(card));
        }
        mapItems.push_back("map-random");
        mapItems.push_back("map-daily");
        mapItems.push_back("map-records");
        mapItems.push_back("map-back");
        std::vector<std::string> mapTexts = {"map-daily-info"};
        for (int card = 0; card < 20; ++card) {
            mapTexts.push_back("map-best-" + std::to_string(card));
        }
        screen("map-select", mapItems, mapTexts);
        std::vector<std::string> recordRows;
        std::vector<std::string> recordTexts = {"records-daily", "records-details"};
        for (int biome = 0; biome < 4; ++biome) {
            for (int variant = 0; variant < 5; ++variant) {
                recordRows.push_back("records-map-" + std::to_string(biome + 4 * variant));
                recordTexts.push_back("records-best-" + std::to_string(biome + 4 * variant));
            }
        }
        recordRows.push_back("records-watch");
        recordRows.push_back("records-back");
        screen("records", recordRows, recordTexts);
        screen("loading-battle", {"loading-back", "loading-retry"});
        // The rows take focus; the less/more buttons and the value texts do not.
        screen("settings", {"language-row", "master-row", "music-row", "sfx-row", "fullscreen-row", "vsync-row",
                            "pixel-art-row", "settings-back"},
               {"master-less", "master-more", "music-less", "music-more", "sfx-less", "sfx-more", "language-value",
                "master-value", "music-value", "sfx-value", "fullscreen-value", "vsync-value", "pixel-art-value"});
        screen("pause", {"resume", "pause-settings", "restart", "main-menu-action"});
        screen("pause-confirm", {"pause-confirm-accept", "pause-confirm-cancel"}, {"pause-confirm-title"});
        screen("result-prompt", {"result-ok"}, {"result-prompt-title"});
        screen("victory", {"victory-restart", "victory-watch-replay", "victory-main-menu"},
               {"victory-stats", "victory-record"});
        screen("defeat", {"defeat-restart", "defeat-watch-replay", "defeat-main-menu"}, {"defeat-stats", "defeat-record"});
    }

    // ---- MenuUi ----
    bool bindClick(std::string_view id, std::function<void()> callback) override {
        // An unknown id, an empty callback or a second binding for the same id is refused, so the
        // first binding wins.
        if (find(id) == nullptr || !callback || handlers.contains(std::string(id))) {
            return false;
        }
        handlers.emplace(std::string(id), std::move(callback));
        // bindOrder records only successful bindings, in the order they were made.
        bindOrder.emplace_back(id);
        return true;
    }
    void activateFocused() override {
        // With nothing focusable, activation does nothing.
        if (!focusList.empty()) {
            run(focusList[focusIndex]);
        }
    }
    void moveFocus(std::int32_t delta) override {
        const auto n = static_cast<std::int32_t>(focusList.size());
        if (n == 0) {
            return;
        }
        // C++ % keeps the sign of the dividend, so n is added and % applied again to wrap both
        // ways. With n = 4, index 0 and delta -1, the result is (4 + (-1 % 4)) % 4 = 3.
        focusIndex = (n + (delta + focusIndex) % n) % n;
    }
    std::string focusedId() const override { return focusList.empty() ? std::string() : focusList[focusIndex]; }
    bool hasScreen(std::string_view id) const override {
        const Element* element = find(id);
        // A screen in removedScreens keeps its elements but no longer counts as a screen.
        return element != nullptr && element->screen == id && !removedScreens.contains(std::string(id));
    }
    bool setVisibleScreen(std::string_view id) override {
        // Every call is counted, including the no-op repeat below.
        ++screenSwitches;
        // Showing the shown screen again returns before the focus rebuild, so the focus stays
        // where it was.
        if (screenShown && shown == id) {
            return true;
        }
        // An empty id hides every screen: shown becomes empty and the focus list ends up empty.
        if (!id.empty() && !hasScreen(id)) {
            return false;
        }
        screenShown = true;
        shown = std::string(id);
        rebuildFocus("");
        return true;
    }
    bool setClass(std::string_view id, std::string_view name, bool on) override {
        Element* element = find(id);
        // Class names the kit itself manages cannot be set.
        if (element == nullptr || name.empty() || name == "screen" || name == "visible" || name == "focusable" ||
            name == "keyboard-focus") {
            return false;
        }
        // An unchanged class returns true without touching the focus.
        if (element->classes.contains(std::string(name)) == on) {
            return true;
        }
        // The focus is taken before the change so the rebuild can keep it. If the focused element
        // itself was just hidden, it is no longer in the list and focus falls to the first entry.
        const std::string remembered = focusedId();
        if (on) {
            element->classes.insert(std::string(name));
        } else {
            element->classes.erase(std::string(name));
        }
        // Only "hidden" on an element of the shown screen affects focus; other classes and other
        // screens leave it alone.
        if (name == "hidden" && !shown.empty() && element->screen == shown) {
            rebuildFocus(remembered);
        }
        return true;
    }
    bool setText(std::string_view id, const engine::LocalizedText& text) override {
        const Element* element = find(id);
        // Texts go only on elements that are neither focusable nor screens.
        if (element == nullptr || element->focusable || element->screen == id) {
            return false;
        }
        texts[std::string(id)] = text;
        return true;
    }
    void relocalize() override { ++relocalizations; }

    // ---- What a test does and reads ----
    // A click as the kit delivers it: the element under the pointer takes the focus when it is focusable,
    // then its callback runs.
    bool click(std::string_view id) {
        // Clicking a non-focusable element leaves the focus where it is but still runs its
        // handler. The result tells whether a handler was bound.
        const auto at = std::find(focusList.begin(), focusList.end(), id);
        if (at != focusList.end()) {
            focusIndex = static_cast<std::int32_t>(at - focusList.begin());
        }
        return run(std::string(id));
    }
    // The focus put on an element of the shown screen, as pointing at it does.
    void focus(std::string_view id) {
        // An element not in the focus list is ignored.
        const auto at = std::find(focusList.begin(), focusList.end(), id);
        if (at != focusList.end()) {
            focusIndex = static_cast<std::int32_t>(at - focusList.begin());
        }
    }
    bool hasClass(std::string_view id, std::string_view name) const {
        const Element* element = find(id);
        return element != nullptr && element->classes.contains(std::string(name));
    }
    // Gives the catalog key, or an empty string when the id has no text or holds a literal.
    std::string textKey(std::string_view id) const {
        const auto text = texts.find(std::string(id));
        if (text == texts.end()) {
            return {};
        }
        const auto* key = std::get_if<engine::CatalogKey>(&text->second.text);
        return key != nullptr ? key->key : std::string();
    }
    // Gives the literal text, or an empty string when the id has no text or holds a catalog key.
    std::string literal(std::string_view id) const {
        const auto text = texts.find(std::string(id));
        if (text == texts.end()) {
            return {};
        }
        const auto* literal = std::get_if<engine::LiteralText>(&text->second.text);
        return literal != nullptr ? literal->text : std::string();
    }
    const engine::TextArguments* textArguments(std::string_view id) const {
        const auto text = texts.find(std::string(id));
        // The pointer refers into texts, so a later setText on the same id changes what it shows.
        return text == texts.end() ? nullptr : &text->second.arguments;
    }
    void removeElement(std::string_view id) {
        // The element is gone from find, so binding, text and class calls on it then fail. The
        // focus list is not rebuilt until the next rebuild.
        elements.erase(std::remove_if(elements.begin(), elements.end(), [id](const Element& e) { return e.id == id; }),
                       elements.end());
    }
    // A removed screen that is already shown stays shown, because setVisibleScreen returns early
    // for it.
    void removeScreen(std::string_view id) { removedScreens.insert(std::string(id)); }

    std::vector<Element> elements;
    std::map<std::string, std::function<void()>> handlers;
    std::vector<std::string> bindOrder;
    std::map<std::string, engine::LocalizedText> texts;
    std::set<std::string> removedScreens;
    std::string shown;
    // Tells "nothing shown yet" from "the empty screen shown", since shown is empty in both cases.
    bool screenShown = false;
    std::vector<std::string> focusList;
    std::int32_t focusIndex = 0;
    int relocalizations = 0;
    int screenSwitches = 0;

private:
    // The root has an empty screen field, so hasScreen never accepts it.
    void root(const std::string& id) { elements.push_back(Element{id, "", false, {}}); }
    void screen(const std::string& id, const std::vector<std::string>& focusable,
                const std::vector<std::string>& others = {}) {
        elements.push_back(Element{id, id, false, {}});
        for (const std::string& item : focusable) {
            elements.push_back(Element{item, id, true, {}});
        }
        for (const std::string& item : others) {
            elements.push_back(Element{item, id, false, {}});
        }
    }
    // Linear search that returns the first element with the id.
    Element* find(std::string_view id) {
        for (Element& element : elements) {
            if (element.id == id) {
                return &element;
            }
        }
        return nullptr;
    }
    // The const overload reuses the non-const search, which changes nothing.
    const Element* find(std::string_view id) const { return const_cast<FakeMenuUi*>(this)->find(id); }
    // Returns false when no handler is bound to the id.
    bool run(const std::string& id) {
        const auto handler = handlers.find(id);
        if (handler == handlers.end()) {
            return false;
        }
        handler->second();
        return true;
    }
    // If the preferred id is not in the new list, focus starts at its first entry.
    void rebuildFocus(const std::string& preferred) {
        focusList.clear();
        focusIndex = 0;
        for (const Element& element : elements) {
            if (!shown.empty() && element.screen == shown && element.focusable && !element.classes.contains("hidden")) {
                if (element.id == preferred) {
                    focusIndex = static_cast<std::int32_t>(focusList.size());
                }
                focusList.push_back(element.id);
            }
        }
    }
};
