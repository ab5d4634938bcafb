#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Runtime/Core/Account/IPlatformAccountManagerInternal.h"
#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Core/Persistency/FilePersistency.h"
#include "Runtime/Core/Telemetry/IPlatformTelemetry.h"
#include "Runtime/Services/Leaderboards/Leaderboard.h"
#include "engine/async/Task.h"
#include "engine/events/Subscription.h"

namespace Orvane::Platform::Leaderboards {

// Read access to the maker's leaderboards, as the facade hands it out. `Fetch` completes at once
// with a leaderboard for the id, taken unchanged; no request is made.
class ILeaderboardsService {
public:
    virtual ~ILeaderboardsService() = default;

    // Rows without metadata.
    virtual engine::Task<std::shared_ptr<ILeaderboard<>>> Fetch(std::string leaderboardId) = 0;
    // Rows with the game's metadata type T (read and written through T's to_json / from_json).
    template <class T>
    engine::Task<std::shared_ptr<ILeaderboard<T>>> Fetch(std::string leaderboardId) {
        return engine::FromResult<std::shared_ptr<ILeaderboard<T>>>(
            std::make_shared<Leaderboard<T>>(std::move(leaderboardId), Api(), Cache()));
    }

protected:
    // What every leaderboard handed out shares.
    virtual std::shared_ptr<TallixApi> Api() const = 0;
    virtual std::shared_ptr<TallixCache> Cache() const = 0;
};

// Owns the one backend client and the one response cache every leaderboard shares. Requests wait
// until the account is authenticated; the cache file is loaded, trimmed and written back when
// the service is made.
class LeaderboardsService : public ILeaderboardsService {
public:
    // Without `baseUrl` the backend is "https://" and the deployment's leaderboards host.
    LeaderboardsService(std::shared_ptr<Account::IPlatformAccountManagerInternal> accountManager,
                        std::shared_ptr<IPlatformNetworking> networking,
                        std::shared_ptr<Persistency::IFilePersistency> persistency,
                        std::shared_ptr<Telemetry::IPlatformTelemetry> telemetry,
                        std::optional<std::string> baseUrl = std::nullopt);

    using ILeaderboardsService::Fetch;
    engine::Task<std::shared_ptr<ILeaderboard<>>> Fetch(std::string leaderboardId) override;

protected:
    std::shared_ptr<TallixApi> Api() const override { return _api; }
    std::shared_ptr<TallixCache> Cache() const override { return _cache; }

private:
    // Completed with true by the first authentication, or at once when the account already is.
    engine::CompletionSource<bool> authenticated;
    engine::Subscription onAuthenticated;
    std::shared_ptr<Telemetry::IPlatformTelemetry> _telemetry;
    std::shared_ptr<Persistency::IFilePersistency> _persistency;
    std::shared_ptr<TallixApi> _api;
    std::shared_ptr<TallixCache> _cache;
};

}  // namespace Orvane::Platform::Leaderboards
