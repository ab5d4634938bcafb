#include "engine/text/Format.h"

#include "engine/text/Utf.h"

namespace engine::detail {
namespace {

constexpr int kMaxIndex = 1000000;  // as .NET: larger indexes and widths are malformed
constexpr int kMaxWidth = 1000000;

[[noreturn]] void Malformed(std::string_view format) {
    throw FormatError("Input string was not in a correct format: \"" + std::string(format) + "\"");
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string FormatImpl(std::string_view format, const FormatArg* args, size_t count) {
    std::string out;
    out.reserve(format.size() + 16 * count);
    const size_t len = format.size();
    size_t pos = 0;
    while (pos < len) {
        char ch = format[pos++];
        if (ch == '}') {
            if (pos < len && format[pos] == '}') {
                out += '}';
                ++pos;
                continue;
            }
            Malformed(format);
        }
        if (ch != '{') {
            out += ch;
            continue;
        }
        if (pos < len && format[pos] == '{') {
            out += '{';
            ++pos;
            continue;
        }

        // {index[,alignment][:format]}
        if (pos >= len || !IsDigit(format[pos])) Malformed(format);
        int index = 0;
        while (pos < len && IsDigit(format[pos])) {
            index = index * 10 + (format[pos++] - '0');
            if (index >= kMaxIndex) Malformed(format);
        }
        while (pos < len && format[pos] == ' ') ++pos;

        int width = 0;
        bool leftAlign = false;
        if (pos < len && format[pos] == ',') {
            ++pos;
            while (pos < len && format[pos] == ' ') ++pos;
            if (pos < len && format[pos] == '-') {
                leftAlign = true;
                ++pos;
            }
            if (pos >= len || !IsDigit(format[pos])) Malformed(format);
            while (pos < len && IsDigit(format[pos])) {
                width = width * 10 + (format[pos++] - '0');
                if (width >= kMaxWidth) Malformed(format);
            }
            while (pos < len && format[pos] == ' ') ++pos;
        }

        std::string_view spec;
        if (pos < len && format[pos] == ':') {
            size_t start = ++pos;
            while (pos < len && format[pos] != '}') {
                if (format[pos] == '{') Malformed(format);
                ++pos;
            }
            spec = format.substr(start, pos - start);
        }
        if (pos >= len || format[pos] != '}') Malformed(format);
        ++pos;

        if (static_cast<size_t>(index) >= count) {
            throw FormatError("Index (zero based) must be greater than or equal to zero and less than the size "
                              "of the argument list: {" + std::to_string(index) + "} in \"" +
                              std::string(format) + "\"");
        }
        std::string text = FormatValue(args[index], spec);
        // widths count UTF-16 units, as the text's own length does
        int pad = width - static_cast<int>(Utf16Length(text));
        if (pad > 0 && !leftAlign) out.append(pad, ' ');
        out += text;
        if (pad > 0 && leftAlign) out.append(pad, ' ');
    }
    return out;
}

}  // namespace engine::detail
