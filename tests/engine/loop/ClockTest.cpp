/*
 * Checks the replaceable clock, the time zone offsets, the choice of locale and the reading and
 * writing of round-trip time text. Test values put into Clock are static, so the ClockTest fixture
 * resets them after each case. The zone comes from the TZ variable of the process, which cases
 * that set it directly save and put back.
 */
#include "engine/loop/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "tests/support/ScopedTimeZone.h"

namespace {

using engine::Clock;

class ClockTest : public ::testing::Test {
protected:
    // Runs after a failed case too, so an injected time or offset does not reach the next one.
    void TearDown() override { Clock::ResetForTests(); }
};

TEST_F(ClockTest, TheInjectedClockDrivesSecondsAndMilliseconds) {
    Clock::SetNowForTests(1700000000999);
    EXPECT_EQ(Clock::UtcNowMilliseconds(), 1700000000999);
    EXPECT_EQ(Clock::UtcNowSeconds(), 1700000000);
    Clock::AdvanceForTests(1);
    EXPECT_EQ(Clock::UtcNowSeconds(), 1700000001);
    Clock::SetNowForTests(-1);  // before the epoch still counts down, not toward zero
    // Plain integer division would turn -1 / 1000 into 0, so the seconds have to be rounded down.
    EXPECT_EQ(Clock::UtcNowSeconds(), -1);
    Clock::SetSourceForTests([] { return int64_t{5000}; });
    EXPECT_EQ(Clock::UtcNowSeconds(), 5);
    Clock::ResetForTests();
    EXPECT_GT(Clock::UtcNowSeconds(), 1600000000);
}

// A TZ value and the standard offset expected for it, in minutes east of UTC.
struct Zone {
    const char* tz;
    int32_t minutes;
};

TEST_F(ClockTest, BaseOffsetIgnoresDaylightSaving) {
    const char* old = std::getenv("TZ");
    // Copied, because the pointer from getenv may no longer be valid once setenv has changed the
    // variable.
    const std::string saved = old ? old : "";
    // In a POSIX TZ string the sign counts west of UTC: NPT-5:45 lies east, 5 * 60 + 45 = 345, and
    // EST5 gives -300.
    std::vector<Zone> zones = {{"NPT-5:45", 345}, {"UTC0", 0}, {"EST5EDT,M3.2.0,M11.1.0", -300},
                               {"NST3:30NDT", -210},
                               {"LMT-0:05:30", 5}, {"LMT+0:05:30", -5}};  // seconds are cut toward zero
    // A zone name works only where the zone database is installed, so it is tried only if its file
    // is there.
    if (std::filesystem::exists("/usr/share/zoneinfo/Asia/Kathmandu")) zones.push_back({"Asia/Kathmandu", 345});
    for (const Zone& z : zones) {
        setenv("TZ", z.tz, 1);
        // tzset is not called in this loop, so the call itself has to pick up the new TZ.
        EXPECT_EQ(Clock::BaseUtcOffsetMinutes(), z.minutes) << z.tz;
    }
    if (old) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
    tzset();
    Clock::SetBaseUtcOffsetForTests(60);
    EXPECT_EQ(Clock::BaseUtcOffsetMinutes(), 60);
}

// 2025 in Berlin: summer time from 30 March 01:00 UTC to 26 October 01:00 UTC.
constexpr int64_t kWinterNoonUtc = 1736942400;  // 2025-01-15T12:00:00Z
constexpr int64_t kSummerNoonUtc = 1752580800;  // 2025-07-15T12:00:00Z
constexpr int64_t kSpringChangeUtc = 1743296400;  // 2025-03-30T01:00:00Z
constexpr int64_t kAutumnChangeUtc = 1761440400;  // 2025-10-26T01:00:00Z

TEST_F(ClockTest, TheOffsetInForceFollowsDaylightSavingWhileTheBaseOffsetDoesNot) {
    ScopedTimeZone zone(ScopedTimeZone::Berlin);
    EXPECT_EQ(Clock::UtcOffsetMinutesAt(kWinterNoonUtc), 60);
    EXPECT_EQ(Clock::UtcOffsetMinutesAt(kSummerNoonUtc), 120);
    // The second before the change still has the old offset; the instant of the change has the new
    // one.
    EXPECT_EQ(Clock::UtcOffsetMinutesAt(kSpringChangeUtc - 1), 60);
    EXPECT_EQ(Clock::UtcOffsetMinutesAt(kSpringChangeUtc), 120);
    EXPECT_EQ(Clock::UtcOffsetMinutesAt(kAutumnChangeUtc - 1), 120);
    EXPECT_EQ(Clock::UtcOffsetMinutesAt(kAutumnChangeUtc), 60);
    Clock::SetNowForTests(kSummerNoonUtc * 1000);
    EXPECT_EQ(Clock::BaseUtcOffsetMinutes(), 60);  // the standard offset, in summer too

    Clock::SetBaseUtcOffsetForTests(-180);  // a test zone without daylight saving
    EXPECT_EQ(Clock::UtcOffsetMinutesAt(kSummerNoonUtc), -180);
    // This zone is three hours behind UTC, so a wall clock reading is reached three hours later
    // than the same reading in UTC.
    EXPECT_EQ(Clock::UtcSecondsOfLocal(kSummerNoonUtc), kSummerNoonUtc + 3 * 3600);
}

TEST_F(ClockTest, AWallTimeMapsToTheInstantTheDeviceShowsIt) {
    ScopedTimeZone zone(ScopedTimeZone::Berlin);
    struct Case {
        // wall is the clock reading counted in seconds as if it were UTC: noon UTC in winter shows
        // as 13:00 in Berlin, which is kWinterNoonUtc + 3600.
        int64_t wall, utc;
    } cases[] = {
        {kWinterNoonUtc + 3600, kWinterNoonUtc},
        {kSummerNoonUtc + 7200, kSummerNoonUtc},
        {kSpringChangeUtc + 7200, kSpringChangeUtc},              // 03:00 summer time
        {kSpringChangeUtc + 3600 + 1800, kSpringChangeUtc + 1800},  // 02:30 is skipped: the winter offset
        {kAutumnChangeUtc + 3600 + 1800, kAutumnChangeUtc - 1800},  // 02:30 comes twice: the first
        {kAutumnChangeUtc + 7200, kAutumnChangeUtc + 3600},         // 03:00 winter time
    };
    // The skipped 02:30 less the winter hour is half an hour after the spring change. The doubled
    // 02:30 less two summer hours is half an hour before the autumn change, so the earlier instant
    // is chosen.
    for (const Case& c : cases) EXPECT_EQ(Clock::UtcSecondsOfLocal(c.wall), c.utc) << c.wall;
}

TEST_F(ClockTest, LocaleFromTheEnvironmentOrEnglish) {
    Clock::SetLocaleSourceForTests([] { return std::string("pt_BR.UTF-8"); });
    // The encoding after the dot is cut and the underscore becomes a hyphen. The language is the
    // part before it.
    EXPECT_EQ(Clock::SelectedLocale(), "pt-BR");
    EXPECT_EQ(Clock::SystemLanguage(), "pt");
    Clock::SetLocaleSourceForTests([] { return std::string("C.UTF-8"); });
    // C names no language, so asking for the locale throws, while SystemLanguage catches this and
    // falls back to English.
    EXPECT_THROW(Clock::SelectedLocale(), std::runtime_error);
    EXPECT_EQ(Clock::SystemLanguage(), "en");
    Clock::SetLocaleSourceForTests([]() -> std::string { throw std::runtime_error("no locale service"); });
    EXPECT_EQ(Clock::SystemLanguage(), "en");
}

TEST(RoundTrip, FormatsSevenFractionDigitsInUtc) {
    EXPECT_EQ(engine::FormatRoundTrip(0), "1970-01-01T00:00:00.0000000Z");
    // Milliseconds fill the first three of the seven digits and the rest are zeros.
    EXPECT_EQ(engine::FormatRoundTrip(1709296205123), "2024-03-01T12:30:05.1230000Z");
    EXPECT_EQ(engine::FormatRoundTrip(-1), "1969-12-31T23:59:59.9990000Z");
    // Ticks are counted from 1970 too, ten million to the second, so here all seven digits carry a
    // value.
    EXPECT_EQ(engine::FormatRoundTripTicks(17092962051234567), "2024-03-01T12:30:05.1234567Z");
    EXPECT_EQ(engine::FormatRoundTrip(951782400000), "2000-02-29T00:00:00.0000000Z");
}

TEST(RoundTrip, ParsesBackToUtc) {
    // The last two values are the first millisecond of year 1 and the last one of year 9999, the
    // ends of what a four-digit year can hold.
    for (int64_t ms : {int64_t{0}, int64_t{1709296205123}, int64_t{-62135596800000}, int64_t{253402300799999}}) {
        EXPECT_EQ(engine::ParseRoundTrip(engine::FormatRoundTrip(ms)), ms);
    }
    EXPECT_EQ(engine::ParseRoundTripTicks("2024-03-01T12:30:05.1234567Z"), 17092962051234567);
    EXPECT_EQ(engine::ParseRoundTrip("2024-03-01T14:30:05.123+02:00"), 1709296205123);
    // The offset is taken away: 07:00:05 at -05:30 is 12:30:05 UTC. A missing fraction counts as
    // zero.
    EXPECT_EQ(engine::ParseRoundTrip("2024-03-01T07:00:05-05:30"), 1709296205000);
    // Covers a missing time, days that do not exist, hour 24, a point without digits, trailing
    // text, year 0 and a one-digit month. All give nullopt instead of a corrected date.
    for (const char* bad : {"", "2024-03-01", "2024-02-30T00:00:00Z", "2023-02-29T00:00:00Z", "2024-03-01T24:00:00Z",
                            "2024-03-01T12:30:05.Z", "2024-03-01T12:30:05Zjunk", "0000-01-01T00:00:00Z",
                            "2024-3-01T12:30:05Z"}) {
        EXPECT_EQ(engine::ParseRoundTrip(bad), std::nullopt) << bad;
    }
}

TEST(RoundTrip, ATimeWithoutAZoneIsLocal) {
    const char* old = std::getenv("TZ");
    const std::string saved = old ? old : "";
    setenv("TZ", "NPT-5:45", 1);
    tzset();
    // 18:15:05 less 5:45 is 12:30:05 UTC.
    EXPECT_EQ(engine::ParseRoundTrip("2024-03-01T18:15:05.123"), 1709296205123);
    if (old) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
    tzset();
}

}  // namespace
