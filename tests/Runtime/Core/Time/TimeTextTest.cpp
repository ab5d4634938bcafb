/*
 * Checks the text forms in which time spans and dates are written and parsed, plus the epoch and
 * tick conversions. Good values are compared exactly in milliseconds, and malformed text must give
 * an empty optional rather than a nearby value.
 */
#include "Runtime/Core/Time/TimeText.h"

#include <gtest/gtest.h>

#include "Runtime/Core/Time/DateTimeExtensions.h"

namespace {

using namespace Orvane::Platform::Time;

struct SpanCase { int64_t ms; const char* text; };
void PrintTo(const SpanCase& c, std::ostream* os) { *os << c.ms; }

class TimeSpanCases : public ::testing::TestWithParam<SpanCase> {};

// Days and the seven-digit fraction appear only when not zero, and one leading minus covers the
// whole span. For example, 3 days + 61001 ms is 1 min 1.001 s past the days: 3.00:01:01.0010000.
TEST_P(TimeSpanCases, ConstantFormRoundTrips) {
    const SpanCase c = GetParam();
    EXPECT_EQ(FormatTimeSpan(c.ms), c.text);
    EXPECT_EQ(ParseTimeSpan(c.text), c.ms);
}

INSTANTIATE_TEST_SUITE_P(Table, TimeSpanCases, ::testing::Values(
    SpanCase{0, "00:00:00"},
    SpanCase{3600000, "01:00:00"},
    SpanCase{-1500, "-00:00:01.5000000"},
    SpanCase{86400000LL * 3 + 61001, "3.00:01:01.0010000"},
    SpanCase{-86400000LL * 400 - 1, "-400.00:00:00.0010000"}));

TEST(TimeSpanText, ShorterFormsParseAndMalformedTextDoesNot) {
    EXPECT_EQ(ParseTimeSpan("10:30"), 37800000);
    EXPECT_EQ(ParseTimeSpan("00:00:00.12"), 120);
    EXPECT_EQ(ParseTimeSpan("00:00:00.12345678"), std::nullopt);
    for (const char* bad : {"", "abc", "24:00:00", "00:60:00", "00:00:60", "1:2:3x", "-", "5", "123:00:00"})
        EXPECT_EQ(ParseTimeSpan(bad), std::nullopt) << bad;
}

// Formatting drops the milliseconds, so 999 ms are lost and parsing returns a value ending in 000.
TEST(InvariantDateTimeText, WholeSecondsInMonthDayYearOrder) {
    EXPECT_EQ(FormatInvariantDateTime(0), "01/01/1970 00:00:00");
    EXPECT_EQ(FormatInvariantDateTime(1709296205999), "03/01/2024 12:30:05");
    EXPECT_EQ(FormatInvariantDateTime(-1000), "12/31/1969 23:59:59");
    EXPECT_EQ(ParseInvariantDateTime("03/01/2024 12:30:05"), 1709296205000);
    EXPECT_EQ(ParseInvariantDateTime("02/29/2024 00:00:00"), 1709164800000);
    for (const char* bad : {"", "02/30/2024 00:00:00", "13/01/2024 00:00:00", "3/1/2024 12:30:05",
                            "03/01/2024 12:30", "03/01/2024 24:00:00", "01/01/0000 00:00:00"})
        EXPECT_EQ(ParseInvariantDateTime(bad), std::nullopt) << bad;
}

// ToMillis divides by 10000 and cuts toward zero, giving -1234 rather than -1235. 253402300800 is
// the first second of year 10000.
TEST(DateTimeExtensions, EpochHelpers) {
    EXPECT_EQ(DateTimeExtensions::FromEpoch(1700000000), 1700000000000);
    EXPECT_EQ(DateTimeExtensions::FromEpoch(-1), -1000);
    EXPECT_EQ(DateTimeExtensions::ToMillis(12345678), 1234);   // truncated
    EXPECT_EQ(DateTimeExtensions::ToMillis(-12345678), -1234);
    EXPECT_THROW(DateTimeExtensions::FromEpoch(253402300800), std::out_of_range);
    EXPECT_THROW(DateTimeExtensions::FromEpoch(INT64_MIN), std::out_of_range);
}

}  // namespace
