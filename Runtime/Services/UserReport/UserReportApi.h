#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Core/Utilities/Result.h"
#include "Runtime/Services/UserReport/UserReportRequests.h"
#include "engine/async/Task.h"

namespace Orvane::Platform::UserReport {

// The REST calls of the trust-and-safety backend. Each posts its request and ends with the
// backend's answer, or a failure carrying a `UserReportException`.
class IUserReportApi {
public:
    virtual ~IUserReportApi() = default;
    virtual engine::Task<Result<CreateUserReportResponse>> CreateChatMessageReport(CreateChatMessageReportRequest request) = 0;
    virtual engine::Task<Result<CreateUserReportResponse>> CreateClanReport(CreateClanReportRequest request) = 0;
    virtual engine::Task<Result<CreateUserReportResponse>> CreatePlayerReport(CreatePlayerReportRequest request) = 0;
};

// Posts through the SDK's HTTP client (platform headers, time-out and retries are its own); the
// answer arrives on the main thread. Only a 200 without a network error is a success.
class UserReportApi : public IUserReportApi {
public:
    // Without `baseUrl` the backend is "https://" and the deployment's user-report host.
    explicit UserReportApi(std::shared_ptr<IPlatformNetworking> networking,
                           std::optional<std::string> baseUrl = std::nullopt);

    engine::Task<Result<CreateUserReportResponse>> CreateChatMessageReport(CreateChatMessageReportRequest request) override;
    engine::Task<Result<CreateUserReportResponse>> CreateClanReport(CreateClanReportRequest request) override;
    engine::Task<Result<CreateUserReportResponse>> CreatePlayerReport(CreatePlayerReportRequest request) override;

    // The failure for a response that is not a success, or none; `result` gets the answer's id.
    static ExceptionPtr HandleResponse(Networking::IPlatformNetworkResponse<CreateUserReportResponse>& response,
                                       CreateUserReportResponse& result);

private:
    template <class Request>
    engine::Task<Result<CreateUserReportResponse>> CreateUserReport(const Request& request, const std::string& pathUrl);

    std::shared_ptr<IPlatformNetworking> networking;
    std::string baseUrl;
};

}  // namespace Orvane::Platform::UserReport
