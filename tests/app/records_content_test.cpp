/*
 * Checks how battle records turn into menu text. The sample table is built by buildRecords from
 * three recorded battles. The refresh functions then write catalog keys, arguments and classes
 * into a FakeMenuUi, and the tests read them back. recordsRowMap and newRecordText are tested
 * directly on their return values. The two helpers read a text argument either as a plain string
 * or as a nested localized message, and return marker strings so that a failed lookup shows up as
 * a readable mismatch.
 */
#include "app/records_content.h"

#include "app/screen_content.h"

#include "tests/app/fake_menu_ui.h"

#include <gtest/gtest.h>

#include "tests/replay/recorded_battles.h"

#include <memory>
#include <vector>

namespace {

using brimvale::RecordedBattle;

using brimvale::testing::recorded;

// A fixed day keeps dailyBattle on the same map each run and fixes the date argument the daily
// item must show.
const brimvale::CalendarDate kToday{2026, 12, 13};

// Map 13 won twice, map 2 lost once, every other map never played.
brimvale::RecordsTable sampleRecords() {
    // Map 13's wins at 470.9 and 455.2 seconds give a fastest victory of 07:35 (455 s is 7 min 35
    // s) and a longest survival of 07:50; the lost battle's 125.4 seconds read as 02:05.
    const std::vector<RecordedBattle> battles = {recorded("won-slow", 13, 1, 470.9, 300), recorded("lost", 2, 2, 125.4, 40),
                                                 recorded("won-fast", 13, 1, 455.2, 280)};
    return brimvale::buildRecords(battles, kToday);
}

// Returns a marker instead of dereferencing a null pointer or the wrong variant alternative, so
// EXPECT_EQ reports the problem rather than the test crashing.
std::string argumentText(const engine::TextArguments* arguments, const char* name) {
    if (arguments == nullptr || !arguments->contains(name)) {
        return "<missing>";
    }
    const auto* text = std::get_if<std::string>(&arguments->at(name));
    return text != nullptr ? *text : "<not text>";
}

// Follows the shared pointer into the nested LocalizedText and reports only its catalog key; an
// absent argument, another alternative, an empty pointer and literal text each get their own
// marker.
std::string argumentKey(const engine::TextArguments* arguments, const char* name) {
    if (arguments == nullptr || !arguments->contains(name)) {
        return "<missing>";
    }
    const auto* message = std::get_if<std::shared_ptr<const engine::LocalizedText>>(&arguments->at(name));
    if (message == nullptr || !*message) {
        return "<not a message>";
    }
    const auto* key = std::get_if<engine::CatalogKey>(&(*message)->text);
    return key != nullptr ? key->key : "<literal>";
}

// Map 13 has a win, so its card shows the victory key with the fastest time and the won class; map
// 2 was only lost, so it falls back to survival time; map 0 still gets a text entry, with an empty
// key.
TEST(RecordsContent, EachCardShowsItsFastestVictoryElseItsLongestSurvival) {
    FakeMenuUi ui;
    brimvale::refreshMapBests(ui, sampleRecords());
    EXPECT_EQ(ui.textKey("map-best-13"), "records.card_victory");
    EXPECT_EQ(argumentText(ui.textArguments("map-best-13"), "time"), "07:35");
    EXPECT_TRUE(ui.hasClass("map-best-13", "won"));
    EXPECT_EQ(ui.textKey("map-best-2"), "records.card_survival");
    EXPECT_EQ(argumentText(ui.textArguments("map-best-2"), "time"), "02:05");
    EXPECT_FALSE(ui.hasClass("map-best-2", "won"));
    // A map never played shows a blank line, not a key.
    ASSERT_TRUE(ui.texts.contains("map-best-0"));
    EXPECT_EQ(ui.textKey("map-best-0"), "");
    EXPECT_FALSE(ui.hasClass("map-best-0", "won"));
}

// With no battle today the item uses daily.info with the date and the daily map's location key;
// once todaysBest is set, the same refresh switches to daily.info_best, and 61.0 seconds reads as
// 01:01.
TEST(RecordsContent, TheDailyItemNamesTheDayAndItsBattlefieldAndTodaysBestOnceThere) {
    FakeMenuUi ui;
    const brimvale::DailyBattle daily = brimvale::dailyBattle(kToday);
    brimvale::DailyRecords records;
    brimvale::refreshDailyItem(ui, kToday, daily, records);
    EXPECT_EQ(ui.textKey("map-daily-info"), "daily.info");
    EXPECT_EQ(argumentText(ui.textArguments("map-daily-info"), "date"), "2026-12-13");
    EXPECT_EQ(argumentKey(ui.textArguments("map-daily-info"), "map"), brimvale::locationKey(daily.mapChoice));
    records.todaysBest = recorded("today", daily.mapChoice, 2, 61.0, 12);
    brimvale::refreshDailyItem(ui, kToday, daily, records);
    EXPECT_EQ(ui.textKey("map-daily-info"), "daily.info_best");
    EXPECT_EQ(argumentText(ui.textArguments("map-daily-info"), "best"), "01:01");
}

// For map 2, with no victory, fastest shows a dash; for unplayed map 0, the details read
// records.none and the watch button gets hidden.
TEST(RecordsContent, TheFocusedMapInFullAndItsRecordToWatch) {
    FakeMenuUi ui;
    const brimvale::RecordsTable records = sampleRecords();
    brimvale::refreshRecordsScreen(ui, records);
    EXPECT_EQ(ui.textKey("records-best-13"), "records.card_victory");
    EXPECT_EQ(ui.textKey("records-daily"), "records.daily");

    brimvale::refreshRecordDetails(ui, records, 13);
    EXPECT_EQ(ui.textKey("records-details"), "records.details");
    // Map 13 is biome 1, variant 3 (13 = 3 × 4 + 1), the same stride of four that the map
    // selection tests show in their card lists.
    EXPECT_EQ(argumentKey(ui.textArguments("records-details"), "map"), "location.winter.3");
    EXPECT_EQ(argumentText(ui.textArguments("records-details"), "fastest"), "07:35");
    EXPECT_EQ(argumentText(ui.textArguments("records-details"), "longest"), "07:50");
    EXPECT_FALSE(ui.hasClass("records-watch", "hidden"));
    // For map 13 the replay is the win that set the fastest time, not the slower win; map 2 has no
    // win and offers its lost battle.
    EXPECT_EQ(brimvale::recordReplay(records.maps[13]), "won-fast");
    EXPECT_EQ(brimvale::recordReplay(records.maps[2]), "lost");

    brimvale::refreshRecordDetails(ui, records, 2);
    EXPECT_EQ(argumentText(ui.textArguments("records-details"), "fastest"), "—");

    brimvale::refreshRecordDetails(ui, records, 0);
    EXPECT_EQ(ui.textKey("records-details"), "records.none");
    EXPECT_TRUE(ui.hasClass("records-watch", "hidden"));
}

// Only "records-map-" followed by a plain number from 0 to 19 parses. An out-of-range number, an
// empty suffix, trailing characters, a minus sign and unrelated ids all give -1.
TEST(RecordsContent, RowIdsNameTheirMapsAndNothingElseDoes) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"records-map-0", 0},   {"records-map-19", 19}, {"records-map-20", -1}, {"records-map-", -1},
        {"records-map-1x", -1}, {"records-map--1", -1}, {"records-watch", -1},  {"map-card-3", -1},
    };
    for (const auto& [id, map] : cases) {
        EXPECT_EQ(brimvale::recordsRowMap(id), map) << id;
    }
}

// Each record kind has its own catalog key and names map 13 through a nested location key;
// NewRecord::None gives literal text instead of a key.
TEST(RecordsContent, ANewRecordIsNamedWithItsMap) {
    const std::pair<brimvale::NewRecord, const char*> cases[] = {
        {brimvale::NewRecord::FastestVictory, "record.fastest_victory"},
        {brimvale::NewRecord::LongestSurvival, "record.longest_survival"},
        {brimvale::NewRecord::MostKills, "record.most_kills"},
    };
    for (const auto& [record, key] : cases) {
        const engine::LocalizedText text = brimvale::newRecordText(record, 13);
        const auto* catalogKey = std::get_if<engine::CatalogKey>(&text.text);
        ASSERT_NE(catalogKey, nullptr) << key;
        EXPECT_EQ(catalogKey->key, key);
        EXPECT_EQ(argumentKey(&text.arguments, "map"), "location.winter.3");
    }
    const engine::LocalizedText none = brimvale::newRecordText(brimvale::NewRecord::None, 13);
    EXPECT_NE(std::get_if<engine::LiteralText>(&none.text), nullptr);
}

}  // namespace
