/*
 * Hashes text in unsigned arithmetic, where overflow wraps; an empty text yields the starting
 * value, cast to signed.
 */
#include "Runtime/Core/Utilities/HashCode.h"

#include "engine/text/Utf.h"

namespace Orvane::Platform {

std::int32_t TextHashCode(std::string_view utf8) {
    std::uint32_t h = 2166136261u;
    for (char16_t unit : engine::Utf8ToUtf16(utf8)) {
        h ^= static_cast<std::uint32_t>(unit);
        h *= 16777619u;
    }
    return static_cast<std::int32_t>(h);
}

}  // namespace Orvane::Platform
