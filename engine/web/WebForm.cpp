/*
 * Builds a form body from fields kept raw in insertion order; escaping happens when Data() runs,
 * so Fields() still shows the text as it was added.
 */
#include "engine/web/WebForm.h"

namespace engine {

void WebForm::AddField(std::string name, std::string value) { fields.emplace_back(std::move(name), std::move(value)); }

std::string WebForm::Escape(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '*') {
            out.push_back(ch);
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            // UTF-8 text is escaped byte by byte: "é" is the bytes C3 A9 and becomes "%C3%A9".
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

std::string WebForm::Data() const {
    std::string out;
    for (const auto& [name, value] : fields) {
        // The '=' of an earlier field keeps out non-empty, even if its name and value were empty.
        if (!out.empty()) out.push_back('&');
        out += Escape(name);
        out.push_back('=');
        out += Escape(value);
    }
    return out;
}

}  // namespace engine
