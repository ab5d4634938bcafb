/*
 * Turns 100 ns tick counts and Unix seconds into milliseconds with plain integer arithmetic,
 * refusing seconds that no date-time could hold.
 */
#include "Runtime/Core/Time/DateTimeExtensions.h"

#include <stdexcept>

namespace Orvane::Platform::Time {

namespace {
constexpr int64_t kMinUnixSeconds = -62135596800;  // 0001-01-01T00:00:00Z
constexpr int64_t kMaxUnixSeconds = 253402300799;  // 9999-12-31T23:59:59Z
}  // namespace

int64_t DateTimeExtensions::ToMillis(int64_t unixTicks) { return unixTicks / 10000; }

int64_t DateTimeExtensions::FromEpoch(int64_t seconds) {
    // The range check comes first, so the multiplication below cannot overflow int64.
    if (seconds < kMinUnixSeconds || seconds > kMaxUnixSeconds)
        throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
    return seconds * 1000;
}

}  // namespace Orvane::Platform::Time
