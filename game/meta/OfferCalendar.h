#pragma once

#include <cstdint>
#include <optional>

// Dates of the offer schedules on the player's local clock, as seconds since 1970-01-01 00:00 of
// that clock (a date with zero offset). The range is the years 1 to 9999; anything outside it is
// not a date.
struct OfferCalendar {
    // 0001-01-01 00:00:00: the smallest date; also "not computed yet".
    static constexpr int64_t MinDate = -62135596800;
    // 9999-12-31 23:59:59: the largest date; the end of an offer that never ends.
    static constexpr int64_t MaxDate = 253402300799;
    static constexpr int64_t SecondsPerDay = 86400;

    static bool IsValidDate(int64_t year, int64_t month, int64_t day);
    static bool IsValidDateAndHour(int64_t year, int64_t month, int64_t day, int64_t hour);

    // The date at that whole hour; none when the fields do not form a date and an hour.
    static std::optional<int64_t> At(int64_t year, int64_t month, int64_t day, int64_t hour);

    // The local time of a UTC Unix time shifted by `offsetMinutes`; none outside the date range.
    static std::optional<int64_t> FromUnix(int64_t unixSeconds, int64_t offsetMinutes);

    // 00:00 of the date's day.
    static int64_t StartOfDay(int64_t date);
    // 0 for Sunday up to 6 for Saturday.
    static int32_t DayOfWeek(int64_t date);
    // 00:00 of the first day of the month after the date's month; none past the range.
    static std::optional<int64_t> StartOfNextMonth(int64_t date);
    // The date `days` later, held to the date range at either end.
    static int64_t AddDaysClamped(int64_t date, int64_t days);

    struct Civil {
        int64_t year;
        int64_t month;
        int64_t day;
    };
    static Civil ToCivil(int64_t date);
    static int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day);
};
