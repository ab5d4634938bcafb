#pragma once

#include <memory>

#include "Runtime/Core/Account/IPlatformAccountManagerInternal.h"
#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Core/Persistency/FilePersistency.h"
#include "Runtime/Core/Telemetry/IPlatformTelemetry.h"

namespace Orvane::Platform::Leaderboards {

// The leaderboards client, as the facade hands it out.
class ILeaderboardsService {
public:
    virtual ~ILeaderboardsService() = default;
};

// The leaderboards client over its cache file. Holds what it is given and sends no requests.
class LeaderboardsService : public ILeaderboardsService {
public:
    LeaderboardsService(std::shared_ptr<Account::IPlatformAccountManagerInternal> accountManager,
                        std::shared_ptr<IPlatformNetworking> networking,
                        std::shared_ptr<Persistency::IFilePersistency> cachePersistency,
                        std::shared_ptr<Telemetry::IPlatformTelemetry> telemetry)
        : accountManager(std::move(accountManager)),
          networking(std::move(networking)),
          cachePersistency(std::move(cachePersistency)),
          telemetry(std::move(telemetry)) {}

    const std::shared_ptr<Persistency::IFilePersistency>& CachePersistency() const { return cachePersistency; }

private:
    std::shared_ptr<Account::IPlatformAccountManagerInternal> accountManager;
    std::shared_ptr<IPlatformNetworking> networking;
    std::shared_ptr<Persistency::IFilePersistency> cachePersistency;
    std::shared_ptr<Telemetry::IPlatformTelemetry> telemetry;
};

}  // namespace Orvane::Platform::Leaderboards
