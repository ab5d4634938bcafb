#include "engine/ui/Text.h"

#include <cctype>

namespace engine {

void Text::SetText(std::string_view value) {
    ++setTextCount;
    if (text == value) return;
    text.assign(value);
    SetVerticesDirty();
}

std::string Text::GetParsedText() const {
    if (!richText) return text;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            // A lone "<" (no closing bracket) is text, not a tag; so is one not followed by a tag
            // name or "/" (an escaped bracket).
            const unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
            const bool opensTag = std::isalpha(next) != 0 || next == '/';
            if (opensTag && close != std::string::npos && close > i + 1) {
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace engine
