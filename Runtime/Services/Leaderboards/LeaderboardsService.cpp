/*
 * Wires one backend client and one response cache together and hands both to each leaderboard it
 * creates. The client receives a task that completes on authentication, so requests can be issued
 * earlier and wait on it.
 */
#include "Runtime/Services/Leaderboards/LeaderboardsService.h"

#include <utility>

namespace Orvane::Platform::Leaderboards {

LeaderboardsService::LeaderboardsService(std::shared_ptr<Account::IPlatformAccountManagerInternal> accountManager,
                                         std::shared_ptr<IPlatformNetworking> networking,
                                         std::shared_ptr<Persistency::IFilePersistency> persistency,
                                         std::shared_ptr<Telemetry::IPlatformTelemetry> telemetry,
                                         std::optional<std::string> baseUrl)
    : _telemetry(std::move(telemetry)), _persistency(std::move(persistency)) {
    // An account that is already authenticated completes the task here, without a subscription.
    if (accountManager->GetAuthenticationStatus() == Account::AuthenticationStatus::Authenticated) {
        authenticated.TrySetResult(true);
    } else {
        // Later authentications find the task completed and change nothing.
        onAuthenticated = accountManager->OnAuthenticated().Subscribe(
            [done = authenticated]() mutable { done.TrySetResult(true); });
    }
    _api = std::make_shared<TallixApi>(std::move(networking), authenticated.GetTask(), std::move(baseUrl));
    // Built from the members because the constructor parameters were moved from in the initializer
    // list. This also reads and rewrites the cache file.
    _cache = std::make_shared<TallixCache>(_persistency, _telemetry);
}

engine::Task<std::shared_ptr<ILeaderboard<>>> LeaderboardsService::Fetch(std::string leaderboardId) {
    return engine::FromResult<std::shared_ptr<ILeaderboard<>>>(
        std::make_shared<Leaderboard<>>(std::move(leaderboardId), _api, _cache));
}

}  // namespace Orvane::Platform::Leaderboards
