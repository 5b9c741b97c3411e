/*
 * Checks the day count of the calendar in both directions, the strict date parser and the UTC day
 * of a second count. It also checks that the daily battle is a fixed function of the date that
 * varies from day to day.
 */
#include "battle/replay/daily_battle.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using brimvale::CalendarDate;

TEST(CalendarDate, DaysSinceTheEpochAndBack) {
    struct Case {
        CalendarDate date;
        std::int64_t days;
    };
    // 2000 and 2400 are leap years and 2100 is not, so 2100-03-01 directly follows 2100-02-28.
    // 20800 is the day that the UTC test below multiplies by 86400.
    const Case cases[] = {
        {{1970, 1, 1}, 0},       {{1970, 1, 2}, 1},        {{1969, 12, 31}, -1},     {{2000, 2, 29}, 11016},
        {{2000, 3, 1}, 11017},   {{2026, 12, 13}, 20800},  {{2100, 3, 1}, 47541},    {{2400, 2, 29}, 157113},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(brimvale::daysSinceEpoch(c.date), c.days) << brimvale::formatCalendarDate(c.date);
        EXPECT_EQ(brimvale::dateFromDays(c.days), c.date) << c.days;
    }
    // Every day of four centuries follows the one before.
    CalendarDate previous = brimvale::dateFromDays(-1);
    // 146097 days make one full four-century cycle of the calendar, so every month length and leap
    // rule occurs; each date must round-trip and be either one day after the one before or the
    // first of a month.
    for (std::int64_t day = 0; day < 146097; ++day) {
        const CalendarDate date = brimvale::dateFromDays(day);
        ASSERT_EQ(brimvale::daysSinceEpoch(date), day);
        ASSERT_LT(previous, date);
        ASSERT_TRUE(date.day == previous.day + 1 || date.day == 1) << brimvale::formatCalendarDate(date);
        previous = date;
    }
}

// Only four-digit years, two-digit months and days, and a real calendar day parse. Dates before
// 1970 are refused even though daysSinceEpoch handles them, and each accepted text formats back to
// itself.
TEST(CalendarDate, ParsesOnlyRealDaysWrittenInFull) {
    const std::pair<const char*, bool> cases[] = {
        {"2026-12-13", true}, {"2024-02-29", true},  {"2000-02-29", true},  {"1970-01-01", true},
        {"9999-12-31", true}, {"2026-02-29", false}, {"1900-02-29", false}, {"2026-13-01", false},
        {"2026-00-10", false}, {"2026-04-31", false}, {"2026-1-01", false},  {" 2026-01-01", false},
        {"2026-01-01 ", false}, {"1969-12-31", false}, {"+026-01-01", false}, {"2026/01/01", false},
        {"", false},           {"2026-01-0x", false},
    };
    for (const auto& [text, valid] : cases) {
        const auto date = brimvale::parseCalendarDate(text);
        EXPECT_EQ(date.has_value(), valid) << '"' << text << '"';
        if (date) {
            EXPECT_EQ(brimvale::formatCalendarDate(*date), text);
        }
    }
}

TEST(CalendarDate, TheUtcDayOfAMoment) {
    EXPECT_EQ(brimvale::utcDate(0), (CalendarDate{1970, 1, 1}));
    EXPECT_EQ(brimvale::utcDate(86399), (CalendarDate{1970, 1, 1}));
    // A second before the epoch falls on the previous day, so the day is rounded down rather than
    // toward zero. 1797120000 is 20800 × 86400, the first second of 2026-12-13.
    EXPECT_EQ(brimvale::utcDate(-1), (CalendarDate{1969, 12, 31}));
    EXPECT_EQ(brimvale::utcDate(1797120000 - 1), (CalendarDate{2026, 12, 12}));
    EXPECT_EQ(brimvale::utcDate(1797120000), (CalendarDate{2026, 12, 13}));
}

// The function is fixed for good: these values are what every player's game computes.
TEST(DailyBattle, IsTheDocumentedFunctionOfTheDate) {
    struct Case {
        CalendarDate date;
        std::uint32_t seed;
        std::int32_t map;
    };
    const Case cases[] = {
        {{2026, 12, 13}, 2414775029u, 11},
        {{2026, 12, 14}, 1535314160u, 4},
        {{1970, 1, 1}, 2411034478u, 1},
    };
    for (const Case& c : cases) {
        const brimvale::DailyBattle battle = brimvale::dailyBattle(c.date);
        EXPECT_EQ(battle.seed, c.seed) << brimvale::formatCalendarDate(c.date);
        EXPECT_EQ(battle.mapChoice, c.map) << brimvale::formatCalendarDate(c.date);
    }
}

TEST(DailyBattle, AYearOfDaysGivesAYearOfBattlesOnEveryMap) {
    std::set<std::uint32_t> seeds;
    std::set<std::int32_t> maps;
    // Over a year from day 20800, each day must get a different seed, and every map index from 0
    // to 19 must occur at least once.
    for (std::int64_t day = 20800; day < 20800 + 365; ++day) {
        const brimvale::DailyBattle battle = brimvale::dailyBattle(brimvale::dateFromDays(day));
        seeds.insert(battle.seed);
        ASSERT_GE(battle.mapChoice, 0);
        ASSERT_LT(battle.mapChoice, 20);
        maps.insert(battle.mapChoice);
    }
    EXPECT_EQ(seeds.size(), 365u);
    EXPECT_EQ(maps.size(), 20u);
}

}  // namespace
