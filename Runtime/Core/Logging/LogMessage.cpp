/*
 * Turns log records into ordered JSON and their timestamps into text. Both ToJson methods start
 * with an empty object and let AddRecordMembers fill in the record's part, so the short and the
 * full form share the same keys and values. ordered_json keeps insertion order, so the order of
 * the assignments is the order of the output.
 */
#include "Runtime/Core/Logging/LogMessage.h"

#include <type_traits>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/loop/Clock.h"

namespace Orvane::Platform::Logging {
namespace {

nlohmann::ordered_json OptionalText(const std::optional<std::string>& text) {
    if (!text) return nullptr;
    return *text;
}

void AddRecordMembers(nlohmann::ordered_json& j, const LogMessage& m) {
    j["ClientTimestamp"] = FormatClientTimestamp(m.ClientTimestamp);
    j["ErrorMessage"] = OptionalText(m.ErrorMessage);
    j["StackTrace"] = OptionalText(m.StackTrace);
    j["Level"] = static_cast<std::int32_t>(m.Level);
    j["Message"] = m.Message;
    j["FunctionName"] = OptionalText(m.FunctionName);
    j["Filename"] = OptionalText(m.Filename);
    j["LineNumber"] = m.LineNumber;
    // Starting from an explicit object makes a record without fields print {} rather than null.
    nlohmann::ordered_json metadata = nlohmann::ordered_json::object();
    for (const auto& [key, value] : m.Metadata) metadata[key] = value.ToJson();
    j["Metadata"] = std::move(metadata);
}

}  // namespace

std::string FormatClientTimestamp(std::chrono::system_clock::time_point time) {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
    std::string text = engine::FormatRoundTripTicks(std::chrono::duration_cast<Ticks>(time.time_since_epoch()).count());
    // "yyyy-MM-ddTHH:mm:ss.fffffffZ": trim the fraction from the right.
    const size_t point = text.find('.');
    if (point == std::string::npos) return text;
    size_t end = text.size() - 1;  // the Z
    // One past the last character kept: for "05.1230000Z" it moves back over four zeros and stops
    // after the 3, giving "05.123Z".
    size_t last = end;
    while (last > point + 1 && text[last - 1] == '0') --last;
    // A fraction of only zeros stops just after the point, so one more step back drops the point
    // too: "05.0000000Z" gives "05Z".
    if (last == point + 1) last = point;
    return text.substr(0, last) + "Z";
}


nlohmann::ordered_json LogMessage::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    AddRecordMembers(j, *this);
    return j;
}

nlohmann::ordered_json FullLogMessage::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["ID"] = ID;
    j["SessionID"] = SessionID;
    j["PlayerID"] = PlayerID;
    j["ProjectName"] = ProjectName;
    j["ProjectVersion"] = ProjectVersion;
    AddRecordMembers(j, *this);
    return j;
}

}  // namespace Orvane::Platform::Logging
