#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Core/Utilities/Result.h"
#include "Runtime/Services/DeepLink/DeepLinkModels.h"
#include "engine/async/Task.h"

namespace Orvane::Platform::DeepLink {

// The REST calls of the deep-link backend. Each ends on the main thread with the backend's
// answer, or a failure whose message is the network error's.
class IDeepLinkApi {
public:
    virtual ~IDeepLinkApi() = default;
    virtual engine::Task<Result<CreateDeepLinkResponse>> CreateDeepLink(CreateDeepLinkRequest request) = 0;
    virtual engine::Task<Result<CreateDeepLinkResponse>> GetDeepLink(std::string shortId) = 0;
    virtual engine::Task<Result<CreateInstallEventResponse>> CreateInstallEvent(CreateInstallEventRequest request) = 0;
    virtual engine::Task<Result<ListInstallsResponse>> ListInstalls(std::string shortId) = 0;
};

// Sends through the SDK's HTTP client, which adds the platform headers, the time-out and the
// retries; nothing is logged or retried here. Any 2xx answer without a network error is a
// success. A call that throws while it is being sent faults the task instead.
class DeepLinkApi : public IDeepLinkApi {
public:
    // Without `baseUrl` the backend is "https://" and the deployment's deep-link host.
    explicit DeepLinkApi(std::shared_ptr<IPlatformNetworking> networking,
                         std::optional<std::string> baseUrl = std::nullopt);

    engine::Task<Result<CreateDeepLinkResponse>> CreateDeepLink(CreateDeepLinkRequest request) override;
    engine::Task<Result<CreateDeepLinkResponse>> GetDeepLink(std::string shortId) override;
    engine::Task<Result<CreateInstallEventResponse>> CreateInstallEvent(CreateInstallEventRequest request) override;
    engine::Task<Result<ListInstallsResponse>> ListInstalls(std::string shortId) override;

    // The response's data when it is a success, else the failure carrying the network error's
    // message ("" when there is none).
    template <class T>
    static Result<T> HandleResponse(Networking::IPlatformNetworkResponse<T>& response) {
        if (!response.Error && response.StatusCode >= 200 && response.StatusCode <= 299) {
            return Result<T>::Success(response.Data);
        }
        return Result<T>::Error(MakeException<Exception>(response.Error ? response.Error->Message : ""));
    }

    // The short id as one path segment: percent-escaped, and a segment of dots escaped too, so
    // that no client folds it into the path above.
    static std::string PathSegment(std::string_view shortId);

private:
    template <class T, class B>
    engine::Task<Result<T>> Send(Networking::HTTPMethod method, const std::string& path, const B& body);

    std::shared_ptr<IPlatformNetworking> networking;
    std::string baseUrl;
};

}  // namespace Orvane::Platform::DeepLink
