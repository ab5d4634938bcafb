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
