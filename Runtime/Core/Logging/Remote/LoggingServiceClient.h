#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Runtime/Core/Logging/Remote/ILoggingServiceClient.h"
#include "Runtime/Core/Logging/Remote/LoggingServiceRequestBody.h"
#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Core/Threading/IPlatformThreading.h"

namespace Orvane::Platform::Logging::Remote {

// Sends batches of records to the maker's log-collection service as one POST each.
class LoggingServiceClient : public ILoggingServiceClient<LoggingServiceRequestBody> {
public:
    static constexpr const char* Endpoint = "v1/flush";

    // Without a base address the service is "https://" + the configured remote-logging host,
    // read when each batch is sent.
    LoggingServiceClient(std::shared_ptr<IPlatformNetworking> networking,
                         std::shared_ptr<Threading::IPlatformThreading> threading,
                         std::optional<std::string> baseAddress = std::nullopt);

    engine::Task<void> SendFlushDispatcher(LoggingServiceRequestBody body,
                                           std::function<void(const ErrorResponse&)> onFail = {},
                                           std::function<void()> onSuccess = {}) override;

    // The service base address followed by "/v1/flush".
    std::string FlushUrl() const;

private:
    std::shared_ptr<IPlatformNetworking> networking;
    std::shared_ptr<Threading::IPlatformThreading> threading;
    std::optional<std::string> baseAddress;
};

}  // namespace Orvane::Platform::Logging::Remote
