#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Narrow.h"

namespace Orvane::Platform::Logging::Remote {

// The reply to a successful upload; nothing is read from it.
struct LoggingResponse {};

// Why an upload failed: the HTTP status (0 when the request never started) and the error text.
struct ErrorResponse : LoggingResponse {
    std::int32_t Code = 0;
    std::string Message;
};

inline void to_json(nlohmann::ordered_json& j, const LoggingResponse&) { j = nlohmann::ordered_json::object(); }
inline void from_json(const nlohmann::ordered_json&, LoggingResponse&) {}

inline void to_json(nlohmann::ordered_json& j, const ErrorResponse& r) {
    j = nlohmann::ordered_json{{"code", r.Code}, {"message", r.Message}};
}
inline void from_json(const nlohmann::ordered_json& j, ErrorResponse& r) {
    if (const auto it = j.find("code"); it != j.end() && it->is_number_integer()) r.Code = engine::JsonIntegerClamped<std::int32_t>(*it, "Log upload status");
    if (const auto it = j.find("message"); it != j.end() && it->is_string()) r.Message = it->get<std::string>();
}

}  // namespace Orvane::Platform::Logging::Remote
