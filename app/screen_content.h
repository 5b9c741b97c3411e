#pragma once

#include <cstdint>
#include <string>

#include "app/battle_stage.h"
#include "app/settings_store.h"
#include "battle/sim/map_layouts.h"
#include "engine/localization_text.h"

namespace engine {
class Localization;
}

namespace brimvale {

class MenuUi;

// The maps and biomes are those of the battlefield layouts: map m is variant m div 4 of biome m mod 4.
// The catalog key of a map's name, "location." + biome name + "." + variant: map 6 is location.wasteland.1.
std::string locationKey(std::int32_t map);
// "map-card-" + map and "map-biome-" + biome.
std::string mapCardId(std::int32_t map);
std::string biomeTabId(std::int32_t biome);

// A volume as its settings text: "value.percent" with the value, or "common.off" for 0.
engine::LocalizedText volumeText(std::int32_t volume);
// The battle clock in whole seconds as minutes (at least two digits) and seconds: 425 s read 07:05,
// 7500 s read 125:00; a clock that is not positive reads 00:00.
std::string battleTimeText(double seconds);
// "result.stats" with the time, kills and level of the battle.
engine::LocalizedText statisticsText(const BattleStatistics& statistics);
// The title of the result prompt for an outcome (1 victory, else defeat).
engine::LocalizedText resultPromptTitle(std::int32_t outcome);
// The question of the pause confirmation: a restart, or leaving for the main menu.
engine::LocalizedText pauseConfirmTitle(bool restart);

// The seven value texts of the settings screen.
void refreshSettingsTexts(MenuUi& ui, const SettingsSnapshot& settings, bool pixelArt);
// The battle's arrival banner: the name of the map it is fought on, in the current language.
void showArrivalNotice(BattleStage& battle, const engine::Localization& localization, std::int32_t map);
// Everything that depends on the settings or the language: the value texts, the battle's pixel-art mode and
// language, its arrival notice and the document's static texts.
void refreshFrontendTexts(MenuUi& ui, BattleStage& battle, const engine::Localization& localization,
                          const SettingsSnapshot& settings, bool pixelArt);
// Shows the map cards of one biome and selects its tab. A card or tab that had the focus hands it to the
// card of the same variant in the shown biome, or to the shown biome's tab, while `mapSelectShown`. False
// when a card or tab is missing.
bool refreshMapSelection(MenuUi& ui, std::int32_t biomeShown, bool mapSelectShown);
// The touch layout of the whole document, on while touch input has been seen.
void setTouchInterface(MenuUi& ui, bool on);

}  // namespace brimvale
