#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Core/Utilities/Generators.h"
#include "Runtime/Services/Clans/API/Models/Responses.h"
#include "Runtime/Services/Clans/Clan.h"
#include "Runtime/Services/Clans/ClanError.h"
#include "Runtime/Services/Clans/Entities/ClanEntities.h"
#include "Runtime/Services/Clans/Entities/GameClanConfig.h"
#include "Runtime/Services/Clans/Handlers/ClansRouteProvider.h"

namespace Orvane::Platform::Clans::Handlers {

using ClanErrorCallback = std::function<void(const ClanError&)>;
using DoneCallback = std::function<void()>;
using FlagCallback = std::function<void(bool)>;
using ClanCallback = std::function<void(const Clan&)>;
using PlayerCallback = std::function<void(const API::Models::Player&)>;
using SummariesCallback = std::function<void(const std::vector<Entities::ClanSummary>&)>;
using MembershipRequestsCallback = std::function<void(const std::vector<Entities::ClanMembershipRequest>&)>;

// The clans service's link to the clans backend and the clan recommendation service. Each
// operation reports exactly one success or one failure to its callbacks (an absent one is
// skipped), on the main thread where the networking delivers.
class IClansHandler {
public:
    virtual ~IClansHandler() = default;

    // Reads the game's clan configuration, upserts the player and reads the player back.
    virtual void Initialize(const std::string& gameId, const std::string& playerId, PlayerCallback onSuccess,
                            ClanErrorCallback onFailure) = 0;
    virtual void RetrievePlayer(const std::string& gameId, const std::string& playerId, PlayerCallback onSuccess,
                                ClanErrorCallback onFailure) = 0;
    // The clan is created under a new id of the client's; the clan's own `Id` is not used.
    virtual void CreateClan(const std::string& gameId, const std::string& playerId, const Clan& clan,
                            ClanCallback onSuccess, ClanErrorCallback onFailure) = 0;
    virtual void UpdateClan(const std::string& gameId, const std::string& playerId, const Clan& clan,
                            DoneCallback onSuccess, ClanErrorCallback onFailure) = 0;
    // The roster starts with the owner.
    virtual void GetClanById(const std::string& gameId, const std::string& clanId, ClanCallback onSuccess,
                             ClanErrorCallback onFailure) = 0;
    // Only the query's name is sent.
    virtual void SearchClans(const std::string& gameId, const ClanQuery& query, SummariesCallback onSuccess,
                             ClanErrorCallback onFailure) = 0;
    // Success receives whether the membership was approved at once.
    virtual void JoinClan(const std::string& gameId, const std::string& playerId, const std::string& clanId,
                          const std::string& membershipLevel, const std::string& message, FlagCallback onSuccess,
                          ClanErrorCallback onFailure) = 0;
    // Success receives whether the player left as the clan's owner.
    virtual void LeaveClan(const std::string& gameId, const std::string& playerId, const std::string& clanId,
                           FlagCallback onSuccess, ClanErrorCallback onFailure) = 0;
    virtual void RemoveMember(const std::string& gameId, const std::string& playerId, const std::string& clanId,
                              const std::string& userId, DoneCallback onSuccess, ClanErrorCallback onFailure) = 0;
    virtual void PromoteMember(const std::string& gameId, const std::string& playerId, const std::string& clanId,
                               const std::string& promotedPlayerId, DoneCallback onSuccess,
                               ClanErrorCallback onFailure) = 0;
    virtual void DemoteMember(const std::string& gameId, const std::string& playerId, const std::string& clanId,
                              const std::string& demotedPlayerId, DoneCallback onSuccess,
                              ClanErrorCallback onFailure) = 0;
    virtual void TransferOwnership(const std::string& gameId, const std::string& userId, const std::string& clanId,
                                   DoneCallback onSuccess, ClanErrorCallback onFailure) = 0;
    virtual void ApproveMembership(const std::string& gameId, const std::string& requesterId,
                                   const std::string& userId, const std::string& clanId, DoneCallback onSuccess,
                                   ClanErrorCallback onFailure) = 0;
    virtual void DenyMembership(const std::string& gameId, const std::string& requesterId, const std::string& userId,
                                const std::string& clanId, DoneCallback onSuccess, ClanErrorCallback onFailure) = 0;
    // The clan's pending applications.
    virtual void GetClanMembershipRequests(const std::string& gameId, const std::string& clanId,
                                           MembershipRequestsCallback onSuccess, ClanErrorCallback onFailure) = 0;
    // The player's pending memberships.
    virtual void GetPlayerMembershipRequests(const std::string& gameId, const std::string& playerId,
                                             MembershipRequestsCallback onSuccess, ClanErrorCallback onFailure) = 0;
    virtual void GetClanRecommendation(const std::string& gameId, const Entities::ClanRecommendationFilter& filter,
                                       SummariesCallback onSuccess, ClanErrorCallback onFailure) = 0;
};

// Every operation is one request (leaving takes two, initializing three) with the networking's
// defaults, no headers and no retries of its own. A clans reply succeeds by its `success` member;
// a recommendation by status 200. The game's clan configuration, read by `Initialize`, gives the
// capacity of the clans handed out and the numbers of roster levels; until then both are empty.
// A successful reply that lacks a record the operation must walk is reported as a decoding
// failure. Replies may outlive the handler: what they need is shared with them.
class ClansHandler : public IClansHandler {
public:
    // The routes of the deployment's clans and recommendation hosts on port 443.
    explicit ClansHandler(std::shared_ptr<IPlatformNetworking> networkClient);
    ClansHandler(std::shared_ptr<IPlatformNetworking> networkClient, std::shared_ptr<IClansRouteProvider> clansRouter,
                 std::shared_ptr<IRecommendationsRouteProvider> recommendationsRouter,
                 std::shared_ptr<IIdGenerator> clanIds);

    // The configuration as last read; every number 0 and no levels before the first read.
    Entities::IReadOnlyGameClanConfig& GameClanConfig() const;

    void Initialize(const std::string& gameId, const std::string& playerId, PlayerCallback onSuccess,
                    ClanErrorCallback onFailure) override;
    void RetrievePlayer(const std::string& gameId, const std::string& playerId, PlayerCallback onSuccess,
                        ClanErrorCallback onFailure) override;
    void CreateClan(const std::string& gameId, const std::string& playerId, const Clan& clan, ClanCallback onSuccess,
                    ClanErrorCallback onFailure) override;
    void UpdateClan(const std::string& gameId, const std::string& playerId, const Clan& clan, DoneCallback onSuccess,
                    ClanErrorCallback onFailure) override;
    void GetClanById(const std::string& gameId, const std::string& clanId, ClanCallback onSuccess,
                     ClanErrorCallback onFailure) override;
    void SearchClans(const std::string& gameId, const ClanQuery& query, SummariesCallback onSuccess,
                     ClanErrorCallback onFailure) override;
    void JoinClan(const std::string& gameId, const std::string& playerId, const std::string& clanId,
                  const std::string& membershipLevel, const std::string& message, FlagCallback onSuccess,
                  ClanErrorCallback onFailure) override;
    void LeaveClan(const std::string& gameId, const std::string& playerId, const std::string& clanId,
                   FlagCallback onSuccess, ClanErrorCallback onFailure) override;
    void RemoveMember(const std::string& gameId, const std::string& playerId, const std::string& clanId,
                      const std::string& userId, DoneCallback onSuccess, ClanErrorCallback onFailure) override;
    void PromoteMember(const std::string& gameId, const std::string& playerId, const std::string& clanId,
                       const std::string& promotedPlayerId, DoneCallback onSuccess,
                       ClanErrorCallback onFailure) override;
    void DemoteMember(const std::string& gameId, const std::string& playerId, const std::string& clanId,
                      const std::string& demotedPlayerId, DoneCallback onSuccess,
                      ClanErrorCallback onFailure) override;
    void TransferOwnership(const std::string& gameId, const std::string& userId, const std::string& clanId,
                           DoneCallback onSuccess, ClanErrorCallback onFailure) override;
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

    // What the handler and its replies in flight share: the network client, the two route
    // providers, the clan id generator and the game's clan configuration.
    struct Shared;

private:
    std::shared_ptr<Shared> shared;
};

}  // namespace Orvane::Platform::Clans::Handlers
