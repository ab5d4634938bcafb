#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/log/Log.h"

namespace engine {

// Narrowing of integers that come from outside (JSON replies, files, sums of designer values):
// a value is range-checked before it is cast, so 4294967297 never passes as 1. Two forms:
// `NarrowClamped` holds the value to the target's range and logs a warning naming the value
// ("Leaderboard rank 4294967297 is out of range, 2147483647 is used"); `NarrowChecked` gives
// none for a reader that rejects such a value instead.

template <std::integral To, std::integral From>
constexpr std::optional<To> NarrowChecked(From value) {
    if (!std::in_range<To>(value)) return std::nullopt;
    return static_cast<To>(value);
}

template <std::integral To, std::integral From>
To NarrowClamped(From value, std::string_view what) {
    if (std::in_range<To>(value)) return static_cast<To>(value);
    const To held = std::cmp_less(value, std::numeric_limits<To>::min()) ? std::numeric_limits<To>::min()
                                                                          : std::numeric_limits<To>::max();
    Log::Warning("{0} {1} is out of range, {2} is used", what, value, held);
    return held;
}

namespace detail {

// A whole double within To's range (2^digits is the first value above it).
template <std::integral To>
bool DoubleFits(double whole) {
    const double above = std::ldexp(1.0, std::numeric_limits<To>::digits);
    const double lowest = std::numeric_limits<To>::is_signed ? -above : 0.0;
    return whole >= lowest && whole < above;
}

}  // namespace detail

// The same for a JSON value (any nlohmann JSON type). A fractional number is cut toward zero
// first, as a plain integer read does.
template <std::integral To, class Json>
std::optional<To> JsonIntegerChecked(const Json& j) {
    if (j.is_number_unsigned()) return NarrowChecked<To>(j.template get<std::uint64_t>());
    if (j.is_number_integer()) return NarrowChecked<To>(j.template get<std::int64_t>());
    if (j.is_number_float()) {
        const double whole = std::trunc(j.template get<double>());
        if (!detail::DoubleFits<To>(whole)) return std::nullopt;
        return static_cast<To>(whole);
    }
    return std::nullopt;
}

// Not a number: the JSON library's type error, as a plain integer read gives.
template <std::integral To, class Json>
To JsonIntegerClamped(const Json& j, std::string_view what) {
    if (j.is_number_unsigned()) return NarrowClamped<To>(j.template get<std::uint64_t>(), what);
    if (j.is_number_integer()) return NarrowClamped<To>(j.template get<std::int64_t>(), what);
    if (j.is_number_float()) {
        const double whole = std::trunc(j.template get<double>());
        if (detail::DoubleFits<To>(whole)) return static_cast<To>(whole);
        const To held = whole < 0 ? std::numeric_limits<To>::min() : std::numeric_limits<To>::max();
        Log::Warning("{0} {1} is out of range, {2} is used", what, whole, held);
        return held;
    }
    return j.template get<To>();
}

}  // namespace engine
