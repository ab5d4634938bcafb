#pragma once

#include <string>

#include "Runtime/Core/Logging/PlatformLogLevel.h"

namespace Orvane::Platform::Logging::Local {

class ILocalLogger {
public:
    virtual ~ILocalLogger() = default;
    // Writes one line.
    virtual void Log(PlatformLogLevel level, const std::string& message) = 0;
};

// Writes to the engine log: Fatal and Error as errors, Warn as a warning, Suppress not at all,
// every other level as information.
class LocalLogger : public ILocalLogger {
public:
    void Log(PlatformLogLevel level, const std::string& message) override;
};

}  // namespace Orvane::Platform::Logging::Local
