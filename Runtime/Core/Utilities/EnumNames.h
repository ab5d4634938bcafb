#pragma once

#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Orvane::Platform::Utilities {

// Names of a dense enumeration (values 0..N-1). An undefined value prints as its number, the way
// the platform prints enumerations.
template <class E, std::size_t N>
std::string EnumName(const std::array<std::string_view, N>& names, E value) {
    const auto index = static_cast<long long>(value);
    if (index >= 0 && static_cast<std::size_t>(index) < N) {
        return std::string(names[static_cast<std::size_t>(index)]);
    }
    return std::to_string(index);
}

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// The member whose name matches the text ignoring case, or none.
template <class E, std::size_t N>
std::optional<E> EnumParseIgnoreCase(const std::array<std::string_view, N>& names, std::string_view text) {
    for (std::size_t i = 0; i < N; ++i) {
        if (EqualsIgnoreCase(names[i], text)) return static_cast<E>(i);
    }
    return std::nullopt;
}

}  // namespace Orvane::Platform::Utilities
