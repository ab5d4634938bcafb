#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Orvane::Platform::Logging::Remote {

// The reply to a successful upload; nothing is read from it.
struct LoggingResponse {};

// Why an upload failed: the HTTP status (0 when the request never started) and the error text.
struct ErrorResponse : LoggingResponse {
    std::int32_t Code = 0;
    std::string Message;
};

// An empty object for a success; keys "code" and "message" for a failure, each kept only when of
// the right kind.
void to_json(nlohmann::ordered_json& j, const LoggingResponse&);
void from_json(const nlohmann::ordered_json&, LoggingResponse&);
void to_json(nlohmann::ordered_json& j, const ErrorResponse& r);
void from_json(const nlohmann::ordered_json& j, ErrorResponse& r);

}  // namespace Orvane::Platform::Logging::Remote
