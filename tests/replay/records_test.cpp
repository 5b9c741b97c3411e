/*
 * Feeds hand-made battle lists to buildRecords and newRecord. It checks each map's counts and
 * record holders, which record a new battle sets, and the daily totals, streak and today's best.
 */
#include "battle/replay/records.h"

#include <gtest/gtest.h>

#include "tests/replay/recorded_battles.h"

#include <vector>

namespace {

using brimvale::CalendarDate;
using brimvale::NewRecord;
using brimvale::RecordedBattle;

using brimvale::testing::recorded;

const CalendarDate kToday{2026, 12, 13};

TEST(Records, EachMapKeepsItsCountsAndTheReplaysThatHoldItsRecords) {
    // On map 3, outcome 1 counts as a victory. c and g tie at 455.5 s for fastest victory and the
    // earlier in the list wins, while d holds both longest survival and most kills. Maps 20 and -1
    // lie outside the table and are counted nowhere.
    const std::vector<RecordedBattle> battles = {
        recorded("a", 3, 2, 120.0, 40),  recorded("b", 3, 1, 470.0, 300), recorded("c", 3, 1, 455.5, 280),
        recorded("d", 3, 2, 520.0, 310), recorded("e", 3, 0, 30.0, 5),    recorded("f", 7, 2, 200.0, 90),
        recorded("g", 3, 1, 455.5, 290), recorded("bad", 20, 1, 1.0, 1),  recorded("neg", -1, 1, 1.0, 1),
    };
    const brimvale::RecordsTable table = brimvale::buildRecords(battles, kToday);
    const brimvale::MapRecords& map = table.maps[3];
    EXPECT_EQ(map.battles, 6);
    EXPECT_EQ(map.victories, 3);
    ASSERT_TRUE(map.longestSurvival && map.fastestVictory && map.mostKills);
    EXPECT_EQ(map.longestSurvival->file, "d");
    EXPECT_DOUBLE_EQ(map.longestSurvival->value, 520.0);
    EXPECT_EQ(map.fastestVictory->file, "c") << "a tie keeps the earlier battle";
    EXPECT_DOUBLE_EQ(map.fastestVictory->value, 455.5);
    EXPECT_EQ(map.mostKills->file, "d");
    EXPECT_EQ(table.maps[7].battles, 1);
    EXPECT_EQ(table.maps[7].victories, 0);
    EXPECT_FALSE(table.maps[7].fastestVictory);
    EXPECT_EQ(table.maps[0].battles, 0);
    EXPECT_FALSE(table.maps[0].longestSurvival);
    int counted = 0;
    for (const brimvale::MapRecords& m : table.maps) {
        counted += m.battles;
    }
    EXPECT_EQ(counted, 7) << "battles on no known map are not counted";
}

TEST(Records, ABattleNamesTheRecordItSet) {
    // Map 5 then has b as the holder of all three records: longest survival at 480, most kills at
    // 250, and fastest victory at 480 as the only victory.
    const std::vector<RecordedBattle> before = {recorded("a", 5, 2, 200.0, 50), recorded("b", 5, 1, 480.0, 250)};
    const brimvale::MapRecords map = brimvale::buildRecords(before, kToday).maps[5];
    struct Case {
        const char* name;
        RecordedBattle battle;
        NewRecord expected;
    };
    // A record must be strictly beaten, as the equal case shows. When a battle both lasts longer
    // and kills more, as in the second case, longest survival is the one named.
    const Case cases[] = {
        {"faster victory", recorded("x", 5, 1, 470.0, 100), NewRecord::FastestVictory},
        {"slower victory, more kills", recorded("x", 5, 1, 490.0, 260), NewRecord::LongestSurvival},
        {"defeat, longer", recorded("x", 5, 2, 481.0, 10), NewRecord::LongestSurvival},
        {"defeat, more kills", recorded("x", 5, 2, 100.0, 251), NewRecord::MostKills},
        {"equal to the records", recorded("x", 5, 2, 480.0, 250), NewRecord::None},
        {"worse", recorded("x", 5, 2, 50.0, 3), NewRecord::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(brimvale::newRecord(map, c.battle), c.expected) << c.name;
    }
    const brimvale::MapRecords empty;
    // With no records yet, a defeat sets nothing, while any victory is at once the fastest.
    EXPECT_EQ(brimvale::newRecord(empty, recorded("x", 5, 2, 300.0, 90)), NewRecord::None) << "a first battle";
    EXPECT_EQ(brimvale::newRecord(empty, recorded("x", 5, 1, 500.0, 90)), NewRecord::FastestVictory)
        << "a first victory";
}

TEST(Records, TheDailyBattleKeepsTodaysBestTheDaysPlayedAndTheStreak) {
    // Gives the date a whole number of days from kToday, going through the day count so month and
    // year ends need no special care.
    const auto day = [](std::int64_t offset) { return brimvale::dateFromDays(brimvale::daysSinceEpoch(kToday) + offset); };
    struct Case {
        const char* name;
        std::vector<RecordedBattle> battles;
        std::int32_t daysPlayed;
        std::int32_t streak;
        const char* todaysBest;
    };
    // The streak runs back from today, or from yesterday when today is not yet played, and stops
    // at the first missing day. Days played counts distinct marked days, and "n", with no daily
    // mark, counts for nothing. Today's best prefers any victory over a defeat and then the
    // shorter victory, so t2 at 470 beats t3 at 480 and the 500 s defeat.
    const Case cases[] = {
        {"none", {}, 0, 0, nullptr},
        {"today only", {recorded("t", 1, 2, 100.0, 9, day(0))}, 1, 1, "t"},
        {"yesterday and before, not yet today",
         {recorded("y", 1, 2, 100.0, 9, day(-1)), recorded("y2", 1, 2, 100.0, 9, day(-2))}, 2, 2, nullptr},
        {"a gap breaks the streak",
         {recorded("t", 1, 2, 90.0, 9, day(0)), recorded("g", 1, 2, 100.0, 9, day(-2)),
          recorded("g2", 1, 2, 100.0, 9, day(-3))},
         3, 1, "t"},
        {"two days ago only", {recorded("o", 1, 2, 100.0, 9, day(-2))}, 1, 0, nullptr},
        {"several today: a victory beats a longer defeat",
         {recorded("t1", 1, 2, 500.0, 9, day(0)), recorded("t2", 1, 1, 470.0, 9, day(0)),
          recorded("t3", 1, 1, 480.0, 9, day(0)), recorded("n", 1, 1, 400.0, 9)},
         1, 1, "t2"},
    };
    for (const Case& c : cases) {
        const brimvale::DailyRecords daily = brimvale::buildRecords(c.battles, kToday).daily;
        EXPECT_EQ(daily.daysPlayed, c.daysPlayed) << c.name;
        EXPECT_EQ(daily.streak, c.streak) << c.name;
        ASSERT_EQ(daily.todaysBest.has_value(), c.todaysBest != nullptr) << c.name;
        if (c.todaysBest) {
            EXPECT_EQ(daily.todaysBest->file, c.todaysBest) << c.name;
        }
    }
}

}  // namespace
