/*
 * Builds the localized texts and class changes that the menu screens show from settings, battle
 * statistics and the map choice, always through MenuUi. refreshFrontendTexts is the call after a
 * settings or language change: it sets the settings rows first, then the battle stage's mode,
 * language and arrival notice, and ends with the UI's own retranslation.
 */
#include "app/screen_content.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/menu_ui.h"
#include "engine/localization.h"

namespace brimvale {

namespace {

// A focus search walks forward at most this far: every focusable element of the map screen.
constexpr int kMapFocusMoves = 13;

engine::LocalizedText onOffText(bool on) {
    return engine::makeText(on ? "common.on" : "common.off");
}

// English and Russian keep their catalog entries; the other languages are shown by their own names in
// every language, so a player who cannot read the current one still finds his.
engine::LocalizedText languageText(std::int32_t language) {
    // Preference values sit one above the engine's Language values, so preference n names language
    // n - 1; any other value outside the range falls back to the system-language entry.
    switch (language) {
    case engine::kPreferEnglish: return engine::makeText("language.english");
    case engine::kPreferRussian: return engine::makeText("language.russian");
    default: break;
    }
    if (language > 0 && language < engine::kLanguagePreferenceCount)
        return engine::literalText(engine::languageInfo(static_cast<engine::Language>(language - 1)).nativeName);
    return engine::makeText("language.system");
}

}  // namespace

std::string locationKey(std::int32_t map) {
    // The biome is map % kBiomeCount and the position within it is map / kBiomeCount, the same
    // layout the map selection cards follow.
    return std::string("location.") + biomeName(map % kBiomeCount) + "." + std::to_string(map / kBiomeCount);
}

std::string mapCardId(std::int32_t map) {
    return "map-card-" + std::to_string(map);
}

std::string biomeTabId(std::int32_t biome) {
    return "map-biome-" + std::to_string(biome);
}

engine::LocalizedText volumeText(std::int32_t volume) {
    if (volume == 0) {
        return engine::makeText("common.off");
    }
    return engine::makeText("value.percent", {{"value", std::int64_t{volume}}});
}

std::string battleTimeText(double seconds) {
    // Beyond any real battle, but a clock that ran that long still reads as a number.
    const double whole = seconds > 0.0 ? std::min(std::trunc(seconds), 1e15) : 0.0;
    // The cap keeps the conversion within long long range; NaN and negative inputs have already
    // become 0.
    const auto total = static_cast<long long>(whole);
    char text[32];
    // Minutes are not wrapped into hours: 125.7 seconds reads "02:05" and 3725 seconds reads
    // "62:05".
    std::snprintf(text, sizeof text, "%02lld:%02lld", total / 60, total % 60);
    return text;
}

engine::LocalizedText statisticsText(const BattleStatistics& statistics) {
    return engine::makeText("result.stats", {{"time", battleTimeText(statistics.elapsedTime)},
                                             {"kills", std::int64_t{statistics.kills}},
                                             {"level", std::int64_t{statistics.heroLevel}}});
}

engine::LocalizedText resultPromptTitle(std::int32_t outcome) {
    return engine::makeText(outcome == 1 ? "result.won" : "result.lost");
}

engine::LocalizedText pauseConfirmTitle(bool restart) {
    return engine::makeText(restart ? "confirm.restart" : "confirm.main_menu");
}

void refreshSettingsTexts(MenuUi& ui, const SettingsSnapshot& settings, bool pixelArt) {
    ui.setText("language-value", languageText(settings.language));
    ui.setText("master-value", volumeText(settings.masterVolume));
    ui.setText("music-value", volumeText(settings.musicVolume));
    ui.setText("sfx-value", volumeText(settings.sfxVolume));
    ui.setText("fullscreen-value", onOffText(settings.fullscreen));
    ui.setText("vsync-value", onOffText(settings.vsync));
    ui.setText("pixel-art-value", onOffText(pixelArt));
}

void showArrivalNotice(BattleStage& battle, const engine::Localization& localization, std::int32_t map) {
    // An out-of-range map leaves the battle's current notice as it was. The texts are turned into
    // plain strings here, so the call must be repeated after a language change.
    if (map < 0 || map >= kMapCount) {
        return;
    }
    battle.setArrivalNotice(localization.translate(engine::makeText(locationKey(map))),
                            localization.translate(engine::makeText("location.arrival")));
}

void refreshFrontendTexts(MenuUi& ui, BattleStage& battle, const engine::Localization& localization,
                          const SettingsSnapshot& settings, bool pixelArt) {
    refreshSettingsTexts(ui, settings, pixelArt);
    battle.setPixelArtMode(pixelArt);
    battle.setLanguage(localization.language());
    // The notice is rebuilt here so its strings follow the current language.
    showArrivalNotice(battle, localization, battle.currentMapChoice());
    ui.relocalize();
}

bool refreshMapSelection(MenuUi& ui, std::int32_t biomeShown, bool mapSelectShown) {
    // The focus is read before any class changes so it can be carried to the matching element of
    // the newly shown biome.
    const std::string focused = ui.focusedId();
    // Focus on anything else of the screen stays where it is.
    std::string target = focused;
    for (std::int32_t card = 0; card < kMapCount; ++card) {
        const std::string id = mapCardId(card);
        if (focused == id) {
            // card / kBiomeCount is the card's row, so the focus moves to the same row in the
            // shown biome.
            target = mapCardId(biomeShown + kBiomeCount * (card / kBiomeCount));
        }
        // The first element that refuses a class ends the refresh with false, and the elements
        // after it stay unchanged.
        if (!ui.setClass(id, "hidden", card % kBiomeCount != biomeShown)) {
            return false;
        }
    }
    for (std::int32_t biome = 0; biome < kBiomeCount; ++biome) {
        const std::string id = biomeTabId(biome);
        if (focused == id) {
            target = biomeTabId(biomeShown);
        }
        if (!ui.setClass(id, "selected", biome == biomeShown)) {
            return false;
        }
    }
    // MenuUi has no direct focus setter, so the focus is stepped forward until it reaches the
    // target. The walk stops after kMapFocusMoves steps, and an unreachable target leaves the
    // focus wherever the walk ended.
    if (mapSelectShown && focused.rfind("map-", 0) == 0) {
        for (int move = 0; move < kMapFocusMoves && ui.focusedId() != target; ++move) {
            ui.moveFocus(+1);
        }
    }
    return true;
}

void setTouchInterface(MenuUi& ui, bool on) {
    ui.setClass("ui-root", "touch-ui", on);
}

}  // namespace brimvale
