#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine {

// A composite format string that does not match its arguments ("{", a missing index, a bad
// alignment). Thrown by Format.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The most bytes one format call writes. Translated texts are format strings from outside, and an
// alignment may be up to 999,999 wide: a few kilobytes of "{0,999999}" would otherwise ask for
// gigabytes. Every text of the game is far shorter.
inline constexpr size_t kFormatOutputLimit = size_t{1} << 20;

// One argument of a composite format, kept with the type it came from so that numbers format by
// their own rules (a float rounds to fewer digits than a double, an int8 prints hex in 2 digits).
struct FormatArg {
    enum class Kind { Signed, Unsigned, Float, Double, Bool, Text };
    Kind kind = Kind::Text;
    int64_t i = 0;
    uint64_t u = 0;
    double d = 0.0;
    int bytes = 8;           // width of an integer, for hex of negative values
    std::string_view text;   // borrowed while Format runs
    std::string owned;       // for arguments converted to text

    std::string_view View() const { return owned.empty() ? text : std::string_view(owned); }
};

namespace detail {

template <class T>
concept HasToStringMember = requires(const T& v) { { v.ToString() } -> std::convertible_to<std::string>; };
template <class T>
concept HasToStringFree = requires(const T& v) { { ToString(v) } -> std::convertible_to<std::string>; };
template <class T>
concept Streamable = requires(std::ostream& os, const T& v) { os << v; };

template <class T>
FormatArg MakeArg(const T& v) {
    using U = std::remove_cvref_t<T>;
    FormatArg a;
    if constexpr (std::is_same_v<U, bool>) {
        a.kind = FormatArg::Kind::Bool;
        a.i = v ? 1 : 0;
    } else if constexpr (std::is_same_v<U, char>) {
        a.owned = std::string(1, v);
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
        a.kind = FormatArg::Kind::Signed;
        a.i = static_cast<int64_t>(v);
        a.bytes = sizeof(U);
    } else if constexpr (std::is_integral_v<U>) {
        a.kind = FormatArg::Kind::Unsigned;
        a.u = static_cast<uint64_t>(v);
        a.bytes = sizeof(U);
    } else if constexpr (std::is_same_v<U, float>) {
        a.kind = FormatArg::Kind::Float;
        a.d = v;
    } else if constexpr (std::is_floating_point_v<U>) {
        a.kind = FormatArg::Kind::Double;
        a.d = static_cast<double>(v);
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
        a.text = v ? std::string_view(v) : std::string_view();  // a null text prints as nothing
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
        a.text = std::string_view(v);
    } else if constexpr (HasToStringMember<U>) {
        a.owned = v.ToString();
    } else if constexpr (HasToStringFree<U>) {
        a.owned = ToString(v);
    } else if constexpr (std::is_enum_v<U>) {
        return MakeArg(static_cast<std::underlying_type_t<U>>(v));
    } else if constexpr (Streamable<U>) {
        std::ostringstream s;
        s << v;
        a.owned = s.str();
    } else {
        static_assert(sizeof(U) == 0, "engine::Format cannot print this type: give it ToString()");
    }
    return a;
}

std::string FormatImpl(std::string_view format, const FormatArg* args, size_t count);

}  // namespace detail

// .NET composite formatting with the invariant culture: "{index[,alignment][:format]}", "{{" and
// "}}" for braces. Numbers take the standard ("D", "N0", "F2", "G", "X", "E", "P", "C", "R") and
// custom ("0.##", "#,0", "00", "0%") numeric formats as the Mono runtime printed them: a float
// with no format shows 7 significant digits and a double 15 (0.15f * 100 prints "15"); only "R"
// prints the shortest text that reads back. Bools print "True" / "False". Throws FormatError when
// the text does not match its arguments, a standard format asks for a precision over 100, or the
// output would pass kFormatOutputLimit (checked before the text is built).
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return detail::FormatImpl(format, nullptr, 0);
    } else {
        const FormatArg list[] = {detail::MakeArg(args)...};
        return detail::FormatImpl(format, list, sizeof...(Args));
    }
}

// One value in one numeric or standard format, as "{0:format}" would print it.
std::string FormatValue(const FormatArg& arg, std::string_view format);
template <class T>
std::string ToText(const T& value, std::string_view format = {}) {
    return FormatValue(detail::MakeArg(value), format);
}

}  // namespace engine
