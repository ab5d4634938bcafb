#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Runtime/Services/Notifications/Notification.h"

namespace Orvane::Platform::Notifications {

// The device's clock as a date-time.
DateTime LocalNow();

// Unix seconds of a date-time, rounded down, and back.
std::int64_t ToUnixSeconds(DateTime time);
DateTime FromUnixSeconds(std::int64_t seconds);

// The time in the device's zone as "yyyy-MM-ddTHH:mm:ss" + a fraction of up to seven digits
// (trailing zeros and an empty fraction left out) + the offset in force at that time, daylight
// saving included, "+hh:mm" / "-hh:mm".
std::string FormatLocalIso(DateTime time);
// Reads that form back; "Z" and any offset are honoured, no zone is local time. None when
// malformed.
std::optional<DateTime> ParseIso(std::string_view text);

// "MM/dd/yyyy HH:mm:ss +00:00": the time in UTC.
std::string FormatUtcAnalytics(DateTime time);
// "MM/dd/yyyy HH:mm:ss" + " " + the offset in force at that time: the time in the device's zone.
std::string FormatLocalAnalytics(DateTime time);

}  // namespace Orvane::Platform::Notifications
