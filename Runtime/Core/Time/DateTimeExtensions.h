#pragma once

#include <cstdint>

namespace Orvane::Platform::Time {

// Epoch helpers on the SDK's date-time values. A date-time here is a count of 100 ns ticks from
// 1970-01-01 00:00 in the value's own kind (UTC or local wall clock), or Unix milliseconds.
struct DateTimeExtensions {
    // Milliseconds from 1970-01-01 00:00 (same kind as the argument) to the date, truncated.
    static int64_t ToMillis(int64_t unixTicks);
    // The UTC instant 1970-01-01 00:00 plus `seconds`, as Unix milliseconds. Throws
    // std::out_of_range outside the years 1 to 9999, as a date-time cannot hold it.
    static int64_t FromEpoch(int64_t seconds);
};

}  // namespace Orvane::Platform::Time
