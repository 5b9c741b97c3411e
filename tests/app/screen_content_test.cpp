/*
 * Tests the screen text helpers. Pure formatters for volumes, battle time, statistics, prompt
 * titles, location keys and element ids are checked on their return values. Refresh functions
 * write into a FakeMenuUi or FakeBattleStage, and the tests read the results back.
 * MapSelectionTest starts each case on the map-select screen at biome 0, then checks which cards
 * are hidden, which tab is selected and where focus lands. The last test loads the real catalogs
 * so the battle's arrival notice can be compared against translated strings.
 */
#include "app/screen_content.h"

#include "app/settings_store.h"
#include "engine/localization.h"
#include "tests/app/fake_battle_stage.h"
#include "tests/app/fake_menu_ui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace {

// The catalogs are read from the source tree on disk, so the localization test depends on the
// files under assets/localization.
const std::filesystem::path kCatalogs = std::filesystem::path(BRIMVALE_SOURCE_DIR) / "assets" / "localization";

// std::get throws std::bad_variant_access if the argument holds another type, which fails the test
// with an exception rather than a mismatch.
std::int64_t integerArgument(const engine::TextArguments& arguments, const std::string& name) {
    return std::get<std::int64_t>(arguments.at(name));
}

// Zero is the only value shown as common.off, with no arguments; any other volume passes its raw
// integer to value.percent.
TEST(ScreenContent, VolumesReadAsPercentOrOff) {
    const engine::LocalizedText off = brimvale::volumeText(0);
    EXPECT_EQ(std::get<engine::CatalogKey>(off.text).key, "common.off");
    EXPECT_TRUE(off.arguments.empty());
    const engine::LocalizedText ten = brimvale::volumeText(10);
    EXPECT_EQ(std::get<engine::CatalogKey>(ten.text).key, "value.percent");
    EXPECT_EQ(integerArgument(ten.arguments, "value"), 10);
}

// Seconds are truncated, not rounded (59.9 gives 00:59), and minutes do not wrap into hours (7500
// s gives 125:00). Negative and NaN inputs both read 00:00.
TEST(ScreenContent, BattleTimeIsWholeMinutesAndSeconds) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {59.9, "00:59"},  {3600.0, "60:00"}, {0.0, "00:00"},    {425.0, "07:05"},
        {7500.0, "125:00"}, {-3.0, "00:00"}, {std::numeric_limits<double>::quiet_NaN(), "00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(brimvale::battleTimeText(c.seconds), c.text) << c.seconds;
    }
}

TEST(ScreenContent, StatisticsCarryTimeKillsAndLevel) {
    // 425.7 seconds reads 07:05 because the fraction is dropped and 425 = 7 × 60 + 5; kills and
    // level pass through as integers.
    const engine::LocalizedText text = brimvale::statisticsText(brimvale::BattleStatistics{425.7, 312, 17});
    EXPECT_EQ(std::get<engine::CatalogKey>(text.text).key, "result.stats");
    EXPECT_EQ(std::get<std::string>(text.arguments.at("time")), "07:05");
    EXPECT_EQ(integerArgument(text.arguments, "kills"), 312);
    EXPECT_EQ(integerArgument(text.arguments, "level"), 17);
}

// Outcome 1 is a win and 2 a loss; true asks about restarting, false about going to the main menu.
TEST(ScreenContent, PromptTitlesFollowTheOutcomeAndTheQuestion) {
    EXPECT_EQ(std::get<engine::CatalogKey>(brimvale::resultPromptTitle(1).text).key, "result.won");
    EXPECT_EQ(std::get<engine::CatalogKey>(brimvale::resultPromptTitle(2).text).key, "result.lost");
    EXPECT_EQ(std::get<engine::CatalogKey>(brimvale::pauseConfirmTitle(true).text).key, "confirm.restart");
    EXPECT_EQ(std::get<engine::CatalogKey>(brimvale::pauseConfirmTitle(false).text).key, "confirm.main_menu");
}

// Index 6 is biome 2, variant 1, and index 19 is biome 3, variant 4, following the stride of four
// between cards of one biome.
TEST(ScreenContent, LocationKeysNameBiomeAndVariant) {
    EXPECT_EQ(brimvale::locationKey(6), "location.wasteland.1");
    EXPECT_EQ(brimvale::locationKey(0), "location.summer.0");
    EXPECT_EQ(brimvale::locationKey(19), "location.divedov.4");
    EXPECT_EQ(brimvale::mapCardId(7), "map-card-7");
    EXPECT_EQ(brimvale::biomeTabId(3), "map-biome-3");
}

// Languages 0 to 2 map to catalog keys, and 3 to 13 write their own names as literal text with an
// empty key. The out-of-range 14 falls back to language.system. Volumes 0, 10 and 100 cover the
// off, percent and full cases.
TEST(ScreenContent, SettingsValueTexts) {
    FakeMenuUi ui;
    brimvale::SettingsSnapshot settings;
    const struct {
        std::int32_t language;
        const char* key;
    } languages[] = {{0, "language.system"}, {1, "language.english"}, {2, "language.russian"}};
    for (const auto& language : languages) {
        settings.language = language.language;
        settings.masterVolume = 0;
        settings.musicVolume = 10;
        settings.sfxVolume = 100;
        settings.fullscreen = true;
        settings.vsync = false;
        brimvale::refreshSettingsTexts(ui, settings, true);
        EXPECT_EQ(ui.textKey("language-value"), language.key);
    }
    // The other languages name themselves, whatever language the menus speak.
    const struct {
        std::int32_t language;
        const char* name;
    } ownNames[] = {{3, "Deutsch"}, {4, "Français"}, {5, "Español"}, {6, "Português (Brasil)"}, {7, "Italiano"},
                    {8, "Polski"}, {9, "Türkçe"}, {10, "Українська"}, {11, "简体中文"}, {12, "日本語"}, {13, "한국어"}};
    for (const auto& language : ownNames) {
        settings.language = language.language;
        brimvale::refreshSettingsTexts(ui, settings, true);
        EXPECT_EQ(ui.textKey("language-value"), "");
        EXPECT_EQ(ui.literal("language-value"), language.name);
    }
    settings.language = 14;
    brimvale::refreshSettingsTexts(ui, settings, true);
    EXPECT_EQ(ui.textKey("language-value"), "language.system");
    EXPECT_EQ(ui.textKey("master-value"), "common.off");
    EXPECT_EQ(ui.textKey("music-value"), "value.percent");
    EXPECT_EQ(integerArgument(*ui.textArguments("music-value"), "value"), 10);
    EXPECT_EQ(integerArgument(*ui.textArguments("sfx-value"), "value"), 100);
    EXPECT_EQ(ui.textKey("fullscreen-value"), "common.on");
    EXPECT_EQ(ui.textKey("vsync-value"), "common.off");
    // Pixel art reads common.on here, matching the true passed as the last argument of
    // refreshSettingsTexts.
    EXPECT_EQ(ui.textKey("pixel-art-value"), "common.on");
}

class MapSelectionTest : public ::testing::Test {
protected:
    // Every case starts from biome 0's cards on the visible map screen; a failed ASSERT here stops
    // the test before its body runs.
    void SetUp() override {
        ASSERT_TRUE(ui.setVisibleScreen("map-select"));
        ASSERT_TRUE(brimvale::refreshMapSelection(ui, 0, true));
    }

    // A card counts as visible when it lacks the hidden class; every id from 0 to kMapCount - 1 is
    // checked.
    std::vector<int> visibleCards() const {
        std::vector<int> cards;
        for (int card = 0; card < brimvale::kMapCount; ++card) {
            if (!ui.hasClass(brimvale::mapCardId(card), "hidden")) {
                cards.push_back(card);
            }
        }
        return cards;
    }

    FakeMenuUi ui;
};

// Focus on card 4 (biome 0, variant 1) moves to card 6 (biome 2, variant 1), and only biome 2's
// tab carries the selected class.
TEST_F(MapSelectionTest, AFocusedCardMovesToTheSameVariantOfTheShownBiome) {
    ui.focus("map-card-4");
    ASSERT_TRUE(brimvale::refreshMapSelection(ui, 2, true));
    EXPECT_EQ(ui.focusedId(), "map-card-6");
    EXPECT_EQ(visibleCards(), (std::vector<int>{2, 6, 10, 14, 18}));
    for (int biome = 0; biome < brimvale::kBiomeCount; ++biome) {
        EXPECT_EQ(ui.hasClass(brimvale::biomeTabId(biome), "selected"), biome == 2) << biome;
    }
}

TEST_F(MapSelectionTest, AFocusedTabMovesToTheShownBiomesTab) {
    ui.focus("map-biome-0");
    ASSERT_TRUE(brimvale::refreshMapSelection(ui, 3, true));
    EXPECT_EQ(ui.focusedId(), "map-biome-3");
    EXPECT_EQ(visibleCards(), (std::vector<int>{3, 7, 11, 15, 19}));
}

// Focus outside the cards and tabs is left alone, both when switching away from biome 0 and when
// switching back.
TEST_F(MapSelectionTest, OtherFocusStaysWhereItIs) {
    for (const char* id : {"map-random", "map-back"}) {
        ui.focus(id);
        ASSERT_TRUE(brimvale::refreshMapSelection(ui, 1, true));
        EXPECT_EQ(ui.focusedId(), id);
        ASSERT_TRUE(brimvale::refreshMapSelection(ui, 0, true));
        EXPECT_EQ(ui.focusedId(), id);
    }
}

// With false and another screen visible, biome 1's cards are shown but focus stays on exit.
TEST_F(MapSelectionTest, OffTheMapScreenOnlyTheClassesChange) {
    ASSERT_TRUE(ui.setVisibleScreen("main-menu"));
    ui.focus("exit");
    ASSERT_TRUE(brimvale::refreshMapSelection(ui, 1, false));
    EXPECT_EQ(ui.focusedId(), "exit");
    EXPECT_EQ(visibleCards(), (std::vector<int>{1, 5, 9, 13, 17}));
}

// Uses fresh fakes without the fixture's setup; removing any single card or tab makes the refresh
// return false.
TEST_F(MapSelectionTest, AMissingCardOrTabFails) {
    FakeMenuUi withoutCard;
    withoutCard.removeElement("map-card-13");
    EXPECT_FALSE(brimvale::refreshMapSelection(withoutCard, 0, false));
    FakeMenuUi withoutTab;
    withoutTab.removeElement("map-biome-2");
    EXPECT_FALSE(brimvale::refreshMapSelection(withoutTab, 0, false));
}

TEST(ScreenContent, TouchInterfaceClassOnTheRoot) {
    FakeMenuUi ui;
    brimvale::setTouchInterface(ui, true);
    EXPECT_TRUE(ui.hasClass("ui-root", "touch-ui"));
    brimvale::setTouchInterface(ui, false);
    EXPECT_FALSE(ui.hasClass("ui-root", "touch-ui"));
}

TEST(ScreenContent, ALanguageChangeRewritesTheFrozenBattlesArrivalNotice) {
    // The system reports en-GB, so following the system language resolves to English; the second
    // callback discards its string.
    engine::Localization localization([] { return std::vector<std::string>{"en-GB"}; }, [](const std::string&) {});
    ASSERT_TRUE(localization.load(kCatalogs, engine::kFollowSystemLanguage));
    FakeMenuUi ui;
    FakeBattleStage battle;
    battle.map = 6;
    brimvale::SettingsSnapshot settings;
    // The first refresh, with false, leaves pixel art off and counts one relocalization of the
    // menus.
    brimvale::refreshFrontendTexts(ui, battle, localization, settings, false);
    EXPECT_EQ(battle.arrivalTitle, "Cinder Crossroads");
    EXPECT_EQ(battle.arrivalSubtitle, "Battlefield");
    EXPECT_EQ(battle.language, engine::Language::English);
    EXPECT_FALSE(battle.pixelArt);
    EXPECT_EQ(ui.relocalizations, 1);

    // After switching to Russian, the refresh rewrites the arrival notice of the battle already on
    // stage, updates the language row and counts a second relocalization.
    settings.language = engine::kPreferRussian;
    ASSERT_TRUE(localization.setLanguage(settings.language));
    brimvale::refreshFrontendTexts(ui, battle, localization, settings, true);
    EXPECT_EQ(battle.arrivalTitle, "Пепельный перекрёсток");
    EXPECT_EQ(battle.arrivalSubtitle, "Поле боя");
    EXPECT_EQ(battle.language, engine::Language::Russian);
    EXPECT_TRUE(battle.pixelArt);
    EXPECT_EQ(ui.textKey("language-value"), "language.russian");
    EXPECT_EQ(ui.relocalizations, 2);
}

}  // namespace
