#pragma once

#include <optional>
#include <string>

// Puts the process in a time zone (the TZ variable) for one test and restores the earlier zone
// when it ends. The engine's test offset is cleared for that time, so the zone's own rules,
// daylight saving included, are what the clock reads.
class ScopedTimeZone {
public:
    // The rules of Europe/Berlin written out, so no zone database is needed: UTC+1, and UTC+2
    // from the last Sunday of March 02:00 to the last Sunday of October 03:00.
    static constexpr const char* Berlin = "CET-1CEST,M3.5.0,M10.5.0/3";

    explicit ScopedTimeZone(const char* tz);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> saved;
};
