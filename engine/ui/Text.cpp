#include "engine/ui/Text.h"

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
            // A lone "<" (no closing bracket) is text, not a tag.
            if (close != std::string::npos && close > i + 1) {
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace engine
