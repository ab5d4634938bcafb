#pragma once

#include <cstdint>
#include <string_view>

namespace Orvane::Platform {

// Hash codes of the SDK's value records, stable across runs and processes.

// 32-bit FNV-1a over the text's UTF-16 code units.
std::int32_t TextHashCode(std::string_view utf8);

// A 64-bit integer folded to 32 bits: the low half exclusive-or the high half.
constexpr std::int32_t Int64HashCode(std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32));
}

// (h × 33) exclusive-or a, in 32-bit wrap-around arithmetic.
constexpr std::int32_t CombineHashCodes(std::int32_t h, std::int32_t a) {
    const auto uh = static_cast<std::uint32_t>(h);
    return static_cast<std::int32_t>(((uh << 5) + uh) ^ static_cast<std::uint32_t>(a));
}

}  // namespace Orvane::Platform
