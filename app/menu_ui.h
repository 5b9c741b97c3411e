#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/localization_text.h"

namespace brimvale {

// The operations of the menu UI kit that the screen flow and the screen content use, with the kit's own
// names and meanings: screens switched by id, a focus moved by the navigation pulses, click handlers bound
// by element id, classes and localized texts. The game hands over the kit; tests hand over a fake.
class MenuUi {
public:
    virtual ~MenuUi() = default;

    // Refused for an unknown id, an empty callback and an element that already has one.
    virtual bool bindClick(std::string_view id, std::function<void()> callback) = 0;
    // Runs the focused element's callback as a click would.
    virtual void activateFocused() = 0;
    // +1 forward, -1 backward, wrapping around the shown screen's focusable elements.
    virtual void moveFocus(std::int32_t delta) = 0;
    // Empty when nothing is focusable.
    virtual std::string focusedId() const = 0;
    virtual bool hasScreen(std::string_view id) const = 0;
    // An empty id hides every screen.
    virtual bool setVisibleScreen(std::string_view id) = 0;
    virtual bool setClass(std::string_view id, std::string_view name, bool on) = 0;
    virtual bool setText(std::string_view id, const engine::LocalizedText& text) = 0;
    // Translates the static and dynamic texts again after a language change.
    virtual void relocalize() = 0;
};

}  // namespace brimvale
