#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Runtime/Core/ApplicationEvents/IPlatformApplicationEvents.h"
#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Logging/Remote/IRemoteLogger.h"
#include "Runtime/Core/Logging/Remote/LoggingServiceClient.h"
#include "Runtime/Core/Logging/Remote/RemoteLoggerOptions.h"

namespace Orvane::Platform::Logging::Remote {

// Collects the logger's records for upload in batches.
class RemoteLogger : public IRemoteLogger {
public:
    RemoteLogger(std::shared_ptr<LoggingServiceClient> serviceClient,
                 std::shared_ptr<IPlatformIdentification> identification,
                 std::shared_ptr<ApplicationEvents::IPlatformApplicationEvents> applicationEvents,
                 std::string sessionId, std::shared_ptr<IRemoteLoggerOptions> options);

    void Log(const LogMessage& logMessage) override;
    void Pause() override;
    void Resume() override;

    // The records not yet sent, oldest first.
    std::vector<LogMessage> Buffered() const;
    bool IsPaused() const;

private:
    std::shared_ptr<LoggingServiceClient> serviceClient;
    std::shared_ptr<ApplicationEvents::IPlatformApplicationEvents> applicationEvents;
    std::shared_ptr<IRemoteLoggerOptions> options;
    std::string sessionId;
    std::shared_ptr<IPlatformIdentification> identification;
    mutable std::mutex bufferLock;
    std::vector<LogMessage> buffer;
    bool paused = false;
};

}  // namespace Orvane::Platform::Logging::Remote
