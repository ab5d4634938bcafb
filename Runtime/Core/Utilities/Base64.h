#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Orvane::Platform {

// Standard Base64 (RFC 4648 alphabet, "=" padding) over bytes held in a string.
std::string Base64Encode(std::string_view bytes);
// The bytes, or none for text that is not padded Base64 of that alphabet (no white space).
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace Orvane::Platform
