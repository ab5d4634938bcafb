#pragma once

#include <functional>

#include "Runtime/Core/Logging/Remote/LoggingResponse.h"
#include "engine/async/Task.h"

namespace Orvane::Platform::Logging::Remote {

// Uploads one batch of a body type to the log-collection service.
template <class TBody>
class ILoggingServiceClient {
public:
    virtual ~ILoggingServiceClient() = default;
    // Hands the upload to the main thread; the task completes once it has been started there.
    // `onFail` receives the failure, `onSuccess` runs after a successful answer.
    virtual engine::Task<void> SendFlushDispatcher(TBody body, std::function<void(const ErrorResponse&)> onFail = {},
                                                   std::function<void()> onSuccess = {}) = 0;
};

}  // namespace Orvane::Platform::Logging::Remote
