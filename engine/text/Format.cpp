/*
 * Expands a composite format string in one pass from left to right. Literal text is copied,
 * doubled braces become single ones, and each item is parsed, turned into text by FormatValue and
 * padded to its width. Each append to the output is preceded by a CheckRoom call, which keeps the
 * result within kFormatOutputLimit. Malformed input throws FormatError, and the partial output is
 * dropped.
 */
#include "engine/text/Format.h"

#include <algorithm>

#include "engine/text/Utf.h"

namespace engine::detail {
namespace {

constexpr int kMaxIndex = 1000000;  // as .NET: larger indexes and widths are malformed
constexpr int kMaxWidth = 1000000;

[[noreturn]] void Malformed(std::string_view format) {
    throw FormatError("Input string was not in a correct format: \"" + std::string(format) + "\"");
}

[[noreturn]] void TooLong() {
    throw FormatError("Formatted text would pass the limit of " + std::to_string(kFormatOutputLimit) + " bytes");
}

// Throws unless `more` bytes still fit after `used`.
void CheckRoom(size_t used, size_t more) {
    // Subtracting from the limit cannot overflow as `used + more` could. It needs `used` to be
    // within the limit, which holds because each append was checked first.
    if (more > kFormatOutputLimit - used) TooLong();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string FormatImpl(std::string_view format, const FormatArg* args, size_t count) {
    std::string out;
    // A guess of 16 bytes per argument, capped so that a long format cannot reserve more than the
    // output may hold.
    out.reserve(std::min(format.size() + 16 * count, kFormatOutputLimit));
    const size_t len = format.size();
    size_t pos = 0;
    while (pos < len) {
        char ch = format[pos++];
        if (ch == '}') {
            if (pos < len && format[pos] == '}') {
                CheckRoom(out.size(), 1);
                out += '}';
                ++pos;
                continue;
            }
            Malformed(format);
        }
        if (ch != '{') {
            CheckRoom(out.size(), 1);
            out += ch;
            continue;
        }
        // "{{0}}" therefore prints "{0}" and uses no argument.
        if (pos < len && format[pos] == '{') {
            CheckRoom(out.size(), 1);
            out += '{';
            ++pos;
            continue;
        }

        // {index[,alignment][:format]}
        if (pos >= len || !IsDigit(format[pos])) Malformed(format);
        int index = 0;
        while (pos < len && IsDigit(format[pos])) {
            index = index * 10 + (format[pos++] - '0');
            // Checked after every digit, so the value multiplied by 10 is always below 1,000,000
            // and the int cannot overflow.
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

        std::string_view itemFormat;
        if (pos < len && format[pos] == ':') {
            size_t start = ++pos;
            // The format ends at the first '}' and has no brace escapes: "{0:0.0}" yields "0.0".
            while (pos < len && format[pos] != '}') {
                if (format[pos] == '{') Malformed(format);
                ++pos;
            }
            itemFormat = format.substr(start, pos - start);
        }
        if (pos >= len || format[pos] != '}') Malformed(format);
        ++pos;

        // Tested only once the whole item has parsed, so bad syntax is reported ahead of a missing
        // argument.
        if (static_cast<size_t>(index) >= count) {
            throw FormatError("Index (zero based) must be greater than or equal to zero and less than the size "
                              "of the argument list: {" + std::to_string(index) + "} in \"" +
                              std::string(format) + "\"");
        }
        // a width alone past the limit fails before the value is formatted; a UTF-16 unit is at
        // least one byte, so the padded item is never shorter than its width
        CheckRoom(out.size(), static_cast<size_t>(width));
        std::string text = FormatValue(args[index], itemFormat);
        // widths count UTF-16 units, as the text's own length does
        int pad = width - static_cast<int>(Utf16Length(text));
        CheckRoom(out.size(), text.size() + static_cast<size_t>(std::max(pad, 0)));
        // "{0,5}" with "ab" gives pad 3 and three spaces in front; "{0,-5}" puts them behind. Text
        // wider than the width makes pad negative and is written whole.
        if (pad > 0 && !leftAlign) out.append(pad, ' ');
        out += text;
        if (pad > 0 && leftAlign) out.append(pad, ' ');
    }
    return out;
}

}  // namespace engine::detail
