#include "app/frontend_document.h"

#include <string>
#include <string_view>

#include "app/screen.h"
#include "battle/view/battle_assets.h"
#include "engine/platform.h"
#include "engine/ui/ui_runtime.h"
#include "kit/frontend_ui.h"

namespace brimvale {

namespace {

constexpr std::string_view kDocument = "ui/game.rml";
// The regular face is the fallback for every family the document names; bold text has its own face.
constexpr std::string_view kFallbackFont = "fonts/nunito/Nunito-Regular.ttf";
constexpr std::string_view kUiFonts[] = {"fonts/nunito/Nunito-Bold.ttf", "fonts/russo-one/RussoOne-Regular.ttf"};

}  // namespace

bool loadFrontendDocument(engine::Platform& platform, kit::FrontendUi& frontend, engine::Localization* localization) {
    engine::UiRuntime& ui = platform.uiRuntime();
    if (!ui.loadFontFace(platform.assetPath(kFallbackFont), true)) {
        return false;
    }
    for (const std::string_view font : kUiFonts) {
        if (!ui.loadFontFace(platform.assetPath(font), false)) {
            return false;
        }
    }
    // Without them only the Chinese, Japanese and Korean letters are lost (and reported), not the menus.
    for (const EastAsianFace& face : kEastAsianFaces) {
        ui.loadFallbackFace(platform.assetPath(face.regular), platform.assetPath(face.bold));
    }
    if (!frontend.loadDocument(ui.context(), platform.assetPath(kDocument), localization)) {
        return false;
    }
    for (const Screen screen : kMenuScreens) {
        const std::string_view id = screenElementId(screen);
        if (!frontend.hasScreen(id)) {
            platform.log("The UI document '" + std::string(kDocument) + "' has no screen '" + std::string(id) + "'");
            return false;
        }
    }
    return true;
}

}  // namespace brimvale
