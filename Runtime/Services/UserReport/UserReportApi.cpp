#include "Runtime/Services/UserReport/UserReportApi.h"

#include <utility>

#include "Runtime/Core/Networking/PlatformServices.h"
#include "Runtime/Services/UserReport/UserReportException.h"

namespace Orvane::Platform::UserReport {

UserReportApi::UserReportApi(std::shared_ptr<IPlatformNetworking> networking, std::optional<std::string> baseUrl)
    : networking(std::move(networking)),
      baseUrl(baseUrl.value_or("https://" + Networking::PlatformServices::CurrentHosts().UserReportHost)) {}

engine::Task<Result<CreateUserReportResponse>> UserReportApi::CreateChatMessageReport(CreateChatMessageReportRequest request) {
    return CreateUserReport(request, "user-report/chat-message");
}

engine::Task<Result<CreateUserReportResponse>> UserReportApi::CreateClanReport(CreateClanReportRequest request) {
    return CreateUserReport(request, "user-report/clan");
}

engine::Task<Result<CreateUserReportResponse>> UserReportApi::CreatePlayerReport(CreatePlayerReportRequest request) {
    return CreateUserReport(request, "user-report/player");
}

ExceptionPtr UserReportApi::HandleResponse(Networking::IPlatformNetworkResponse<CreateUserReportResponse>& response,
                                           CreateUserReportResponse& result) {
    if (!response.Error && response.StatusCode == 200) {
        result = response.Data;
        return nullptr;
    }
    return UserReportException::ForStatus(response.StatusCode);
}

template <class Request>
engine::Task<Result<CreateUserReportResponse>> UserReportApi::CreateUserReport(const Request& request,
                                                                               const std::string& pathUrl) {
    using Outcome = Result<CreateUserReportResponse>;
    engine::CompletionSource<Outcome> done;
    networking->SendRequest<CreateUserReportResponse>(
        Networking::HTTPMethod::Post, baseUrl + "/" + pathUrl, std::nullopt, request, std::nullopt, std::nullopt,
        [done](Networking::IPlatformNetworkResponse<CreateUserReportResponse>& response) mutable {
            CreateUserReportResponse answer;
            if (auto failure = HandleResponse(response, answer)) {
                done.TrySetResult(Outcome::Error(std::move(failure)));
            } else {
                done.TrySetResult(Outcome::Success(std::move(answer)));
            }
        });
    return done.GetTask();
}

}  // namespace Orvane::Platform::UserReport
