/*
 * Turns an upload batch into the JSON the logging service receives. nlohmann/json finds to_json by
 * argument-dependent lookup when a body is converted to ordered_json, and to_json passes each
 * message through RecordJson, which renames its top-level keys with SnakeCase. ordered_json keeps
 * keys in insertion order, so the order of the assignments is the order in the output.
 */
#include "Runtime/Core/Logging/Remote/LoggingServiceRequestBody.h"

#include <cctype>

#include <nlohmann/json.hpp>

namespace Orvane::Platform::Logging::Remote {
namespace {

nlohmann::ordered_json OptionalText(const std::optional<std::string>& text) {
    // An unset text is written as null, while a set but empty one stays an empty string.
    if (!text) return nullptr;
    return *text;
}

// Renames the record's own members; the metadata object inside keeps the field keys as logged.
nlohmann::ordered_json RecordJson(const LogMessage& message) {
    nlohmann::ordered_json renamed = nlohmann::ordered_json::object();
    const nlohmann::ordered_json original = message.LogMessage::ToJson();
    for (const auto& [key, value] : original.items()) renamed[SnakeCase(key)] = value;
    return renamed;
}

}  // namespace

std::string SnakeCase(const std::string& name) {
    std::string out;
    out.reserve(name.size() + 4);
    for (size_t i = 0; i < name.size(); ++i) {
        // std::isupper is undefined for negative values other than EOF, so a char above 127 has to
        // become unsigned first.
        const auto c = static_cast<unsigned char>(name[i]);
        if (std::isupper(c)) {
            // Each capital counts by itself: "ProjectID" gives "project_i_d", not "project_id".
            if (i > 0) out += '_';
            out += static_cast<char>(std::tolower(c));
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void to_json(nlohmann::ordered_json& j, const LoggingServiceRequestBody& body) {
    j = nlohmann::ordered_json::object();
    j["device_id"] = OptionalText(body.DeviceId);
    j["device_model"] = OptionalText(body.DeviceModel);
    j["os_version"] = OptionalText(body.OsVersion);
    j["locale"] = OptionalText(body.Locale);
    j["timezone"] = OptionalText(body.Timezone);
    j["is_smart"] = body.IsSmart;
    j["sdk_version"] = OptionalText(body.SdkVersion);
    j["project_id"] = OptionalText(body.ProjectId);
    j["project_name"] = OptionalText(body.ProjectName);
    j["project_version"] = OptionalText(body.ProjectVersion);
    j["session_id"] = OptionalText(body.SessionId);
    nlohmann::ordered_json messages = nlohmann::ordered_json::array();
    for (const auto& message : body.Messages) messages.push_back(RecordJson(message));
    j["messages"] = std::move(messages);
}

}  // namespace Orvane::Platform::Logging::Remote
