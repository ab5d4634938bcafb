/*
 * Converts engine text between UTF-8 and UTF-16 and applies length, order and case rules to it.
 * Reading UTF-8 goes through Decode, which always moves forward and replaces bad input with
 * U+FFFD, so loops over damaged text still end. Writing UTF-8 goes through Encode, and case
 * mapping puts a per-character function between the two. The functions share no state and none of
 * them reports an error.
 */
#include "engine/text/Utf.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `i` (advancing it); malformed or overlong sequences and encoded
// surrogates give U+FFFD and skip one byte.
char32_t Decode(std::string_view s, size_t& i) {
    // The caller must ensure i < s.size(). For E2 82 AC the lead byte gives cp = 2 and two
    // continuation bytes; these make it 0x82, then 0x20AC.
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra;
    char32_t cp;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; min = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; min = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; min = 0x10000; }
    else { ++i; return kReplacement; }
    // i + extra is the index of the last byte needed, so a sequence cut off by the end of the text
    // is rejected before the loop reads past it.
    if (i + extra >= s.size()) { ++i; return kReplacement; }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        // Skipping just the lead byte lets decoding resume at the byte that broke the sequence: E2
        // 41 gives U+FFFD and then 'A'.
        if ((b & 0xC0) != 0x80) { ++i; return kReplacement; }
        cp = (cp << 6) | (b & 0x3F);
    }
    // min catches overlong forms. C0 80 decodes to 0, below 0x80, so it is rejected; the 80 is
    // then read as a lead byte and gives a second U+FFFD.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++i; return kReplacement; }
    i += extra + 1;
    return cp;
}

void Encode(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char32_t Lower(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    if (c == 0x130) return 'i';
    if (c == 0x178) return 0xFF;
    // In these ranges the even code is the capital and the next odd one its small letter, so
    // setting the low bit lowers a capital and leaves a small letter alone.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c | 1;
    // Here the parity is reversed: odd 0x139 is a capital and becomes 0x13A.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

char32_t Upper(char32_t c) {
    if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 32 : c;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
    if (c == 0xFF) return 0x178;
    // 0x131 is left out because clearing its low bit would turn it into 0x130, which is not its
    // capital.
    if ((c >= 0x100 && c <= 0x137 && c != 0x131) || (c >= 0x14A && c <= 0x177)) return c & ~char32_t{1};
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
    // 0x3C2, the final sigma, has no capital 32 below it and stays as it is.
    if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) return c - 32;
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return c;
}

template <class F>
std::string MapCase(std::string_view s, F map) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) Encode(out, map(Decode(s, i)));
    return out;
}

}  // namespace

char32_t NextCodePoint(std::string_view s, size_t& i) { return Decode(s, i); }

std::u16string Utf8ToUtf16(std::string_view s) {
    std::u16string out;
    // One byte per unit is enough: a four-byte sequence gives two units, and shorter sequences or
    // a bad byte give one.
    out.reserve(s.size());
    ForEachUtf16Unit(s, [&out](char16_t unit) { out += unit; });
    return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600. The extra ++i keeps the low half from being read again as a lone surrogate.
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;  // a lone surrogate
        }
        Encode(out, c);
    }
    return out;
}

size_t Utf16Length(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) { ++i; ++n; continue; }  // the common case, without decoding
        n += Decode(s, i) >= 0x10000 ? 2 : 1;
    }
    return n;
}

std::string Utf16Truncate(std::string_view s, size_t maxUnits) {
    size_t units = 0;
    size_t i = 0;
    while (i < s.size()) {
        // Decoding moves a copy of the index, so a character that does not fit stays out of the
        // prefix. With maxUnits 2, 'a' followed by U+1F600 yields just "a", since 1 + 2 exceeds 2.
        size_t next = i;
        size_t w = Decode(s, next) >= 0x10000 ? 2 : 1;
        if (units + w > maxUnits) break;
        units += w;
        i = next;
    }
    return std::string(s.substr(0, i));
}

int CompareOrdinalUtf16(std::string_view a, std::string_view b) {
    // UTF-8 byte order would differ: U+FF5E sorts before U+10000 as bytes, but after it here,
    // because the latter starts with unit D800.
    const std::u16string x = Utf8ToUtf16(a);
    const std::u16string y = Utf8ToUtf16(b);
    return x < y ? -1 : (y < x ? 1 : 0);
}

std::string ToLowerInvariant(std::string_view s) { return MapCase(s, Lower); }
std::string ToUpperInvariant(std::string_view s) { return MapCase(s, Upper); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return ToLowerInvariant(a) == ToLowerInvariant(b);
}

}  // namespace engine
