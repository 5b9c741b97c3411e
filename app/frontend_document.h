#pragma once

namespace engine {
class Localization;
class Platform;
}

namespace kit {
class FrontendUi;
}

namespace brimvale {

// The menu document "ui/game.rml" of the asset folder, with its UI fonts, loaded into the platform's UI
// runtime, and checked for the element of every screen the flow can show, in the screen table's order.
// False after one log line naming what failed.
bool loadFrontendDocument(engine::Platform& platform, kit::FrontendUi& frontend, engine::Localization* localization);

}  // namespace brimvale
