#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Text is UTF-8 inside the engine; lengths, limits, hashes and ordinal orders that players and
// peers see count UTF-16 code units, as the platform's own strings do. Malformed input decodes
// to U+FFFD per bad sequence, never fails.

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// The code point that starts at byte i, moving i past it (U+FFFD and one byte for a malformed
// sequence).
char32_t NextCodePoint(std::string_view utf8, size_t& i);

// Calls unit(char16_t) for each UTF-16 code unit of the text in order, without building the
// UTF-16 string.
template <class F>
void ForEachUtf16Unit(std::string_view utf8, F&& unit) {
    for (size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            unit(static_cast<char16_t>(b));
            ++i;
            continue;
        }
        char32_t cp = NextCodePoint(utf8, i);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            unit(static_cast<char16_t>(0xD800 + (cp >> 10)));
            unit(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            unit(static_cast<char16_t>(cp));
        }
    }
}

// Number of UTF-16 code units of the text (a character beyond U+FFFF counts two).
size_t Utf16Length(std::string_view utf8);

// The longest prefix of at most maxUnits UTF-16 units that does not split a surrogate pair.
std::string Utf16Truncate(std::string_view utf8, size_t maxUnits);

// Ordinal comparison by UTF-16 code units (<0, 0, >0).
int CompareOrdinalUtf16(std::string_view a, std::string_view b);

// Invariant-culture lower and upper case (culture-independent, never Turkish rules).
std::string ToLowerInvariant(std::string_view utf8);
std::string ToUpperInvariant(std::string_view utf8);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace engine
