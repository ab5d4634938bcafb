#pragma once

#include <memory>

#include "Runtime/Core/Environment/PlatformEnvironment.h"
#include "Runtime/Core/Logging/PlatformLogLevel.h"
#include "Runtime/Core/Logging/Remote/RemoteLoggerOptions.h"

namespace Orvane::Platform {

// What the game tells the SDK about logging: the level above which records are dropped, the local
// line layout and remote logging (off by default, 5 s upload interval).
class PlatformLoggerOptions {
public:
    PlatformLoggerOptions() : PlatformLoggerOptions(PlatformLogLevel::Info) {}
    explicit PlatformLoggerOptions(PlatformLogLevel logLevel);
    // No remote options gives the default ones.
    PlatformLoggerOptions(PlatformLogLevel logLevel, std::shared_ptr<IRemoteLoggerOptions> remoteLoggerOptions);
    // The environment's default level.
    explicit PlatformLoggerOptions(PlatformEnvironment environment);

    // Sandbox and Development Debug, Internal and Staging Info, Alpha and Production Warn, any
    // other value Info.
    static PlatformLoggerOptions DefaultOptions(PlatformEnvironment environment);
    static PlatformLogLevel DefaultLevel(PlatformEnvironment environment);

    PlatformLogLevel LogLevel = PlatformLogLevel::Info;
    bool EnableHumanReadableOutput = true;
    std::shared_ptr<IRemoteLoggerOptions> RemoteLoggerOptions;
};

}  // namespace Orvane::Platform
