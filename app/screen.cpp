/*
 * Maps each screen to the id of its element in the menu document. The id is empty for Playing,
 * Aftermath and any value outside the enum, since they have no element.
 */
#include "app/screen.h"

namespace brimvale {

std::string_view screenElementId(Screen screen) {
    switch (screen) {
    case Screen::MainMenu: return "main-menu";
    case Screen::MapSelect: return "map-select";
    case Screen::LoadingBattle: return "loading-battle";
    case Screen::Settings: return "settings";
    case Screen::Pause: return "pause";
    case Screen::PauseConfirm: return "pause-confirm";
    case Screen::ResultPrompt: return "result-prompt";
    case Screen::Victory: return "victory";
    case Screen::Defeat: return "defeat";
    case Screen::Records: return "records";
    case Screen::Playing:
    case Screen::Aftermath: break;
    }
    return {};
}

}  // namespace brimvale
