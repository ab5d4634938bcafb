/*
 * Declares the clan flows as an interface and the one implementation that joins the backend
 * handler, the cache and the analytics. Results come back through callbacks and the methods return
 * nothing, so success and failure are both learned there. Most callback types are taken over from
 * the handler layer, which lets plain reads pass them on unwrapped; the three defined here carry
 * results that this layer shapes itself. The implementation holds its collaborators as shared
 * pointers, and its callbacks take their own copies.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Services/Clans/Analytics/AnalyticsHandler.h"
#include "Runtime/Services/Clans/Cache/ClansCache.h"
#include "Runtime/Services/Clans/Handlers/ClansHandler.h"

namespace Orvane::Platform::Clans::Providers {

using Handlers::ClanCallback;
using Handlers::ClanErrorCallback;
using Handlers::DoneCallback;
using Handlers::MembershipRequestsCallback;
using Handlers::SummariesCallback;
using PlayerCallback = std::function<void(const std::shared_ptr<Entities::IReadOnlyClansPlayer>&)>;
using MembershipsCallback = std::function<void(const std::vector<Entities::ClanMembership>&)>;
using JoinCallback = std::function<void(JoinClanResult)>;

// The clan flows: each calls the backend client, sends its analytics event, then the caller's
// callback. An absent callback is skipped.
class IClansProvider {
public:
    // Virtual, so an implementation can be destroyed through a pointer to this interface.
    virtual ~IClansProvider() = default;

    // Syncs the player with the backend unless the cache already holds a synced one.
    virtual void Initialize(const std::string& gameId, const std::string& playerId, PlayerCallback onSuccess,
                            ClanErrorCallback onFailure) = 0;
    // The player's approved memberships that are neither banned nor denied.
    virtual void RetrievePlayerMemberships(const std::string& gameId, const std::string& playerId,
                                           MembershipsCallback onSuccess, ClanErrorCallback onFailure) = 0;
    // onSuccess receives the clan as the backend returned it, so take the id from there and not
    // from the clan passed in.
    virtual void CreateClan(const std::string& gameId, const std::string& playerId, const Clan& clan,
                            ClanCallback onSuccess, ClanErrorCallback onFailure) = 0;
    // Success carries no clan; the caller's own object is neither changed nor handed back.
    virtual void UpdateClan(const std::string& gameId, const std::string& playerId, const Clan& clan,
                            DoneCallback onSuccess, ClanErrorCallback onFailure) = 0;
    virtual void GetClanById(const std::string& gameId, const std::string& clanId, ClanCallback onSuccess,
                             ClanErrorCallback onFailure) = 0;
    virtual void SearchClans(const std::string& gameId, const ClanQuery& query, SummariesCallback onSuccess,
                             ClanErrorCallback onFailure) = 0;
    // onSuccess does not by itself mean membership: the JoinClanResult tells whether the player
    // was approved or is still waiting for approval.
    virtual void JoinClan(const std::string& gameId, const std::string& playerId, const std::string& clanId,
                          const std::string& membershipLevel, const std::string& message, JoinCallback onSuccess,
                          ClanErrorCallback onFailure) = 0;
    // Also serves an owner who leaves. The callback does not tell the two cases apart, only the
    // analytics do.
    virtual void LeaveClan(const std::string& gameId, const std::string& playerId, const std::string& clanId,
                           DoneCallback onSuccess, ClanErrorCallback onFailure) = 0;
    // playerId is the one acting and userId the one removed. DemoteMember and PromoteMember keep
    // this order, with the affected player last.
    virtual void RemoveMember(const std::string& gameId, const std::string& playerId, const std::string& clanId,
                              const std::string& userId, DoneCallback onSuccess, ClanErrorCallback onFailure) = 0;
    virtual void DemoteMember(const std::string& gameId, const std::string& playerId, const std::string& clanId,
                              const std::string& demotedPlayerId, DoneCallback onSuccess,
                              ClanErrorCallback onFailure) = 0;
    virtual void PromoteMember(const std::string& gameId, const std::string& playerId, const std::string& clanId,
                               const std::string& promotedPlayerId, DoneCallback onSuccess,
                               ClanErrorCallback onFailure) = 0;
    // Here, and in the two membership decisions below, the order changes: the requester, then the
    // affected user, then the clan. As all are strings, a call written in the order of
    // RemoveMember would compile with the ids mixed up.
    virtual void TransferOwnership(const std::string& gameId, const std::string& requesterId,
                                   const std::string& userId, const std::string& clanId, DoneCallback onSuccess,
                                   ClanErrorCallback onFailure) = 0;
    // requesterId is the player who decides and userId the one whose membership is decided on.
    virtual void ApproveMembership(const std::string& gameId, const std::string& requesterId,
                                   const std::string& userId, const std::string& clanId, DoneCallback onSuccess,
                                   ClanErrorCallback onFailure) = 0;
    virtual void DenyMembership(const std::string& gameId, const std::string& requesterId, const std::string& userId,
                                const std::string& clanId, DoneCallback onSuccess, ClanErrorCallback onFailure) = 0;
    // Looks from the clan's side, at the requests belonging to one clan; the next method looks
    // from one player's side.
    virtual void GetClanMembershipRequests(const std::string& gameId, const std::string& clanId,
                                           MembershipRequestsCallback onSuccess, ClanErrorCallback onFailure) = 0;
    virtual void GetPlayerMembershipRequests(const std::string& gameId, const std::string& playerId,
                                             MembershipRequestsCallback onSuccess, ClanErrorCallback onFailure) = 0;
    // Delivers its results through the same callback type as SearchClans, so one callback can
    // serve both.
    virtual void GetClanRecommendation(const std::string& gameId, const Entities::ClanRecommendationFilter& filter,
                                       SummariesCallback onSuccess, ClanErrorCallback onFailure) = 0;
};

// Failures reach the caller unchanged, after their Failed event; the player sync alone wraps
// its reason in a hint about the connection. Nothing is retried.
class ClansProvider : public IClansProvider {
public:
    // The parameters share their names with the members: in each initialiser the outer name is the
    // member and the inner one the parameter. Initialisation follows the order of the member
    // declarations, cache first, and the list is kept in that order. Each pointer is taken by
    // value and moved in, so the caller may keep a copy and share the object.
    ClansProvider(std::shared_ptr<Handlers::IClansHandler> handler, std::shared_ptr<Cache::IClansCache> cache,
                  std::shared_ptr<Logging::IPlatformLogger> logger,
                  std::shared_ptr<Analytics::IAnalyticsHandler> analyticsHandler)
        : cache(std::move(cache)),
          handler(std::move(handler)),
          analyticsHandler(std::move(analyticsHandler)),
          logger(std::move(logger)) {}

    // Does not always reach the backend, and on a cache hit onSuccess runs before the call
    // returns.
    void Initialize(const std::string& gameId, const std::string& playerId, PlayerCallback onSuccess,
                    ClanErrorCallback onFailure) override;
    // Filters the backend's player model itself and leaves the cache alone, so each call asks the
    // handler again.
    void RetrievePlayerMemberships(const std::string& gameId, const std::string& playerId,
                                   MembershipsCallback onSuccess, ClanErrorCallback onFailure) override;
    void CreateClan(const std::string& gameId, const std::string& playerId, const Clan& clan, ClanCallback onSuccess,
                    ClanErrorCallback onFailure) override;
    void UpdateClan(const std::string& gameId, const std::string& playerId, const Clan& clan, DoneCallback onSuccess,
                    ClanErrorCallback onFailure) override;
    void GetClanById(const std::string& gameId, const std::string& clanId, ClanCallback onSuccess,
                     ClanErrorCallback onFailure) override;
    void SearchClans(const std::string& gameId, const ClanQuery& query, SummariesCallback onSuccess,
                     ClanErrorCallback onFailure) override;
    // Turns the handler's yes or no answer into a JoinClanResult before it reaches the caller.
    void JoinClan(const std::string& gameId, const std::string& playerId, const std::string& clanId,
                  const std::string& membershipLevel, const std::string& message, JoinCallback onSuccess,
                  ClanErrorCallback onFailure) override;
    // Takes a flag from the handler that says whether the owner left, uses it to decide on a
    // second event, and then drops it.
    void LeaveClan(const std::string& gameId, const std::string& playerId, const std::string& clanId,
                   DoneCallback onSuccess, ClanErrorCallback onFailure) override;
    void RemoveMember(const std::string& gameId, const std::string& playerId, const std::string& clanId,
                      const std::string& userId, DoneCallback onSuccess, ClanErrorCallback onFailure) override;
    void DemoteMember(const std::string& gameId, const std::string& playerId, const std::string& clanId,
                      const std::string& demotedPlayerId, DoneCallback onSuccess,
                      ClanErrorCallback onFailure) override;
    void PromoteMember(const std::string& gameId, const std::string& playerId, const std::string& clanId,
                       const std::string& promotedPlayerId, DoneCallback onSuccess,
                       ClanErrorCallback onFailure) override;
    // The requester is used for the analytics events, not for the handler call.
    void TransferOwnership(const std::string& gameId, const std::string& requesterId, const std::string& userId,
                           const std::string& clanId, DoneCallback onSuccess, ClanErrorCallback onFailure) override;
    void ApproveMembership(const std::string& gameId, const std::string& requesterId, const std::string& userId,
                           const std::string& clanId, DoneCallback onSuccess, ClanErrorCallback onFailure) override;
    void DenyMembership(const std::string& gameId, const std::string& requesterId, const std::string& userId,
                        const std::string& clanId, DoneCallback onSuccess, ClanErrorCallback onFailure) override;
    void GetClanMembershipRequests(const std::string& gameId, const std::string& clanId,
                                   MembershipRequestsCallback onSuccess, ClanErrorCallback onFailure) override;
    void GetPlayerMembershipRequests(const std::string& gameId, const std::string& playerId,
                                     MembershipRequestsCallback onSuccess, ClanErrorCallback onFailure) override;
    void GetClanRecommendation(const std::string& gameId, const Entities::ClanRecommendationFilter& filter,
                               SummariesCallback onSuccess, ClanErrorCallback onFailure) override;

private:
    // Used by Initialize alone. The const on these members fixes which object is held, not its
    // contents: SetPlayer can still be called, but the provider cannot be assigned to.
    const std::shared_ptr<Cache::IClansCache> cache;
    // Every flow ends in one call to this object, except an Initialize that is answered from the
    // cache.
    const std::shared_ptr<Handlers::IClansHandler> handler;
    // Copied into the callbacks of each flow that sends events, so it may live longer than the
    // provider while replies are still due.
    const std::shared_ptr<Analytics::IAnalyticsHandler> analyticsHandler;
    const std::shared_ptr<Logging::IPlatformLogger> logger;
};

}  // namespace Orvane::Platform::Clans::Providers
