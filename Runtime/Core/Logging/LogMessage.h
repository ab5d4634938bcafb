#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Runtime/Core/Logging/PlatformLogLevel.h"
#include "Runtime/Core/Utilities/Error.h"

namespace Orvane::Platform::Logging {

// A logger's custom fields, ordered by key.
using LogFields = std::map<std::string, Utilities::MetadataValue>;

// One log entry as the logger builds it.
struct LogMessage {
    virtual ~LogMessage() = default;

    std::chrono::system_clock::time_point ClientTimestamp;  // UTC, when the record was built
    std::optional<std::string> ErrorMessage;                // absent without an exception
    std::optional<std::string> StackTrace;                  // absent without an exception
    PlatformLogLevel Level = PlatformLogLevel::Info;
    std::string Message;                                    // after formatting
    std::optional<std::string> FunctionName;
    std::optional<std::string> Filename;
    std::int32_t LineNumber = 0;
    LogFields Metadata;

    // Members in field order; absent texts as null, the level as its number.
    virtual nlohmann::ordered_json ToJson() const;
};

// The form written locally: the record plus who and what logged it.
struct FullLogMessage : LogMessage {
    FullLogMessage() = default;
    explicit FullLogMessage(const LogMessage& record) : LogMessage(record) {}

    std::string ID;              // the game token id
    std::string SessionID;
    std::string PlayerID;        // the current player's account id
    std::string ProjectName;     // the bundle id
    std::string ProjectVersion;  // the game version

    // The five added members first, then the record's.
    nlohmann::ordered_json ToJson() const override;
};

// ISO 8601 in UTC with up to seven fraction digits, trailing zeros (and a bare point) dropped:
// "2024-03-01T12:30:05.123Z", "2024-03-01T12:30:05Z".
std::string FormatClientTimestamp(std::chrono::system_clock::time_point time);

// Texts as strings, numbers as numbers, JSON as itself, an exception as its text form.
nlohmann::ordered_json MetadataJson(const Utilities::MetadataValue& value);

}  // namespace Orvane::Platform::Logging
