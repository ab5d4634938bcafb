/*
 * Converts upload replies to and from JSON, with a success carrying no data in either direction.
 */
#include "Runtime/Core/Logging/Remote/LoggingResponse.h"

#include <nlohmann/json.hpp>

#include "engine/core/Narrow.h"

namespace Orvane::Platform::Logging::Remote {

void to_json(nlohmann::ordered_json& j, const LoggingResponse&) { j = nlohmann::ordered_json::object(); }

void from_json(const nlohmann::ordered_json&, LoggingResponse&) {}

void to_json(nlohmann::ordered_json& j, const ErrorResponse& r) {
    j = nlohmann::ordered_json{{"code", r.Code}, {"message", r.Message}};
}
void from_json(const nlohmann::ordered_json& j, ErrorResponse& r) {
    // A missing key or one of the wrong kind leaves the field as it was: "404" as text keeps Code
    // at 0 in a fresh ErrorResponse.
    if (const auto it = j.find("code"); it != j.end() && it->is_number_integer()) r.Code = engine::JsonIntegerClamped<std::int32_t>(*it, "Log upload status");
    if (const auto it = j.find("message"); it != j.end() && it->is_string()) r.Message = it->get<std::string>();
}

}  // namespace Orvane::Platform::Logging::Remote
