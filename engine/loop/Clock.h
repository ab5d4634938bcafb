#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Wall-clock time in UTC as Unix seconds and milliseconds, the device's time zone and language.
// Everything is injectable so that tests run on a clock of their own.
class Clock {
public:
    static int64_t UtcNowSeconds();
    static int64_t UtcNowMilliseconds();

    // A test clock: fixed at `unixMilliseconds` until advanced or reset.
    static void SetNowForTests(int64_t unixMilliseconds);
    static void AdvanceForTests(int64_t milliseconds);
    // Any source of Unix milliseconds.
    static void SetSourceForTests(std::function<int64_t()> unixMilliseconds);

    // The local zone's base offset from UTC in whole minutes (standard time, daylight saving not
    // applied): -timezone / 60 after tzset(), so TZ=Asia/Kathmandu gives 345.
    static int32_t BaseUtcOffsetMinutes();
    // A test offset stands for a zone without daylight saving: both reads below give it too.
    static void SetBaseUtcOffsetForTests(std::optional<int32_t> minutes);

    // The offset of the device's clock from UTC in force at that instant, in whole minutes,
    // daylight saving included (tm_gmtoff of localtime_r): what the device's local time shows.
    static int32_t UtcOffsetMinutesAt(int64_t unixSeconds);
    // The instant at which the device's clock shows a wall time, given as seconds since
    // 1970-01-01T00:00 of that wall clock. A wall time repeated when the clocks go back is taken
    // at its first occurrence; one skipped when they go forward counts with the earlier offset.
    static int64_t UtcSecondsOfLocal(int64_t localWallSeconds);

    // The device's selected locale code ("en", "de", "pt-BR"), from the environment's locale.
    // Throws std::runtime_error when none can be read.
    static std::string SelectedLocale();
    // The language code of the locale, "en" when it cannot be read.
    static std::string SystemLanguage();
    // A replacement for the environment's locale; a source that throws is a read failure.
    static void SetLocaleSourceForTests(std::function<std::string()> source);

    static void ResetForTests();
};

// ISO 8601 round-trip form ("O") of a UTC time: "2024-03-01T12:30:05.1230000Z", always seven
// fraction digits. Ticks are 100 ns units since the Unix epoch.
std::string FormatRoundTrip(int64_t unixMilliseconds);
std::string FormatRoundTripTicks(int64_t unixTicks);

// Reads the round-trip form back to UTC. "Z" and "+hh:mm" / "-hh:mm" are honoured; a time
// without a zone is local time. 0 to 7 fraction digits. None when malformed or out of range.
std::optional<int64_t> ParseRoundTrip(std::string_view text);       // Unix milliseconds
std::optional<int64_t> ParseRoundTripTicks(std::string_view text);  // Unix ticks

}  // namespace engine
