/*
 * Turns date-times into ISO and analytics text and back by counting 100-nanosecond ticks from the
 * epoch. Local text is made by looking up the zone offset for that instant, shifting the ticks by
 * it and printing the result as if it were UTC; the offset is then appended. The date-time itself
 * is never shifted.
 */
#include "Runtime/Services/Notifications/NotificationDates.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <cstdlib>

#include "engine/loop/Clock.h"
#include "engine/text/Format.h"

namespace Orvane::Platform::Notifications {

namespace {

constexpr std::int64_t kTicksPerMinute = 600'000'000;

std::int64_t ToTicks(DateTime time) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count() / 100;
}

// A date-time holds nanoseconds, so years outside about 1678..2262 are clamped to that range.
DateTime FromTicks(std::int64_t ticks) {
    // Dividing by 100 first keeps `ticks * 100` from overflowing: the largest count kept is
    // 92233720368547758, which gives 9223372036854775800 ns.
    constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 100;
    ticks = std::clamp(ticks, -kLimit, kLimit);
    return DateTime(std::chrono::duration_cast<DateTime::duration>(std::chrono::nanoseconds(ticks * 100)));
}

std::string OffsetText(std::int32_t minutes) {
    // The sign is taken before the division, since -30 / 60 is 0 and would lose it: -30 gives
    // "-00:30".
    const char sign = minutes < 0 ? '-' : '+';
    const std::int32_t magnitude = std::abs(minutes);
    return engine::Format("{0}{1:00}:{2:00}", std::string(1, sign), magnitude / 60, magnitude % 60);
}

// The round-trip text ("yyyy-MM-ddTHH:mm:ss.fffffffZ") of the wall-clock time shifted by the offset.
std::string ShiftedRoundTrip(DateTime time, std::int32_t offsetMinutes) {
    return engine::FormatRoundTripTicks(ToTicks(time) + offsetMinutes * kTicksPerMinute);
}

std::string AnalyticsLayout(const std::string& roundTrip) {
    // yyyy-MM-ddTHH:mm:ss -> MM/dd/yyyy HH:mm:ss
    return roundTrip.substr(5, 2) + "/" + roundTrip.substr(8, 2) + "/" + roundTrip.substr(0, 4) + " " +
           roundTrip.substr(11, 8);
}

}  // namespace

DateTime LocalNow() {
    // This is the UTC instant; no zone offset is added here.
    return DateTime(std::chrono::duration_cast<DateTime::duration>(
        std::chrono::milliseconds(engine::Clock::UtcNowMilliseconds())));
}

std::int64_t ToUnixSeconds(DateTime time) {
    // Floor matters before 1970: -0.5 s becomes -1, where a plain cast would give 0.
    return std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count();
}

DateTime FromUnixSeconds(std::int64_t seconds) {
    return DateTime(std::chrono::duration_cast<DateTime::duration>(std::chrono::seconds(seconds)));
}

std::string FormatLocalIso(DateTime time) {
    const std::int32_t offset = engine::Clock::UtcOffsetMinutesAt(ToUnixSeconds(time));
    std::string text = ShiftedRoundTrip(time, offset);
    text.pop_back();  // "Z"
    while (text.back() == '0') text.pop_back();
    // For whole seconds the loop removes the zeros of ".0000000" and the point goes here; the
    // point also stops the loop from eating zeros of the seconds, as in ":10".
    if (text.back() == '.') text.pop_back();
    return text + OffsetText(offset);
}

std::optional<DateTime> ParseIso(std::string_view text) {
    const auto ticks = engine::ParseRoundTripTicks(text);
    if (!ticks) return std::nullopt;
    return FromTicks(*ticks);
}

std::string FormatUtcAnalytics(DateTime time) { return AnalyticsLayout(ShiftedRoundTrip(time, 0)) + " +00:00"; }

std::string FormatLocalAnalytics(DateTime time) {
    const std::int32_t offset = engine::Clock::UtcOffsetMinutesAt(ToUnixSeconds(time));
    return AnalyticsLayout(ShiftedRoundTrip(time, offset)) + " " + OffsetText(offset);
}

}  // namespace Orvane::Platform::Notifications
