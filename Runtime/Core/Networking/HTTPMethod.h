#pragma once

#include <cstdint>
#include <string>

namespace Orvane::Platform::Networking {

enum class HTTPMethod : std::int32_t { Unknown = 0, Get = 1, Post = 2, Patch = 3, Put = 4 };

// The method's text on the wire ("GET", "POST", "PATCH", "PUT"); any other value gives "".
std::string ParseHTTPMethodEnum(HTTPMethod method);

}  // namespace Orvane::Platform::Networking
