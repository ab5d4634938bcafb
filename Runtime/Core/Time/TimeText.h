#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Orvane::Platform::Time {

// The invariant constant form of a time span: [-][d.]hh:mm:ss[.fffffff] (the fraction only
// when not zero, always seven digits).
std::string FormatTimeSpan(int64_t milliseconds);
// Reads [-][d.]hh:mm[:ss[.f{1,7}]] back, truncated to milliseconds; none when malformed.
std::optional<int64_t> ParseTimeSpan(std::string_view text);

// Invariant-culture date and time text of a UTC instant: "MM/dd/yyyy HH:mm:ss" (whole seconds).
std::string FormatInvariantDateTime(int64_t unixMilliseconds);
// Reads that form back (Unix milliseconds); none when malformed or not a real date.
std::optional<int64_t> ParseInvariantDateTime(std::string_view text);

}  // namespace Orvane::Platform::Time
