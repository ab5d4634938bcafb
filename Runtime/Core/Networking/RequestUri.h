#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Orvane::Platform::Networking {

// An absolute address split into its parts. Scheme and host are kept in lower case.
struct RequestUri {
    std::string Scheme;
    std::string UserInfo;  // without the "@"
    std::string Host;      // an IPv6 literal keeps its brackets
    std::optional<std::int32_t> Port;
    std::string Path;      // "/" when the address had none
    std::string Query;     // without the "?"
    std::string Fragment;  // without the "#"

    // None for text that is not an absolute address with a host (or has a bad port).
    static std::optional<RequestUri> Parse(std::string_view url);

    // The port given, or the scheme's default (https 443, http 80); -1 when unknown.
    std::int32_t EffectivePort() const;
    // "scheme://host:port" with the effective port.
    std::string Origin() const;
    std::string ToString() const;
};

// RFC 3986 percent-encoding: the unreserved characters A-Z, a-z, 0-9, "-", ".", "_" and "~" stay;
// every other byte of the UTF-8 text becomes "%" and two upper-case hexadecimal digits.
std::string PercentEncode(std::string_view text);

// The text as one path segment: percent-encoded as above with the characters of `alsoKept` left
// as they are, and a segment of dots only ("." and "..", path steps, not names) escaped too, so
// no client folds it into the path above.
std::string PercentEncodePathSegment(std::string_view text, std::string_view alsoKept = {});

}  // namespace Orvane::Platform::Networking
