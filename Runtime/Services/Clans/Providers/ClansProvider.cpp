/*
 * Runs the clan flows by wrapping the caller's callbacks and handing them to the backend handler.
 * For the player sync and the flows that change a clan or a membership, the wrapper first sends a
 * Succeeded or Failed analytics event and then calls the caller; the remaining reads send no
 * event. The wrappers hold copies of the ids and of the shared pointers they need instead of the
 * provider itself, so they stay usable after the call has returned. The player sync is the one
 * flow that reads and fills the cache.
 */
#include "Runtime/Services/Clans/Providers/ClansProvider.h"

#include <algorithm>
#include <utility>

#include "Runtime/Services/Clans/Encoders/ClansEncoder.h"

namespace Orvane::Platform::Clans::Providers {

namespace {

using Analytics::IAnalyticsHandler;
using Encoders::ClansEncoder;

// Both constants live at namespace scope, so the lambdas below can name them without capturing
// them, however late a callback runs.
const std::string kNoValue;  // a parameter the flow has no value for
// Passed as the last argument of every event sent from here.
const std::string kPlacement;

// Gives the events one text holding both the error type and the reason: "Error ", the type's name,
// ": " and the reason.
std::string ErrorText(const ClanError& error) {
    return "Error " + Clans::ToString(error.Error()) + ": " + error.Reason();
}

// A value outside the two known settings is written as its number, so 7 becomes "7" and the event
// still shows what was there. The switch has no default, which lets a compiler warn when an
// enumerator is added without a name.
std::string PrivacyName(PrivacySettings settings) {
    switch (settings) {
        case PrivacySettings::Public: return "Public";
        case PrivacySettings::Private: return "Private";
    }
    return std::to_string(static_cast<std::int32_t>(settings));
}

// The player's clans once each: approved ones first, then owned ones not yet listed.
void CollectClans(const API::Models::Player& player, std::vector<std::string>& ids, std::vector<std::string>& names) {
    // A player without clan data leaves both lists as they were, and the sync event is still sent.
    if (!player.Clans) return;
    // Walks pointers to the two optional lists, so nothing is copied. *list is the optional and
    // **list the clans in it; an absent list is skipped on its own without ending the loop.
    for (const auto* list : {&player.Clans->Approved, &player.Clans->Owned}) {
        if (!*list) continue;
        for (const auto& clan : **list) {
            // ids and names are filled in step, so index i of one belongs to index i of the other.
            // With A and B approved and B and C owned, the result is A, B, C: the second B is
            // dropped by its PublicID, even if its name differs.
            if (std::find(ids.begin(), ids.end(), clan.PublicID) != ids.end()) continue;
            ids.push_back(clan.PublicID);
            names.push_back(clan.Name);
        }
    }
}

// A failure continuation that sends its Failed event and passes the error on unchanged.
template <class Send>
ClanErrorCallback Failing(Send send, ClanErrorCallback onFailure) {
    // The wrapper owns both callables by move, since it may run after the flow's locals are gone.
    // It is stored in a std::function, so whatever send captures must be copyable.
    return [send = std::move(send), onFailure = std::move(onFailure)](const ClanError& error) {
        // The event goes first, so it has been sent even if the caller's callback throws or starts
        // another flow.
        send(ErrorText(error));
        if (onFailure) onFailure(error);
    };
}

// A success continuation without a result: the Succeeded event, then the caller.
template <class Send>
DoneCallback Succeeding(Send send, DoneCallback onSuccess) {
    // Flows whose success carries a value, such as CreateClan, JoinClan and LeaveClan, write their
    // own lambda instead, because this one takes no argument.
    return [send = std::move(send), onSuccess = std::move(onSuccess)] {
        send();
        if (onSuccess) onSuccess();
    };
}

}  // namespace

// Answers from the cache or syncs with the backend. A cache hit calls onSuccess before this method
// returns and sends no event, so a caller must be ready for its callback to run inside the call.
void ClansProvider::Initialize(const std::string& gameId, const std::string& playerId, PlayerCallback onSuccess,
                               ClanErrorCallback onFailure) {
    auto cached = cache->Player();
    // A cached player without a PublicID does not count as synced and goes on to the backend.
    if (cached && cached->PublicID) {
        onSuccess(cached);
        return;
    }
    // The cache and analytics pointers are copied into the lambda under their own names, which
    // keeps both objects alive until the reply is handled without capturing this.
    auto succeeded = [gameId, playerId, cache = cache, analytics = analyticsHandler,
                      onSuccess = std::move(onSuccess)](const API::Models::Player& model) {
        std::vector<std::string> ids;
        std::vector<std::string> names;
        // Reads the clans from the backend model, not from the entity built below, so the event
        // reports what the backend sent.
        CollectClans(model, ids, names);
        analytics->PlayerSyncSucceeded(gameId, playerId, ids, names, kPlacement);
        auto player = std::make_shared<Entities::ClansPlayer>(ClansEncoder::ToEntity(model));
        // Stored before the callback runs, so code called from onSuccess that asks the cache comes
        // after the update. The cache and the caller are given the same shared object.
        cache->SetPlayer(player);
        onSuccess(player);
    };
    auto failed = [gameId, playerId, analytics = analyticsHandler,
                   onFailure = std::move(onFailure)](const ClanError& error) {
        // The event carries the backend's own reason; the longer text with the connection hint
        // goes to the caller only.
        analytics->PlayerSyncFailed(gameId, playerId, ErrorText(error), kPlacement);
        // Keeps the error type, so callers can still branch on it, and puts the hint in front of
        // the original reason. Code that compares reasons must expect this prefix on a failed
        // sync.
        onFailure(ClanError(error.Error(),
                            "failed initializing clans from backend service. "
                            "Please, check your internet connection, required for initializing Clans: " +
                                error.Reason()));
    };
    handler->Initialize(gameId, playerId, std::move(succeeded), std::move(failed));
}

// Fetches the player through the handler and filters the memberships on this side. The error
// callback is handed over as it is, and neither an event nor the cache is involved.
void ClansProvider::RetrievePlayerMemberships(const std::string& gameId, const std::string& playerId,
                                              MembershipsCallback onSuccess, ClanErrorCallback onFailure) {
    handler->RetrievePlayer(gameId, playerId, [onSuccess = std::move(onSuccess)](const API::Models::Player& model) {
        // Of three memberships, one approved, one approved but banned and one still waiting, only
        // the first is kept. A player without a membership list gives an empty result, which is a
        // success and not an error.
        std::vector<API::Models::Membership> kept;
        if (model.Memberships) {
            for (const auto& membership : *model.Memberships)
                if (membership.Approved && !membership.Banned && !membership.Denied) kept.push_back(membership);
        }
        // The encoder is called only when something was kept; otherwise the empty list is made
        // here.
        const auto memberships = kept.empty() ? std::vector<Entities::ClanMembership>{} : ClansEncoder::ToEntity(kept);
        if (onSuccess) onSuccess(memberships);
    }, std::move(onFailure));
}

void ClansProvider::CreateClan(const std::string& gameId, const std::string& playerId, const Clan& clan,
                               ClanCallback onSuccess, ClanErrorCallback onFailure) {
    auto analytics = analyticsHandler;
    // Reports the clan as the backend returned it, because its id and owner are taken from the
    // reply and not from the clan the caller passed in.
    auto succeeded = [gameId, analytics, onSuccess = std::move(onSuccess)](const Clan& created) {
        analytics->CreateClanSucceeded(gameId, created.Id(), created.Name, created.OwnerID(),
                                       PrivacyName(created.PrivacySettings), kPlacement);
        if (onSuccess) onSuccess(created);
    };
    // There is no created clan to describe on failure, so this event uses the requested name and
    // privacy and the player's id. Both texts are copied now, because clan is a reference that may
    // be gone when the reply arrives.
    auto failed = Failing([gameId, playerId, name = clan.Name, privacy = PrivacyName(clan.PrivacySettings),
                           analytics](const std::string& reason) {
        analytics->CreateClanFailed(gameId, playerId, name, privacy, reason, kPlacement);
    }, std::move(onFailure));
    handler->CreateClan(gameId, playerId, clan, std::move(succeeded), std::move(failed));
}

void ClansProvider::UpdateClan(const std::string& gameId, const std::string& playerId, const Clan& clan,
                               DoneCallback onSuccess, ClanErrorCallback onFailure) {
    auto analytics = analyticsHandler;
    // Worked out once so that the Succeeded and Failed events of one update carry the same privacy
    // text.
    const std::string privacy = PrivacyName(clan.PrivacySettings);
    // A successful update brings back no clan, so both events describe the clan as requested. The
    // [=] copies the whole clan into each lambda, which is what lets them outlive the caller's
    // object.
    auto succeeded = Succeeding([=] {
        analytics->UpdateClanSucceeded(gameId, clan.Id(), clan.Name, clan.OwnerID(), privacy, kPlacement);
    }, std::move(onSuccess));
    auto failed = Failing([=](const std::string& reason) {
        analytics->UpdateClanFailed(gameId, clan.Id(), clan.Name, clan.OwnerID(), privacy, reason, kPlacement);
    }, std::move(onFailure));
    handler->UpdateClan(gameId, playerId, clan, std::move(succeeded), std::move(failed));
}

void ClansProvider::GetClanById(const std::string& gameId, const std::string& clanId, ClanCallback onSuccess,
                                ClanErrorCallback onFailure) {
    // Passed straight through: no event is sent and the callbacks are not wrapped, so when and how
    // they run is up to the handler. SearchClans and the three reads at the end work the same way.
    handler->GetClanById(gameId, clanId, std::move(onSuccess), std::move(onFailure));
}

void ClansProvider::SearchClans(const std::string& gameId, const ClanQuery& query, SummariesCallback onSuccess,
                                ClanErrorCallback onFailure) {
    handler->SearchClans(gameId, query, std::move(onSuccess), std::move(onFailure));
}

void ClansProvider::JoinClan(const std::string& gameId, const std::string& playerId, const std::string& clanId,
                             const std::string& membershipLevel, const std::string& message, JoinCallback onSuccess,
                             ClanErrorCallback onFailure) {
    auto analytics = analyticsHandler;
    // The event is the same whether the player is in at once or has to wait; the difference
    // reaches the caller only, as Approved for true and PendingApproval for false.
    auto succeeded = [=, onSuccess = std::move(onSuccess)](bool approved) {
        analytics->RequestMembershipSucceeded(gameId, clanId, kNoValue, playerId, membershipLevel, message,
                                              kPlacement);
        if (onSuccess) onSuccess(approved ? JoinClanResult::Approved : JoinClanResult::PendingApproval);
    };
    auto failed = Failing([=](const std::string& reason) {
        analytics->RequestMembershipFailed(gameId, clanId, kNoValue, playerId, membershipLevel, message, reason,
                                           kPlacement);
    }, std::move(onFailure));
    handler->JoinClan(gameId, playerId, clanId, membershipLevel, message, std::move(succeeded), std::move(failed));
}

void ClansProvider::LeaveClan(const std::string& gameId, const std::string& playerId, const std::string& clanId,
                              DoneCallback onSuccess, ClanErrorCallback onFailure) {
    auto analytics = analyticsHandler;
    // When the leaving player was the owner, one call sends two events, the leave first and then a
    // transfer of ownership.
    auto succeeded = [=, onSuccess = std::move(onSuccess)](bool leftAsOwner) {
        analytics->LeaveClanSucceeded(gameId, clanId, kNoValue, playerId, kPlacement);
        // This flow does not learn who takes over, so kNoValue stands where TransferOwnership
        // passes userId. The leaving player fills the requester's place.
        if (leftAsOwner)
            analytics->TransferClanOwnershipSucceeded(gameId, clanId, kNoValue, kNoValue, playerId, kPlacement);
        if (onSuccess) onSuccess();
    };
    auto failed = Failing([=](const std::string& reason) {
        analytics->LeaveClanFailed(gameId, clanId, kNoValue, playerId, reason, kPlacement);
    }, std::move(onFailure));
    handler->LeaveClan(gameId, playerId, clanId, std::move(succeeded), std::move(failed));
}

void ClansProvider::RemoveMember(const std::string& gameId, const std::string& playerId, const std::string& clanId,
                                 const std::string& userId, DoneCallback onSuccess, ClanErrorCallback onFailure) {
    auto analytics = analyticsHandler;
    // The event takes the removed player before the acting one, while the handler takes the acting
    // player, the clan and then the removed player. All are strings, so the compiler will not
    // notice a swap.
    auto succeeded = Succeeding([=] {
        analytics->RemoveMemberSucceeded(gameId, clanId, kNoValue, userId, playerId, kPlacement);
    }, std::move(onSuccess));
    auto failed = Failing([=](const std::string& reason) {
        analytics->RemoveMemberFailed(gameId, clanId, kNoValue, userId, playerId, reason, kPlacement);
    }, std::move(onFailure));
    handler->RemoveMember(gameId, playerId, clanId, userId, std::move(succeeded), std::move(failed));
}

void ClansProvider::DemoteMember(const std::string& gameId, const std::string& playerId, const std::string& clanId,
                                 const std::string& demotedPlayerId, DoneCallback onSuccess,
                                 ClanErrorCallback onFailure) {
    auto analytics = analyticsHandler;
    // The event has two more places than the one for a removal; this flow has no values for them
    // and fills them with kNoValue, on success and on failure.
    auto succeeded = Succeeding([=] {
        analytics->DemoteMemberSucceeded(gameId, clanId, kNoValue, demotedPlayerId, playerId, kNoValue, kNoValue,
                                         kPlacement);
    }, std::move(onSuccess));
    auto failed = Failing([=](const std::string& reason) {
        analytics->DemoteMemberFailed(gameId, clanId, kNoValue, demotedPlayerId, playerId, kNoValue, kNoValue,
                                      reason, kPlacement);
    }, std::move(onFailure));
    handler->DemoteMember(gameId, playerId, clanId, demotedPlayerId, std::move(succeeded), std::move(failed));
}

void ClansProvider::PromoteMember(const std::string& gameId, const std::string& playerId, const std::string& clanId,
                                  const std::string& promotedPlayerId, DoneCallback onSuccess,
                                  ClanErrorCallback onFailure) {
    auto analytics = analyticsHandler;
    // Mirrors DemoteMember argument for argument, so a change to the event's layout has to be made
    // in both.
    auto succeeded = Succeeding([=] {
        analytics->PromoteMemberSucceeded(gameId, clanId, kNoValue, promotedPlayerId, playerId, kNoValue, kNoValue,
                                          kPlacement);
    }, std::move(onSuccess));
    auto failed = Failing([=](const std::string& reason) {
        analytics->PromoteMemberFailed(gameId, clanId, kNoValue, promotedPlayerId, playerId, kNoValue, kNoValue,
                                       reason, kPlacement);
    }, std::move(onFailure));
    handler->PromoteMember(gameId, playerId, clanId, promotedPlayerId, std::move(succeeded), std::move(failed));
}

void ClansProvider::TransferOwnership(const std::string& gameId, const std::string& requesterId,
                                      const std::string& userId, const std::string& clanId, DoneCallback onSuccess,
                                      ClanErrorCallback onFailure) {
    auto analytics = analyticsHandler;
    // requesterId goes into the events only; the handler call below is given the user, the clan
    // and the game.
    auto succeeded = Succeeding([=] {
        analytics->TransferClanOwnershipSucceeded(gameId, clanId, kNoValue, userId, requesterId, kPlacement);
    }, std::move(onSuccess));
    auto failed = Failing([=](const std::string& reason) {
        analytics->TransferClanOwnershipFailed(gameId, clanId, kNoValue, userId, requesterId, reason, kPlacement);
    }, std::move(onFailure));
    handler->TransferOwnership(gameId, userId, clanId, std::move(succeeded), std::move(failed));
}

void ClansProvider::ApproveMembership(const std::string& gameId, const std::string& requesterId,
                                      const std::string& userId, const std::string& clanId, DoneCallback onSuccess,
                                      ClanErrorCallback onFailure) {
    auto analytics = analyticsHandler;
    // The event puts the clan before the two players, while the handler call takes requester, user
    // and then clan. Keep both orders when editing, since every argument is a string.
    auto succeeded = Succeeding([=] {
        analytics->ApproveMembershipSucceeded(gameId, clanId, kNoValue, userId, requesterId, kPlacement);
    }, std::move(onSuccess));
    auto failed = Failing([=](const std::string& reason) {
        analytics->ApproveMembershipFailed(gameId, clanId, kNoValue, userId, requesterId, reason, kPlacement);
    }, std::move(onFailure));
    handler->ApproveMembership(gameId, requesterId, userId, clanId, std::move(succeeded), std::move(failed));
}

void ClansProvider::DenyMembership(const std::string& gameId, const std::string& requesterId,
                                   const std::string& userId, const std::string& clanId, DoneCallback onSuccess,
                                   ClanErrorCallback onFailure) {
    auto analytics = analyticsHandler;
    // Same shape as ApproveMembership, differing only in the events sent and the handler method
    // called.
    auto succeeded = Succeeding([=] {
        analytics->DenyMembershipSucceeded(gameId, clanId, kNoValue, userId, requesterId, kPlacement);
    }, std::move(onSuccess));
    auto failed = Failing([=](const std::string& reason) {
        analytics->DenyMembershipFailed(gameId, clanId, kNoValue, userId, requesterId, reason, kPlacement);
    }, std::move(onFailure));
    handler->DenyMembership(gameId, requesterId, userId, clanId, std::move(succeeded), std::move(failed));
}

void ClansProvider::GetClanMembershipRequests(const std::string& gameId, const std::string& clanId,
                                              MembershipRequestsCallback onSuccess, ClanErrorCallback onFailure) {
    // Takes the requests by clan; the method below takes them by player. Both deliver through the
    // same callback type.
    handler->GetClanMembershipRequests(gameId, clanId, std::move(onSuccess), std::move(onFailure));
}

void ClansProvider::GetPlayerMembershipRequests(const std::string& gameId, const std::string& playerId,
                                                MembershipRequestsCallback onSuccess, ClanErrorCallback onFailure) {
    handler->GetPlayerMembershipRequests(gameId, playerId, std::move(onSuccess), std::move(onFailure));
}

void ClansProvider::GetClanRecommendation(const std::string& gameId,
                                          const Entities::ClanRecommendationFilter& filter,
                                          SummariesCallback onSuccess, ClanErrorCallback onFailure) {
    // The filter is handed on by reference, and this method keeps no copy of it.
    handler->GetClanRecommendation(gameId, filter, std::move(onSuccess), std::move(onFailure));
}

}  // namespace Orvane::Platform::Clans::Providers
