/*
 * Declares the clans client as three types: an interface of callback-based operations for the
 * game, a separate start-up interface, and one class that implements both. Code holding the first
 * type sees no start-up method. Start-up brings in analytics, networking and the account manager;
 * afterwards a clan, an id or a filter goes in and the answer comes back through a callback. The
 * cache and the provider are known here by forward declaration alone, so includers do not depend
 * on their headers. Two atomic flags track how far start-up has come.
 */
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Core/Account/IPlatformAccountManagerInternal.h"
#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Core/Threading/IPlatformThreading.h"
#include "Runtime/Core/Utilities/IPlatformService.h"
#include "Runtime/Services/Analytics/IAnalytics.h"
#include "Runtime/Services/Clans/Clan.h"
#include "Runtime/Services/Clans/ClanError.h"
#include "Runtime/Services/Clans/ClansOptions.h"
#include "Runtime/Services/Clans/Entities/ClanEntities.h"
#include "engine/events/Subscription.h"

namespace Orvane::Platform::Clans {

namespace Cache {
// Declared without its header, which is enough for the `std::shared_ptr` member below. Code that
// creates the cache or calls into it needs the full definition.
class IClansCache;
}
namespace Providers {
class IClansProvider;
}

using ClanErrorCallback = std::function<void(const ClanError&)>;

// The clans client, as the facade hands it out. Each operation reports to exactly one of its
// callbacks; an absent callback is skipped.
class IClansCenter : public IPlatformService {
public:
    // The given clan is read through a const reference and stays unchanged. The handler makes a
    // new id for the request, so take the clan from `onSuccess` for later calls; the one passed in
    // does not gain that id.
    virtual void CreateClan(const Clan& clan, std::function<void(const Clan&)> onSuccess,
                            ClanErrorCallback onFailure) = 0;
    // The clan must carry an id: the handler refuses an empty one with a `Forbidden` error before
    // sending anything. Success brings no data, so a caller that wants the stored state has to
    // fetch the clan again.
    virtual void UpdateClan(const Clan& clan, std::function<void()> onSuccess, ClanErrorCallback onFailure) = 0;
    // An empty id is refused in the same way as for an update. The clan that the handler builds
    // for this call includes the roster, with the owner as its first entry.
    virtual void GetClanById(const std::string& clanId, std::function<void(const Clan&)> onSuccess,
                             ClanErrorCallback onFailure) = 0;
    virtual void SearchClans(const ClanQuery& query,
                             std::function<void(const std::vector<Entities::ClanSummary>&)> onSuccess,
                             ClanErrorCallback onFailure) = 0;
    // Success means that the backend took the request, which is not yet the same as being a
    // member. Its reply carries an approved flag, so look at the result before treating the player
    // as joined.
    virtual void JoinClan(const std::string& clanId, const std::string& membershipLevel, const std::string& message,
                          std::function<void(JoinClanResult)> onSuccess, ClanErrorCallback onFailure) = 0;
    // Works for owners and ordinary members alike: the handler first looks up which clans the
    // player owns and then picks the matching request.
    virtual void LeaveClan(const std::string& clanId, std::function<void()> onSuccess,
                           ClanErrorCallback onFailure) = 0;
    // `userId` is the member acted upon. The player who acts is not a parameter here; the service
    // supplies the current account id itself, and the same holds for demotion, removal and the two
    // membership decisions.
    virtual void PromoteMember(const std::string& clanId, const std::string& userId, std::function<void()> onSuccess,
                               ClanErrorCallback onFailure) = 0;
    virtual void DemoteMember(const std::string& clanId, const std::string& userId, std::function<void()> onSuccess,
                              ClanErrorCallback onFailure) = 0;
    virtual void RemoveMember(const std::string& clanId, const std::string& userId, std::function<void()> onSuccess,
                              ClanErrorCallback onFailure) = 0;
    virtual void ApproveMembership(const std::string& clanId, const std::string& userId,
                                   std::function<void()> onSuccess, ClanErrorCallback onFailure) = 0;
    virtual void DenyMembership(const std::string& clanId, const std::string& userId, std::function<void()> onSuccess,
                                ClanErrorCallback onFailure) = 0;
    virtual void TransferOwnership(const std::string& clanId, const std::string& userId,
                                   std::function<void()> onSuccess, ClanErrorCallback onFailure) = 0;
    // The clan's side of pending applications: who is asking to join this clan.
    // `GetPlayerMembershipRequests` gives the player's side, that is, which clans one player is
    // still waiting for.
    virtual void GetClanMembershipRequests(
        const std::string& clanId, std::function<void(const std::vector<Entities::ClanMembershipRequest>&)> onSuccess,
        ClanErrorCallback onFailure) = 0;
    // Any player's approved memberships.
    virtual void GetPlayerMemberships(const std::string& playerId,
                                      std::function<void(const std::vector<Entities::ClanMembership>&)> onSuccess,
                                      ClanErrorCallback onFailure) = 0;
    virtual void GetPlayerMembershipRequests(
        const std::string& playerId,
        std::function<void(const std::vector<Entities::ClanMembershipRequest>&)> onSuccess,
        ClanErrorCallback onFailure) = 0;
    // Filter fields may be left at their defaults. The handler drops an empty region or
    // description from the request and asks for 20 results when `MaxResults` is below 1.
    virtual void GetClanRecommendation(const Entities::ClanRecommendationFilter& filter,
                                       std::function<void(const std::vector<Entities::ClanSummary>&)> onSuccess,
                                       ClanErrorCallback onFailure) = 0;
};

// SDK-internal: how the builder starts the clans service.
class IClansInternal {
public:
    // This interface has no base class to inherit a virtual destructor from, so it needs its own
    // for deletion through an `IClansInternal` pointer to be well defined.
    virtual ~IClansInternal() = default;
    // Returning from this call does not mean that clans are ready, because the sync goes over the
    // network and waits for authentication. The outcome arrives through the callback in
    // `clansOptions`.
    virtual void Initialize(const ClansOptions& clansOptions, std::shared_ptr<Platform::Analytics::IAnalytics> analytics,
                            std::shared_ptr<IPlatformIdentification> identification,
                            std::shared_ptr<IPlatformNetworking> networking,
                            std::shared_ptr<Account::IPlatformAccountManagerInternal> accountManager) = 0;
};

// The clans service. `Initialize` builds the layers and syncs the player with the clans backend
// once the account is authenticated, reporting the outcome to `ClansOptions.Initialized`.
// Operations forward to the flow layer with the game id (the tenant id) and the current player's
// account id read at each call; they neither wait for the sync nor check it. Made through
// `std::make_shared`, as the initialized callback is handed the service itself.
class ClansCenter : public IClansCenter, public IClansInternal, public std::enable_shared_from_this<ClansCenter> {
public:
    // Takes just what is available before start-up. Networking, analytics and the account manager
    // come with `Initialize`, so a constructed service can exist and answer `LogLevel` without
    // them.
    ClansCenter(std::shared_ptr<Threading::IPlatformThreading> threading,
                std::shared_ptr<IPlatformIdentification> identification, std::shared_ptr<Logging::IPlatformLogger> logger);
    ~ClansCenter() override;

    // The identification given here is the one from construction; the service keeps that one.
    void Initialize(const ClansOptions& clansOptions, std::shared_ptr<Platform::Analytics::IAnalytics> analytics,
                    std::shared_ptr<IPlatformIdentification> identification,
                    std::shared_ptr<IPlatformNetworking> networkClient,
                    std::shared_ptr<Account::IPlatformAccountManagerInternal> accountManager) override;

    PlatformLogLevel LogLevel() const override { return logLevel; }
    void SetLogLevel(PlatformLogLevel value) override { logLevel = value; }
    // Reads an atomic, so it can be polled from a different thread than the one that completes the
    // start-up.
    bool IsInitialized() const override { return isInitialized; }

    void CreateClan(const Clan& clan, std::function<void(const Clan&)> onSuccess,
                    ClanErrorCallback onFailure) override;
    void UpdateClan(const Clan& clan, std::function<void()> onSuccess, ClanErrorCallback onFailure) override;
    void GetClanById(const std::string& clanId, std::function<void(const Clan&)> onSuccess,
                     ClanErrorCallback onFailure) override;
    void SearchClans(const ClanQuery& query, std::function<void(const std::vector<Entities::ClanSummary>&)> onSuccess,
                     ClanErrorCallback onFailure) override;
    void JoinClan(const std::string& clanId, const std::string& membershipLevel, const std::string& message,
                  std::function<void(JoinClanResult)> onSuccess, ClanErrorCallback onFailure) override;
    void LeaveClan(const std::string& clanId, std::function<void()> onSuccess, ClanErrorCallback onFailure) override;
    void PromoteMember(const std::string& clanId, const std::string& userId, std::function<void()> onSuccess,
                       ClanErrorCallback onFailure) override;
    void DemoteMember(const std::string& clanId, const std::string& userId, std::function<void()> onSuccess,
                      ClanErrorCallback onFailure) override;
    void RemoveMember(const std::string& clanId, const std::string& userId, std::function<void()> onSuccess,
                      ClanErrorCallback onFailure) override;
    void ApproveMembership(const std::string& clanId, const std::string& userId, std::function<void()> onSuccess,
                           ClanErrorCallback onFailure) override;
    void DenyMembership(const std::string& clanId, const std::string& userId, std::function<void()> onSuccess,
                        ClanErrorCallback onFailure) override;
    void TransferOwnership(const std::string& clanId, const std::string& userId, std::function<void()> onSuccess,
                           ClanErrorCallback onFailure) override;
    void GetClanMembershipRequests(
        const std::string& clanId, std::function<void(const std::vector<Entities::ClanMembershipRequest>&)> onSuccess,
        ClanErrorCallback onFailure) override;
    void GetPlayerMemberships(const std::string& playerId,
                              std::function<void(const std::vector<Entities::ClanMembership>&)> onSuccess,
                              ClanErrorCallback onFailure) override;
    void GetPlayerMembershipRequests(
        const std::string& playerId, std::function<void(const std::vector<Entities::ClanMembershipRequest>&)> onSuccess,
        ClanErrorCallback onFailure) override;
    void GetClanRecommendation(const Entities::ClanRecommendationFilter& filter,
                               std::function<void(const std::vector<Entities::ClanSummary>&)> onSuccess,
                               ClanErrorCallback onFailure) override;

private:
    void EnableCalls();
    // Returned by value, so a callback can keep the id after the call that read it has ended.
    std::string GameId() const;
    std::string PlayerId() const;

    std::shared_ptr<Cache::IClansCache> clansCache;
    // No constructor parameter supplies this layer or the networking it depends on; it comes with
    // the layers that `Initialize` builds.
    std::shared_ptr<Providers::IClansProvider> clansProvider;
    std::shared_ptr<Threading::IPlatformThreading> threading;
    std::shared_ptr<IPlatformIdentification> identification;
    std::shared_ptr<Logging::IPlatformLogger> logger;
    PlatformLogLevel logLevel = PlatformLogLevel::Error;
    std::atomic<bool> isInitialized{false};
    // Kept apart from `isInitialized` so that a start-up still under way can be told from one that
    // has finished. A single flag could not express both.
    std::atomic<bool> initializing{false};
    // Held as a member because the `Initialized` callback in it is needed when the sync ends,
    // which can be long after `Initialize` has returned.
    ClansOptions options;
    // Also a member and not a local in `Initialize`, since authentication may come after that
    // method has returned.
    engine::Subscription authenticated;
};

}  // namespace Orvane::Platform::Clans
