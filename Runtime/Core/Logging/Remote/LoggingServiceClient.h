#pragma once

#include <memory>

#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Core/Threading/IPlatformThreading.h"

namespace Orvane::Platform::Logging::Remote {

// Sends batches of records to the maker's log-collection service.
class LoggingServiceClient {
public:
    LoggingServiceClient(std::shared_ptr<IPlatformNetworking> networking,
                         std::shared_ptr<Threading::IPlatformThreading> threading)
        : networking(std::move(networking)), threading(std::move(threading)) {}

private:
    std::shared_ptr<IPlatformNetworking> networking;
    std::shared_ptr<Threading::IPlatformThreading> threading;
};

}  // namespace Orvane::Platform::Logging::Remote
