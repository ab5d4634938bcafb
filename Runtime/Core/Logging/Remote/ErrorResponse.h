#pragma once

#include <cstdint>
#include <string>

namespace Orvane::Platform::Logging::Remote {

// A failed send to one of the maker's collectors: the HTTP status and the error's message.
struct ErrorResponse {
    std::int32_t Code = 0;
    std::string Message;
};

}  // namespace Orvane::Platform::Logging::Remote
