#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Runtime/Core/Logging/LogMessage.h"

namespace Orvane::Platform::Logging::Remote {

// One upload: who sends it and the records, oldest first. The flush fills only the project and
// session members; the device members stay null on the wire.
struct LoggingServiceRequestBody {
    std::optional<std::string> DeviceId;
    std::optional<std::string> DeviceModel;
    std::optional<std::string> OsVersion;
    std::optional<std::string> Locale;
    std::optional<std::string> Timezone;
    bool IsSmart = false;
    std::optional<std::string> SdkVersion;
    std::optional<std::string> ProjectId;
    std::optional<std::string> ProjectName;
    std::optional<std::string> ProjectVersion;
    std::optional<std::string> SessionId;
    std::vector<LogMessage> Messages;
};

// "ClientTimestamp" -> "client_timestamp": every upper-case letter after the first becomes an
// underscore and its lower-case letter; the first is lowered.
std::string SnakeCase(const std::string& name);

// The batch's wire form: snake-case member names, nulls written, metadata keys unchanged.
void to_json(nlohmann::ordered_json& j, const LoggingServiceRequestBody& body);

}  // namespace Orvane::Platform::Logging::Remote
