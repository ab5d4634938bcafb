#pragma once

#include <string>

#include "Runtime/Core/Logging/LogMessage.h"

namespace Orvane::Platform::Logging::Providers {

class IFormatter {
public:
    virtual ~IFormatter() = default;
    // The text of one record.
    virtual std::string Format(const LogMessage& record) = 0;
};

// Human-readable: the message, a line feed, then the record's JSON indented by two spaces.
// Otherwise the JSON on one line without spaces.
class LocalLogFormatter : public IFormatter {
public:
    explicit LocalLogFormatter(bool enableHumanReadableOutput = true)
        : enableHumanReadableOutput(enableHumanReadableOutput) {}

    std::string Format(const LogMessage& record) override;

private:
    bool enableHumanReadableOutput;
};

}  // namespace Orvane::Platform::Logging::Providers
