#pragma once

#include "Runtime/Core/Logging/PlatformLogLevel.h"

namespace Orvane::Platform {

// The common face of the SDK's services.
class IPlatformService {
public:
    virtual ~IPlatformService() = default;
    virtual PlatformLogLevel LogLevel() const = 0;
    virtual void SetLogLevel(PlatformLogLevel value) = 0;
    virtual bool IsInitialized() const = 0;
};

}  // namespace Orvane::Platform
