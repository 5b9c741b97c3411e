#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace brimvale {

// A day of the proleptic Gregorian calendar, in UTC.
struct CalendarDate {
    std::int32_t year = 1970;
    std::int32_t month = 1;  // 1 to 12
    std::int32_t day = 1;    // 1 to the length of the month
    bool operator==(const CalendarDate&) const = default;
    auto operator<=>(const CalendarDate&) const = default;
};

// The one battle every player gets on a day.
struct DailyBattle {
    std::uint32_t seed = 0;
    std::int32_t mapChoice = 0;  // 0 to 19
};

// Days from 1970-01-01 (day 0); negative before it.
std::int64_t daysSinceEpoch(const CalendarDate& date);
CalendarDate dateFromDays(std::int64_t days);

// "YYYY-MM-DD" with a real day of the years 1970 to 9999; nothing else (no spaces, signs or other widths).
std::optional<CalendarDate> parseCalendarDate(std::string_view text);
std::string formatCalendarDate(const CalendarDate& date);
// The UTC day of a moment given as seconds since the epoch.
CalendarDate utcDate(std::time_t moment);

// The daily battle of a date, the same on every machine and build: with d = daysSinceEpoch(date) taken as an
// unsigned 64-bit number and the SplitMix64 finaliser
//     mix(z): z += 0x9E3779B97F4A7C15; z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
//             z = (z ^ (z >> 27)) * 0x94D049BB133111EB; return z ^ (z >> 31)
// (all arithmetic modulo 2^64), h = mix(d ^ 0x4272696D76616C65) ("Brimvale" in ASCII); the seed is the high 32
// bits of h and the map is the low 32 bits of mix(h) modulo 20. Changing this changes every player's daily
// battle and unmarks every daily replay, so it never changes.
DailyBattle dailyBattle(const CalendarDate& date);

}  // namespace brimvale
