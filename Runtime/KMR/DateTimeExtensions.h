#pragma once

#include <cstdint>

namespace KMR {

// Epoch helpers of the utility library, on the same date-time values as the SDK's
// (100 ns ticks from 1970 in the value's own kind, or Unix milliseconds).
struct DateTimeExtensions {
    static int64_t ToMillis(int64_t unixTicks);
    // Unix milliseconds; throws std::out_of_range outside the years 1 to 9999.
    static int64_t FromEpoch(int64_t seconds);
    // Whole seconds: ToMillis / 1000, truncated.
    static int64_t ToEpoch(int64_t unixTicks);
};

}  // namespace KMR
