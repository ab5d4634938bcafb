/*
 * Turns bytes into Base64 text and back, working on groups of three bytes and four characters
 * through one 24-bit number. Decoding is strict: a wrong length, a foreign character or misplaced
 * padding gives no result, while empty input gives an empty one.
 */
#include "Runtime/Core/Utilities/Base64.h"

#include <cstdint>

namespace Orvane::Platform {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int DigitValue(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t left = bytes.size() - i;
        // The first byte takes the top 8 of 24 bits, and missing bytes stay zero. "Ma" gives
        // 0x4D6100, whose 6-bit parts 19, 22 and 4 print as "TWE=".
        std::uint32_t n = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (left > 1) n |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
        if (left > 2) n |= static_cast<std::uint8_t>(bytes[i + 2]);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += left > 1 ? kAlphabet[(n >> 6) & 63] : '=';
        out += left > 2 ? kAlphabet[n & 63] : '=';
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int padding = 0;
        std::uint32_t n = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // Padding may stand only in the last two places of the last group.
            if (c == '=' && last && k >= 2) {
                ++padding;
                n <<= 6;
                continue;
            }
            const int v = DigitValue(c);
            // A digit after padding is refused, as in "TW=E".
            if (v < 0 || padding > 0) return std::nullopt;
            n = (n << 6) | static_cast<std::uint32_t>(v);
        }
        out += static_cast<char>((n >> 16) & 0xFF);
        // Each "=" stands for one byte less: "TWE=" yields two bytes, "TQ==" one.
        if (padding < 2) out += static_cast<char>((n >> 8) & 0xFF);
        if (padding < 1) out += static_cast<char>(n & 0xFF);
    }
    return out;
}

}  // namespace Orvane::Platform
