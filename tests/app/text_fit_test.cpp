// Every text of every menu screen, in every language, fits the box it is laid out in on the 960 x 540
// screen: settings values (every language's own name), map cards, records with long figures, results with
// long figures, prompts. The HUD's texts are checked in the view tests.

#include "app/kit_menu_ui.h"
#include "app/records_content.h"
#include "app/screen_content.h"
#include "battle/view/battle_assets.h"
#include "engine/localization.h"
#include "kit/frontend_ui.h"
#include "tests/kit/runtime_harness.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace brimvale {
namespace {

// Formats a rectangle as "(x, y, w x h)" for failure messages.
std::string describe(const engine::Rect& r) {
    std::ostringstream text;
    text << "(" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << ")";
    return text.str();
}

// A records table with the longest figures a player can reach on every map.
RecordsTable longRecords() {
    RecordsTable table;
    for (MapRecords& map : table.maps) {
        // Five-digit counts and four-digit times give the widest figures each record cell can
        // show.
        map.battles = 99999;
        map.victories = 88888;
        map.longestSurvival = Record{7199.0, "a"};
        map.fastestVictory = Record{6543.0, "b"};
        map.mostKills = Record{99999.0, "c"};
    }
    table.daily.daysPlayed = 9999;
    table.daily.streak = 999;
    RecordedBattle best;
    // The daily best sits on map 13, one of the maps the records screen checks below.
    best.map = 13;
    best.outcome = 1;
    best.elapsed = 6543.0;
    best.kills = 99999;
    best.level = 99;
    table.daily.todaysBest = best;
    return table;
}

// Parameterized by language code; every menu screen is checked once per language.
class TextFit : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness.ok);
        // Every East Asian face is loaded as a fallback whatever the language; preferFallbackFace
        // then picks the one for this language.
        for (const EastAsianFace& face : kEastAsianFaces) {
            ASSERT_TRUE(harness.runtime.loadFallbackFace(gameAssetPath(face.regular).string(),
                                                         gameAssetPath(face.bold).string()));
        }
        const auto language = engine::languageOfCode(GetParam());
        ASSERT_TRUE(language);
        // The faces and the localization are prepared before the document, which is given a
        // pointer to this localization.
        ASSERT_TRUE(localization.load(gameAssetPath("localization"), engine::preferenceFor(*language)));
        harness.runtime.preferFallbackFace(eastAsianFaceIndex(*language));
        ASSERT_TRUE(ui.loadDocument(harness.runtime.context(), gameAssetPath("ui/game.rml"), &localization));
    }
    void TearDown() override { ui.close(); }

    // Every shown text of the screen inside its box.
    void expectFits(const std::string& screen, const std::string& variant) {
        // Each text whose box leaves its container becomes a separate non-fatal failure naming the
        // language, screen, variant and both rectangles, so one run reports every overflow of a
        // screen.
        for (const auto& overflow : ui.overflowingTexts(screen)) {
            ADD_FAILURE() << GetParam() << " " << screen << variant << ": \"" << overflow.text << "\" "
                          << describe(overflow.box) << " leaves " << describe(overflow.container);
        }
    }

    RuntimeHarness harness{960, 540};
    std::vector<std::string> warnings;
    // Localization warnings are collected here, and the test fails at its end if there are any.
    engine::Localization localization{{}, [this](const std::string& text) { warnings.push_back(text); }};
    kit::FrontendUi ui;
    // Members are initialized in declaration order, so ui already exists when menu takes a
    // reference to it.
    KitMenuUi menu{ui};
};

TEST_P(TextFit, EveryMenuScreenOnDesktopAndTouch) {
    const RecordsTable records = longRecords();
    // Every screen is laid out twice, once with the touch-ui class on ui-root.
    for (const bool touch : {false, true}) {
        ASSERT_TRUE(ui.setClass("ui-root", "touch-ui", touch));
        const std::string variant = touch ? " (touch)" : "";
        for (const char* screen : {"main-menu", "pause", "loading-battle"}) {
            ASSERT_TRUE(ui.setVisibleScreen(screen));
            expectFits(screen, variant);
        }
        ASSERT_TRUE(ui.setVisibleScreen("map-select"));
        refreshMapBests(menu, records);
        // The daily battle on each battlefield, on the widest day of the year, with its best.
        for (std::int32_t map = 0; map < 20; ++map) {
            RecordsTable daily = records;
            daily.daily.todaysBest->map = map;
            refreshDailyItem(menu, CalendarDate{2026, 12, 28}, DailyBattle{7, map}, daily.daily);
            expectFits("map-select", variant + " daily map " + std::to_string(map));
            const auto button = ui.elementRect("map-daily");
            const auto tab = ui.elementRect("map-biome-0");
            ASSERT_TRUE(button && tab);
            // The bottom edge of the daily button, y plus h, must not pass the top of the first
            // biome tab.
            EXPECT_LE(button->y + button->h, tab->y) << GetParam() << " daily map " << map << ": the grown daily button "
                                                   << "reaches the biome tabs";
        }
        // Each of the four biome tabs of the map selection is shown and checked.
        for (int biome = 0; biome < 4; ++biome) {
            ASSERT_TRUE(refreshMapSelection(menu, biome, false));
            expectFits("map-select", variant + " biome " + std::to_string(biome));
        }
        // The settings with each language's own name and the longest values.
        ASSERT_TRUE(ui.setVisibleScreen("settings"));
        // Each language preference shows its own name. Even indices pair it with master volume 100
        // and fullscreen on, odd ones with 0 and off, and the last argument alternates as well.
        for (engine::LanguagePreference language = 0; language < engine::kLanguagePreferenceCount; ++language) {
            SettingsSnapshot settings;
            settings.language = language;
            settings.masterVolume = language % 2 == 0 ? 100 : 0;
            settings.fullscreen = language % 2 == 0;
            refreshSettingsTexts(menu, settings, language % 2 != 0);
            expectFits("settings", variant + " language " + std::to_string(language));
        }
        // Both titles the pause confirmation can carry are checked.
        for (const bool restart : {true, false}) {
            ASSERT_TRUE(ui.setText("pause-confirm-title", pauseConfirmTitle(restart)));
            ASSERT_TRUE(ui.setVisibleScreen("pause-confirm"));
            expectFits("pause-confirm", variant);
        }
        // Both prompt titles, for outcomes 1 and 2, are checked.
        for (const std::int32_t outcome : {1, 2}) {
            ASSERT_TRUE(ui.setText("result-prompt-title", resultPromptTitle(outcome)));
            ASSERT_TRUE(ui.setVisibleScreen("result-prompt"));
            expectFits("result-prompt", variant);
        }
        // The largest figures the result screens are given to show.
        const BattleStatistics longest{7199.9, 99999, 99};
        struct Result {
            const char* screen;
            const char* stats;
            const char* record;
            NewRecord kind;
        };
        // The victory screen is checked twice, with two record kinds, so the text for each of the
        // three record kinds is laid out once.
        for (const Result& result : {Result{"victory", "victory-stats", "victory-record", NewRecord::FastestVictory},
                                     Result{"defeat", "defeat-stats", "defeat-record", NewRecord::LongestSurvival},
                                     Result{"victory", "victory-stats", "victory-record", NewRecord::MostKills}}) {
            ASSERT_TRUE(ui.setText(result.stats, statisticsText(longest)));
            ASSERT_TRUE(ui.setText(result.record, newRecordText(result.kind, 13)));
            ASSERT_TRUE(ui.setVisibleScreen(result.screen));
            expectFits(result.screen, variant);
        }
        ASSERT_TRUE(ui.setVisibleScreen("records"));
        refreshRecordsScreen(menu, records);
        // The first map, the map of the daily best and the last of the 20 maps.
        for (const std::int32_t map : {0, 13, 19}) {
            refreshRecordDetails(menu, records, map);
            expectFits("records", variant + " map " + std::to_string(map));
        }
    }
    // The message after the check is built only when the check fails, so front() is read only when
    // a warning exists.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// Test names cannot contain hyphens, so they are removed: "pt-BR" becomes ptBR and "zh-Hans"
// zhHans.
INSTANTIATE_TEST_SUITE_P(Languages, TextFit,
                         ::testing::Values("en", "ru", "de", "fr", "es", "pt-BR", "it", "pl", "tr", "uk", "zh-Hans",
                                           "ja", "ko"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace brimvale
