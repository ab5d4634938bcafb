#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/text/Format.h"

namespace Orvane::Platform::Logging::Utils {

// The logger's message rule: composite formatting when at least one argument is given, the text
// unchanged (braces and all) otherwise. Throws engine::FormatError when placeholders and
// arguments do not match.
struct StringUtils {
    static std::string Format(std::string_view text, std::span<const engine::FormatArg> objects) {
        if (objects.empty()) return std::string(text);
        return engine::detail::FormatImpl(text, objects.data(), objects.size());
    }
    template <class... A>
    static std::string Format(std::string_view text, const A&... objects) {
        if constexpr (sizeof...(A) == 0) {
            return std::string(text);
        } else {
            const engine::FormatArg args[] = {engine::detail::MakeArg(objects)...};
            return Format(text, std::span<const engine::FormatArg>(args, sizeof...(A)));
        }
    }
};

}  // namespace Orvane::Platform::Logging::Utils
