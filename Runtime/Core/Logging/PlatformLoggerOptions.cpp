/*
 * Builds logging options from a level or an environment; every constructor here ends in the one
 * that replaces null remote options, so RemoteLoggerOptions is set once construction is done.
 */
#include "Runtime/Core/Logging/PlatformLoggerOptions.h"

namespace Orvane::Platform {

PlatformLoggerOptions::PlatformLoggerOptions(PlatformLogLevel logLevel)
    : PlatformLoggerOptions(logLevel, nullptr) {}

// Given remote options are shared with the caller, not cloned, and copies of this object point to
// the same ones.
PlatformLoggerOptions::PlatformLoggerOptions(PlatformLogLevel logLevel,
                                             std::shared_ptr<IRemoteLoggerOptions> remoteLoggerOptions)
    : LogLevel(logLevel),
      RemoteLoggerOptions(remoteLoggerOptions ? std::move(remoteLoggerOptions)
                                              : std::make_shared<Orvane::Platform::RemoteLoggerOptions>()) {}

PlatformLoggerOptions::PlatformLoggerOptions(PlatformEnvironment environment)
    : PlatformLoggerOptions(DefaultLevel(environment)) {}

PlatformLoggerOptions PlatformLoggerOptions::DefaultOptions(PlatformEnvironment environment) {
    return PlatformLoggerOptions(environment);
}

PlatformLogLevel PlatformLoggerOptions::DefaultLevel(PlatformEnvironment environment) {
    switch (environment) {
        case PlatformEnvironment::Sandbox:
        case PlatformEnvironment::Development: return PlatformLogLevel::Debug;
        case PlatformEnvironment::Alpha:
        case PlatformEnvironment::Production: return PlatformLogLevel::Warn;
        case PlatformEnvironment::Internal:
        case PlatformEnvironment::Staging: return PlatformLogLevel::Info;
    }
    // Reached only by a value outside the listed environments, such as one cast from a number.
    return PlatformLogLevel::Info;
}

}  // namespace Orvane::Platform
