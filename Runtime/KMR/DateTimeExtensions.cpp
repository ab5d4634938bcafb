/*
 * Forwards epoch conversions to the SDK's helper, deriving only whole seconds here.
 */
#include "Runtime/KMR/DateTimeExtensions.h"

#include "Runtime/Core/Time/DateTimeExtensions.h"

namespace KMR {

int64_t DateTimeExtensions::ToMillis(int64_t unixTicks) {
    return Orvane::Platform::Time::DateTimeExtensions::ToMillis(unixTicks);
}

int64_t DateTimeExtensions::FromEpoch(int64_t seconds) {
    return Orvane::Platform::Time::DateTimeExtensions::FromEpoch(seconds);
}

// A ToMillis result of 1999 gives 1, and -1500 gives -1.
int64_t DateTimeExtensions::ToEpoch(int64_t unixTicks) { return ToMillis(unixTicks) / 1000; }

}  // namespace KMR
