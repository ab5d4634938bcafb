#pragma once

#include <cstdint>

namespace KMR {

// The device's boot time as the phone reports it.
class BootTimePlugin {
public:
    // Unix milliseconds: 1970 plus getSystemBootTime() of the library's Java device-info class.
    static int64_t GetUtcBootTime();
};

}  // namespace KMR
