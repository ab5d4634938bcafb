/*
 * Posts a metrics body as JSON to the collector and reports the outcome through optional
 * callbacks. SendFlushDispatcher moves the work to the main thread, while SendFlush sends from the
 * calling thread; both end in the static Send. The address is put together when either is called.
 */
#include "Runtime/Core/Telemetry/TelemetryServiceClient.h"

#include <nlohmann/json.hpp>

#include "Runtime/Core/Networking/PlatformServices.h"

namespace Orvane::Platform::Telemetry {

TelemetryServiceClient::TelemetryServiceClient(std::shared_ptr<IPlatformNetworking> networking,
                                               std::shared_ptr<Threading::IPlatformThreading> threading,
                                               std::optional<std::string> baseAddress)
    : networking(std::move(networking)), threading(std::move(threading)), baseAddress(std::move(baseAddress)) {}

std::string TelemetryServiceClient::BaseAddress() const {
    // Read at send time so a configuration loaded after construction is used.
    return baseAddress ? *baseAddress : "https://" + Networking::PlatformServices::TelemetryHost();
}

engine::Task<void> TelemetryServiceClient::SendFlushDispatcher(Serialization::TelemetryServiceRequestBody body,
                                                               OnFail onFail, OnSuccess onSuccess) {
    // The work holds what it needs, not the client: it may run after the client is gone.
    return threading->Dispatch(
        [networking = networking, url = BaseAddress() + "/" + Endpoint, body = std::move(body),
         onFail = std::move(onFail), onSuccess = std::move(onSuccess)] {
            Send(*networking, url, body, onFail, onSuccess);
        },
        Threading::DispatchOptions(Threading::ThreadType::Main, false));
}

void TelemetryServiceClient::SendFlush(const Serialization::TelemetryServiceRequestBody& body, OnFail onFail,
                                       OnSuccess onSuccess) {
    Send(*networking, BaseAddress() + "/" + Endpoint, body, std::move(onFail), std::move(onSuccess));
}

// Static, so that dispatched work can call it without a client object.
void TelemetryServiceClient::Send(IPlatformNetworking& networking, const std::string& url,
                                  const Serialization::TelemetryServiceRequestBody& body, OnFail onFail,
                                  OnSuccess onSuccess) {
    networking.SendRequest<TelemetryResponse>(
        Networking::HTTPMethod::Post, url, std::nullopt, body, std::nullopt,
        Networking::NameValueCollection{{"Content-Type", "application/json"}},
        [onFail = std::move(onFail), onSuccess = std::move(onSuccess)](
            Networking::IPlatformNetworkResponse<TelemetryResponse>& response) {
            // The error member decides between failure and success; the status code is just passed
            // on. Without an onFail callback a failure ends here unreported, which is what happens
            // for the periodic flush, as it passes no callbacks.
            if (response.Error) {
                if (!onFail) return;
                Logging::Remote::ErrorResponse error;
                error.Code = response.StatusCode;
                error.Message = response.Error->Message;
                onFail(error);
            } else if (onSuccess) {
                onSuccess();
            }
        });
}

}  // namespace Orvane::Platform::Telemetry
