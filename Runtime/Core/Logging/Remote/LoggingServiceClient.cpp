/*
 * Posts batches of log records to the collection service from the main thread. SendFlushDispatcher
 * packs the batch, the callbacks and the networking service into a task; when that runs, it works
 * out the URL and calls Send, which starts the request. The returned task does not tell how the
 * upload went: that is reported through onFail and onSuccess, either of which may be empty.
 */
#include "Runtime/Core/Logging/Remote/LoggingServiceClient.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "Runtime/Core/Networking/PlatformServices.h"

namespace Orvane::Platform::Logging::Remote {

LoggingServiceClient::LoggingServiceClient(std::shared_ptr<IPlatformNetworking> networking,
                                           std::shared_ptr<Threading::IPlatformThreading> threading,
                                           std::optional<std::string> baseAddress)
    : networking(std::move(networking)), threading(std::move(threading)), baseAddress(std::move(baseAddress)) {}

namespace {

std::string FlushUrlOf(const std::optional<std::string>& baseAddress) {
    std::string base = baseAddress ? *baseAddress
                                   : "https://" + Networking::PlatformServices::CurrentHosts().RemoteLoggingHost;
    while (!base.empty() && base.back() == '/') base.pop_back();
    // Trailing slashes are gone by now, so a base ending in "/" or "//" still gets a single one
    // before the endpoint.
    return base + "/" + LoggingServiceClient::Endpoint;
}

// Runs on the main thread. The client object may be gone by then, so it gets what it needs.
void Send(IPlatformNetworking& networking, const std::string& url, const LoggingServiceRequestBody& body,
          const std::function<void(const ErrorResponse&)>& onFail, const std::function<void()>& onSuccess) {
    // The callbacks are captured by value because the answer can arrive after Send has returned
    // and the task holding the originals is gone.
    auto onResponse = [onFail, onSuccess](Networking::IPlatformNetworkResponse<LoggingResponse>& response) {
        if (response.Error) {
            if (onFail) {
                ErrorResponse error;
                error.Code = response.StatusCode;
                error.Message = response.Error->Message;
                onFail(error);
            }
        } else if (onSuccess) {
            onSuccess();
        }
    };
    try {
        networking.SendRequest<LoggingResponse>(Networking::HTTPMethod::Post, url, std::nullopt, body, std::nullopt,
                                                std::nullopt, std::move(onResponse));
    } catch (const std::exception& e) {
        if (onFail) {
            ErrorResponse error;
            // There is no response to take a status from, so Code stays 0 and only the text is
            // set.
            error.Message = e.what();
            onFail(error);
        }
    }
}

}  // namespace

std::string LoggingServiceClient::FlushUrl() const { return FlushUrlOf(baseAddress); }

engine::Task<void> LoggingServiceClient::SendFlushDispatcher(LoggingServiceRequestBody body,
                                                             std::function<void(const ErrorResponse&)> onFail,
                                                             std::function<void()> onSuccess) {
    auto work = [networking = networking, baseAddress = baseAddress, body = std::move(body),
                 onFail = std::move(onFail), onSuccess = std::move(onSuccess)] {
        // The URL is worked out when the task runs, so without a base address a host changed while
        // the batch waited is the one used.
        Send(*networking, FlushUrlOf(baseAddress), body, onFail, onSuccess);
    };
    return threading->Dispatch(std::move(work), Threading::DispatchOptions(Threading::ThreadType::Main, false));
}

}  // namespace Orvane::Platform::Logging::Remote
