/*
 * Maps platform log levels to engine ones and writes the message.
 */
#include "Runtime/Core/Logging/Local/LocalLogger.h"

#include "engine/log/Log.h"

namespace Orvane::Platform::Logging::Local {

void LocalLogger::Log(PlatformLogLevel level, const std::string& message) {
    switch (level) {
        // Needs its own case, as the default would write a suppressed record as information.
        case PlatformLogLevel::Suppress: return;
        case PlatformLogLevel::Fatal:
        case PlatformLogLevel::Error: engine::Log::Write(engine::LogLevel::Error, message); return;
        case PlatformLogLevel::Warn: engine::Log::Write(engine::LogLevel::Warning, message); return;
        default: engine::Log::Write(engine::LogLevel::Info, message); return;
    }
}

}  // namespace Orvane::Platform::Logging::Local
