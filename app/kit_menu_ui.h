#pragma once

#include "app/menu_ui.h"

namespace kit {
class FrontendUi;
}

namespace brimvale {

// The menu UI of the game: the kit's frontend over the loaded document, one call for one.
class KitMenuUi : public MenuUi {
public:
    explicit KitMenuUi(kit::FrontendUi& frontend) : frontend(frontend) {}

    bool bindClick(std::string_view id, std::function<void()> callback) override;
    void activateFocused() override;
    void moveFocus(std::int32_t delta) override;
    std::string focusedId() const override;
    bool hasScreen(std::string_view id) const override;
    bool setVisibleScreen(std::string_view id) override;
    bool setClass(std::string_view id, std::string_view name, bool on) override;
    bool setText(std::string_view id, const engine::LocalizedText& text) override;
    void relocalize() override;

private:
    kit::FrontendUi& frontend;
};

}  // namespace brimvale
