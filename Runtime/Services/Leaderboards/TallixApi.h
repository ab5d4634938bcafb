#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Core/Networking/RequestUri.h"
#include "Runtime/Core/Utilities/Result.h"
#include "Runtime/Services/Leaderboards/Entity.h"
#include "Runtime/Services/Leaderboards/LeaderboardException.h"
#include "engine/async/Task.h"

namespace Orvane::Platform::Leaderboards {

// The HTTP client of the leaderboard backend: four read-only GETs through the SDK's HTTP client
// (platform headers, 30 s time-out and retries are its defaults). Every request first waits until
// the account is authenticated, for as long as that takes. Answers arrive on the main thread.
class TallixApi {
public:
    // Without `baseUrl` the backend is "https://" and the deployment's leaderboards host.
    TallixApi(std::shared_ptr<IPlatformNetworking> networking, engine::Task<bool> isAuthenticated,
              std::optional<std::string> baseUrl = std::nullopt);

    // GET <base>/l/<leaderboard>/top/1?pageSize=<n>.
    template <class T>
    engine::Task<Result<TallixResponse<T>>> GetTopNMembers(const std::string& leaderboardId, std::int32_t pageSize) {
        return GetRequest<T>(BoardUrl(leaderboardId) + "/top/1", {{"pageSize", std::to_string(pageSize)}});
    }
    // GET <base>/l/<leaderboard>/members/<entity>/around?pageSize=<n>.
    template <class T>
    engine::Task<Result<TallixResponse<T>>> GetMembersAroundMember(const std::string& leaderboardId,
                                                                  const std::string& entityId,
                                                                  std::int32_t pageSize) {
        return GetRequest<T>(BoardUrl(leaderboardId) + "/members/" + Networking::PercentEncodePathSegment(entityId) +
                                 "/around",
                             {{"pageSize", std::to_string(pageSize)}});
    }
    // GET <base>/l/<leaderboard>/members?ids=<ids joined with ",", in the order given>.
    template <class T>
    engine::Task<Result<TallixResponse<T>>> GetMultipleMembersScoreAndRank(const std::string& leaderboardId,
                                                                          const std::vector<std::string>& entityIds) {
        return GetRequest<T>(BoardUrl(leaderboardId) + "/members", {{"ids", JoinIds(entityIds)}});
    }
    template <class T>
    engine::Task<Result<TallixResponse<T>>> GetMemberScoreAndRank(const std::string& leaderboardId,
                                                                 const std::string& entityId) {
        return GetMultipleMembersScoreAndRank<T>(leaderboardId, {entityId});
    }

    // 200 is the decoded body (empty when it could not be decoded); 400, 401, 404 and 500 are
    // their own failures; anything else, the local -1 and -2 included, is an unknown error with
    // the body's reason and the network error's text.
    template <class T>
    static Result<TallixResponse<T>> HandlePlatformNetworkResponse(
        Networking::IPlatformNetworkResponse<TallixResponse<T>>& response) {
        using Outcome = Result<TallixResponse<T>>;
        const ExceptionPtr& inner = response.DeserializationException;
        switch (response.StatusCode) {
            case 200: return Outcome::Success(response.Data);
            case 400: return Outcome::Error(LeaderboardException::BadRequest());
            case 401: return Outcome::Error(LeaderboardException::Unauthorized(inner));
            case 404: return Outcome::Error(LeaderboardException::NotFound(inner));
            case 500: return Outcome::Error(LeaderboardException::InternalServerError(inner));
            default:
                return Outcome::Error(LeaderboardException::Unknown(
                    response.Data.reason.value_or("") + "\n" + (response.Error ? response.Error->Message : ""),
                    response.StatusCode, inner));
        }
    }

private:
    std::string BoardUrl(const std::string& leaderboardId) const;
    static std::string JoinIds(const std::vector<std::string>& entityIds);

    template <class T>
    engine::Task<Result<TallixResponse<T>>> GetRequest(std::string url, Networking::NameValueCollection query) {
        return Send<T>(_networking, _isAuthenticated, std::move(url), std::move(query));
    }

    // Holds what it needs by value, so a request outlives the client that made it.
    template <class T>
    static engine::Task<Result<TallixResponse<T>>> Send(std::shared_ptr<IPlatformNetworking> networking,
                                                        engine::Task<bool> authenticated, std::string url,
                                                        Networking::NameValueCollection query) {
        co_await authenticated;
        engine::CompletionSource<Result<TallixResponse<T>>> done;
        networking->SendRequest<TallixResponse<T>>(
            Networking::HTTPMethod::Get, url, std::nullopt, nullptr, std::move(query), std::nullopt,
            [done](Networking::IPlatformNetworkResponse<TallixResponse<T>>& response) mutable {
                done.TrySetResult(HandlePlatformNetworkResponse(response));
            });
        const auto answered = done.GetTask();
        co_return co_await answered;
    }

    std::shared_ptr<IPlatformNetworking> _networking;
    engine::Task<bool> _isAuthenticated;
    std::string baseUrl;
};

}  // namespace Orvane::Platform::Leaderboards
