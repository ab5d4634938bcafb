#pragma once

#include <cstdint>
#include <string>

namespace Orvane::Platform::Adjust {

// Makers whose phones may come with the game installed.
enum class AndroidManufacturer : std::int32_t { Xiaomi = 0 };

// The member name ("Xiaomi"); an undefined value gives its number.
inline std::string ToString(AndroidManufacturer manufacturer) {
    switch (manufacturer) {
        case AndroidManufacturer::Xiaomi: return "Xiaomi";
    }
    return std::to_string(static_cast<std::int32_t>(manufacturer));
}

}  // namespace Orvane::Platform::Adjust
