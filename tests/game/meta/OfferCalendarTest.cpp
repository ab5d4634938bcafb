/*
 * Checks the conversion between calendar fields and Unix seconds at known dates, at both ends of
 * the supported range and with input that forms no date, where the result is empty or clamped.
 */
#include "game/meta/OfferCalendar.h"

#include <gtest/gtest.h>

namespace {

TEST(OfferCalendar, KnownDatesAndWeekdays) {
    EXPECT_EQ(OfferCalendar::At(1970, 1, 1, 0), 0);
    EXPECT_EQ(OfferCalendar::At(2024, 3, 20, 0), 1710892800);
    EXPECT_EQ(OfferCalendar::At(2024, 2, 29, 13), 1709164800 + 13 * 3600);
    EXPECT_EQ(OfferCalendar::At(1, 1, 1, 0), OfferCalendar::MinDate);
    // At takes whole hours, so the last second of the range is 23:00 plus 3599 seconds.
    EXPECT_EQ(*OfferCalendar::At(9999, 12, 31, 23) + 3599, OfferCalendar::MaxDate);

    EXPECT_EQ(OfferCalendar::DayOfWeek(0), 4);                              // Thursday
    EXPECT_EQ(OfferCalendar::DayOfWeek(*OfferCalendar::At(2024, 3, 17, 15)), 0);  // Sunday
    EXPECT_EQ(OfferCalendar::DayOfWeek(*OfferCalendar::At(2024, 3, 23, 23)), 6);  // Saturday
    EXPECT_EQ(OfferCalendar::DayOfWeek(*OfferCalendar::At(1969, 12, 31, 12)), 3);
    // Noon on that day is -43200. Division that rounds toward zero would give 0, the following
    // midnight, so negative times must round down.
    EXPECT_EQ(OfferCalendar::StartOfDay(*OfferCalendar::At(1969, 12, 31, 12)), -86400);

    const auto c = OfferCalendar::ToCivil(*OfferCalendar::At(2000, 2, 29, 5));
    EXPECT_EQ(c.year, 2000);
    EXPECT_EQ(c.month, 2);
    EXPECT_EQ(c.day, 29);
}

// The 64-bit extremes have to be turned away before any arithmetic, where they would overflow.
// 2100 is no leap year, while 2000, divisible by 400, is.
TEST(OfferCalendar, FieldsOutsideTheCalendarAreNoDate) {
    struct Case { int64_t y, m, d, h; };
    for (const Case c : {Case{2024, 13, 1, 0}, Case{2024, 0, 1, 0}, Case{2023, 2, 29, 0}, Case{2100, 2, 29, 0},
                         Case{2024, 4, 31, 0}, Case{2024, 1, 0, 0}, Case{2024, 1, 1, 24}, Case{2024, 1, 1, -1},
                         Case{0, 1, 1, 0}, Case{10000, 1, 1, 0}, Case{INT64_MAX, 1, 1, 0},
                         Case{2024, INT64_MIN, 1, 0}, Case{2024, 1, INT64_MAX, 0}})
        EXPECT_FALSE(OfferCalendar::At(c.y, c.m, c.d, c.h).has_value()) << c.y << "-" << c.m << "-" << c.d << " " << c.h;
    EXPECT_TRUE(OfferCalendar::At(2000, 2, 29, 23).has_value());
}

TEST(OfferCalendar, MonthsAndDaysStayInsideTheRange) {
    EXPECT_EQ(OfferCalendar::StartOfNextMonth(*OfferCalendar::At(2024, 3, 20, 10)), OfferCalendar::At(2024, 4, 1, 0));
    EXPECT_EQ(OfferCalendar::StartOfNextMonth(*OfferCalendar::At(2024, 12, 31, 23)), OfferCalendar::At(2025, 1, 1, 0));
    // The next month would start in year 10000, outside the range.
    EXPECT_FALSE(OfferCalendar::StartOfNextMonth(*OfferCalendar::At(9999, 12, 5, 0)).has_value());

    EXPECT_EQ(OfferCalendar::AddDaysClamped(0, 3), 3 * 86400);
    EXPECT_EQ(OfferCalendar::AddDaysClamped(0, -2), -2 * 86400);
    // Adding days stops at the ends of the range, whereas FromUnix below gives no date when it
    // leaves it.
    EXPECT_EQ(OfferCalendar::AddDaysClamped(0, INT64_MAX), OfferCalendar::MaxDate);
    EXPECT_EQ(OfferCalendar::AddDaysClamped(0, INT64_MIN), OfferCalendar::MinDate);
    EXPECT_FALSE(OfferCalendar::FromUnix(INT64_MAX, 0).has_value());
    EXPECT_FALSE(OfferCalendar::FromUnix(OfferCalendar::MaxDate, 60).has_value());
    // The second argument is an offset in minutes: 1000 - 60 is 940.
    EXPECT_EQ(OfferCalendar::FromUnix(1000, -1), 940);
}

}  // namespace
