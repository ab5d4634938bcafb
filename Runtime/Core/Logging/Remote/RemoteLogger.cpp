#include "Runtime/Core/Logging/Remote/RemoteLogger.h"

namespace Orvane::Platform::Logging::Remote {

RemoteLogger::RemoteLogger(std::shared_ptr<LoggingServiceClient> serviceClient,
                           std::shared_ptr<IPlatformIdentification> identification,
                           std::shared_ptr<ApplicationEvents::IPlatformApplicationEvents> applicationEvents,
                           std::string sessionId, std::shared_ptr<IRemoteLoggerOptions> options)
    : serviceClient(std::move(serviceClient)),
      applicationEvents(std::move(applicationEvents)),
      options(std::move(options)),
      sessionId(std::move(sessionId)),
      identification(std::move(identification)) {}

void RemoteLogger::Log(const LogMessage& logMessage) {
    std::lock_guard lock(bufferLock);
    buffer.push_back(logMessage);
}

void RemoteLogger::Pause() {
    std::lock_guard lock(bufferLock);
    paused = true;
}

void RemoteLogger::Resume() {
    std::lock_guard lock(bufferLock);
    paused = false;
}

std::vector<LogMessage> RemoteLogger::Buffered() const {
    std::lock_guard lock(bufferLock);
    return buffer;
}

bool RemoteLogger::IsPaused() const {
    std::lock_guard lock(bufferLock);
    return paused;
}

}  // namespace Orvane::Platform::Logging::Remote
