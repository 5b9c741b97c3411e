/*
 * Adapts the kit's frontend to the MenuUi interface by passing every call through unchanged, so
 * each result, refusal and focus rule is the kit's own. Only a reference is held, so the frontend
 * must outlive this adapter.
 */
#include "app/kit_menu_ui.h"

#include <utility>

#include "kit/frontend_ui.h"

namespace brimvale {

bool KitMenuUi::bindClick(std::string_view id, std::function<void()> callback) {
    return frontend.bindClick(id, std::move(callback));
}

void KitMenuUi::activateFocused() { frontend.activateFocused(); }

void KitMenuUi::moveFocus(std::int32_t delta) { frontend.moveFocus(delta); }

std::string KitMenuUi::focusedId() const { return frontend.focusedId(); }

bool KitMenuUi::hasScreen(std::string_view id) const { return frontend.hasScreen(id); }

bool KitMenuUi::setVisibleScreen(std::string_view id) { return frontend.setVisibleScreen(id); }

bool KitMenuUi::setClass(std::string_view id, std::string_view name, bool on) {
    return frontend.setClass(id, name, on);
}

bool KitMenuUi::setText(std::string_view id, const engine::LocalizedText& text) {
    return frontend.setText(id, text);
}

void KitMenuUi::relocalize() { frontend.relocalize(); }

}  // namespace brimvale
