/*
 * Converts between calendar dates and day counts from 1970-01-01, reads and writes the
 * "YYYY-MM-DD" form, and derives each date's daily seed and map. dailyBattle hashes the day count
 * from daysSinceEpoch, so the date arithmetic and the mixing together fix every day's battle.
 */
#include "battle/replay/daily_battle.h"

#include <cstdio>

namespace brimvale {

namespace {

constexpr std::uint64_t kDailySalt = 0x4272696D76616C65ull;  // "Brimvale"

// Unsigned arithmetic, so the additions and products wrap modulo 2^64 on every platform.
std::uint64_t mix(std::uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// For example, 1900 is not a leap year but 2000 is.
bool isLeapYear(std::int32_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::int32_t daysInMonth(std::int32_t year, std::int32_t month) {
    static constexpr std::int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must be 1 to 12, or the table is read out of range.
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

// The civil-calendar conversions count in eras of 400 years (146,097 days), which repeat exactly.
std::int64_t daysSinceEpoch(const CalendarDate& date) {
    // January and February count as the end of the previous year, so the leap day is the last day
    // of a year.
    const std::int64_t year = date.year - (date.month <= 2 ? 1 : 0);
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t monthFromMarch = (date.month + 9) % 12;
    const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1970-01-01: year 1969, era 4, yearOfEra 369, monthFromMarch 10, dayOfYear 306, dayOfEra
    // 135080. So 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

CalendarDate dateFromDays(std::int64_t days) {
    days += 719468;
    // Floor division, so negative day counts fall in the era before.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    CalendarDate date;
    date.day = static_cast<std::int32_t>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    // Months 0 to 9 from March are March to December; 10 and 11 are January and February.
    date.month = static_cast<std::int32_t>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    date.year = static_cast<std::int32_t>(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
    return date;
}

std::optional<CalendarDate> parseCalendarDate(std::string_view text) {
    // Length and separators are checked first, so every index below is in range.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const auto number = [&](std::size_t from, std::size_t count) -> std::optional<std::int32_t> {
        std::int32_t value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') {
                return std::nullopt;
            }
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const auto year = number(0, 4);
    const auto month = number(5, 2);
    const auto day = number(8, 2);
    // "2023-02-29" fails the day check, and "2024-02-29" passes.
    if (!year || !month || !day || *year < 1970 || *month < 1 || *month > 12 || *day < 1 ||
        *day > daysInMonth(*year, *month)) {
        return std::nullopt;
    }
    return CalendarDate{*year, *month, *day};
}

std::string formatCalendarDate(const CalendarDate& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(date.year), static_cast<int>(date.month),
                  static_cast<int>(date.day));
    return text;
}

CalendarDate utcDate(std::time_t moment) {
    const std::int64_t seconds = static_cast<std::int64_t>(moment);
    // Rounds toward minus infinity: second -1 gives day -1 (1969-12-31), not day 0.
    const std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    return dateFromDays(days);
}

DailyBattle dailyBattle(const CalendarDate& date) {
    // A negative day count converts to a 64-bit unsigned value modulo 2^64.
    const std::uint64_t h = mix(static_cast<std::uint64_t>(daysSinceEpoch(date)) ^ kDailySalt);
    DailyBattle battle;
    battle.seed = static_cast<std::uint32_t>(h >> 32);
    // The map comes from a second mix of h, not from the seed's bits, and % 20 keeps it in 0 to
    // 19.
    battle.mapChoice = static_cast<std::int32_t>((mix(h) & 0xFFFFFFFFull) % 20);
    return battle;
}

}  // namespace brimvale
