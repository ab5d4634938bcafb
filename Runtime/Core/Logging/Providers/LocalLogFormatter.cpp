#include "Runtime/Core/Logging/Providers/LocalLogFormatter.h"

#include <nlohmann/json.hpp>

namespace Orvane::Platform::Logging::Providers {

std::string LocalLogFormatter::Format(const LogMessage& record) {
    // Text from outside may hold invalid UTF-8; it must not cost the line.
    constexpr auto replace = nlohmann::ordered_json::error_handler_t::replace;
    const nlohmann::ordered_json json = record.ToJson();
    if (!enableHumanReadableOutput) return json.dump(-1, ' ', false, replace);
    return record.Message + "\n" + json.dump(2, ' ', false, replace);
}

}  // namespace Orvane::Platform::Logging::Providers
