#pragma once

#include <cstdint>

namespace Orvane::Platform {

// A smaller number is more severe. Suppress passes every filter and writes nothing locally.
enum class PlatformLogLevel : std::int32_t {
    Suppress = -1,
    Fatal = 0,
    Error = 1,
    Warn = 2,
    Info = 3,
    Debug = 4,
    Trace = 5,
};

}  // namespace Orvane::Platform
