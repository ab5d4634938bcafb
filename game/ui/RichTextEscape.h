#pragma once

#include <string>
#include <string_view>

// Text from outside (player names, server texts) is shown in rich-text labels. A "<" followed by
// a zero-width space can never open a tag, so a name such as "<b>Bob" shows as typed.
inline std::string EscapeRichText(std::string_view text) {
    static constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '<') out += kZeroWidthSpace;
    }
    return out;
}
