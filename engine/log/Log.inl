#pragma once

// Least formatting until the composite formatter lands: "{N}" is replaced by the N-th argument.
#include <sstream>

namespace engine::detail {
template <class T>
std::string LogArgText(const T& v) {
    std::ostringstream s;
    if constexpr (std::is_same_v<T, bool>) s << (v ? "True" : "False"); else s << v;
    return s.str();
}
}  // namespace engine::detail

template <class... Args>
void engine::Log::Emit(LogLevel level, std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        Write(level, std::string(format));
    } else {
        std::vector<std::string> texts{detail::LogArgText(args)...};
        std::string out;
        for (size_t i = 0; i < format.size(); ++i) {
            if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' &&
                format[i + 1] >= '0' && format[i + 1] <= '9' &&
                static_cast<size_t>(format[i + 1] - '0') < texts.size()) {
                out += texts[format[i + 1] - '0'];
                i += 2;
            } else {
                out += format[i];
            }
        }
        Write(level, std::move(out));
    }
}
