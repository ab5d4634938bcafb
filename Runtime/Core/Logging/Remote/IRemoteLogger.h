#pragma once

#include "Runtime/Core/Logging/LogMessage.h"

namespace Orvane::Platform::Logging::Remote {

// Takes a copy of each record for upload.
class IRemoteLogger {
public:
    virtual ~IRemoteLogger() = default;
    // Buffers one record; any thread.
    virtual void Log(const LogMessage& logMessage) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
};

}  // namespace Orvane::Platform::Logging::Remote
