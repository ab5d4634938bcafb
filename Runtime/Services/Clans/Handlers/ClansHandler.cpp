/*
 * Carries out the clan operations against the clans and recommendation backends. A public method
 * refuses an empty clan id where it takes one, builds the route and body, and sends them through
 * `Request`, `Act` or the networking directly; the reply lambda then checks the records it needs,
 * converts them and calls one callback. `Initialize` should succeed first, because it loads the
 * game config that supplies clan capacity and level numbers to later replies. That config sits
 * with the networking client and the routers in one shared state, which reply lambdas hold on to
 * when they need it after the method has returned.
 */
#include "Runtime/Services/Clans/Handlers/ClansHandler.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "Runtime/Services/Clans/API/Models/Recommendation.h"
#include "Runtime/Services/Clans/API/Models/Requests.h"
#include "Runtime/Services/Clans/ClansUtils.h"
#include "Runtime/Services/Clans/Encoders/ClansEncoder.h"
#include "Runtime/Services/Clans/Handlers/HandlerUtils.h"

namespace Orvane::Platform::Clans::Handlers {

// Reply lambdas capture this by `shared_ptr` and not the handler's `this`. A reply that arrives
// after the handler has been destroyed therefore still finds the routers, the client and the
// config.
struct ClansHandler::Shared {
    std::shared_ptr<IPlatformNetworking> networkClient;
    std::shared_ptr<IClansRouteProvider> clansRouter;
    std::shared_ptr<IRecommendationsRouteProvider> recommendationsRouter;
    std::shared_ptr<IIdGenerator> clanIds;
    // Default-built until the config reply of `Initialize` arrives: capacity is 0 and the level
    // map is empty, so roster levels convert to 0. A later `Initialize` replaces the whole value.
    Entities::GameClanConfig gameClanConfig;
};

namespace Models = API::Models;
using Encoders::ClansEncoder;
using Networking::IPlatformNetworkResponse;
using Networking::NameValueCollection;
using SharedState = std::shared_ptr<ClansHandler::Shared>;

namespace {

// Used when the filter's `MaxResults` is below 1.
constexpr std::int32_t kDefaultRecommendationSize = 20;

// Calling an empty `std::function` throws `std::bad_function_call`, so failures go through this
// check and callers may pass no callback.
void Fail(const ClanErrorCallback& onFailure, const ClanError& error) {
    if (onFailure) onFailure(error);
}

// A reply that succeeded without a record the operation must walk.
ClanError MissingRecord() { return ClanError(ClanErrorType::ServerError, HandlerUtils::DeserializationText); }

// True when the id is unusable; the failure is then reported and nothing is sent.
bool RefusedClanId(const std::string& clanId, const ClanErrorCallback& onFailure) {
    // Just emptiness is tested; whether a non-empty id names a real clan is for the backend to
    // answer. Callers must return on true, since the failure callback has already run and a
    // request sent anyway could report a second time.
    if (!clanId.empty()) return false;
    Fail(onFailure, ClanError(ClanErrorType::Forbidden, "Clan has invalid identifier"));
    return true;
}

// Sends one request with the networking's defaults and no headers; `deliver` receives the answer
// of a reply that succeeded, every other reply becomes its mapped error. Most operations judge a
// reply by its `success` member alone; `requireNoError` also asks that the networking saw no error.
template <class Reply, class Deliver, class Body = std::nullptr_t>
void Request(IPlatformNetworking& networkClient, const ServiceRoute& route, Deliver deliver,
             ClanErrorCallback onFailure, bool requireNoError = false, const Body& body = nullptr,
             std::optional<NameValueCollection> query = std::nullopt) {
    // The callbacks are moved into the reply lambda because the calling method may have returned
    // before the reply comes. The default `nullptr` body stands for a request without one.
    networkClient.SendRequest<Reply>(route.Method, route.Path, std::nullopt, body, std::move(query), std::nullopt,
                                     [deliver = std::move(deliver), onFailure = std::move(onFailure),
                                      requireNoError](IPlatformNetworkResponse<Reply>& reply) {
                                         // Take a reply with `success` true and a networking
                                         // error: it is delivered by default but becomes a failure
                                         // when `requireNoError` is set. With `success` false it
                                         // fails either way.
                                         if (!reply.Data.Success || (requireNoError && reply.Error)) {
                                             Fail(onFailure, HandlerUtils::ConvertResponseErrorToClansError(reply));
                                             return;
                                         }
                                         // From here `deliver` is responsible for the outcome. If
                                         // it finds a record missing it has to call the failure
                                         // callback itself, as nothing after it will.
                                         deliver(reply.Data);
                                     });
}

// A request whose success carries nothing.
template <class Reply, class Body>
void Act(IPlatformNetworking& networkClient, const ServiceRoute& route, const Body& body, DoneCallback onSuccess,
         ClanErrorCallback onFailure) {
    // The answer's content is ignored, yet the `Reply` type still matters: `Request` reads the
    // `success` member from it before this lambda runs.
    auto done = [onSuccess = std::move(onSuccess)](const Reply&) {
        if (onSuccess) onSuccess();
    };
    Request<Reply>(networkClient, route, std::move(done), std::move(onFailure), false, body);
}

// `std::all_of` is true for an empty list, so a player without memberships passes. A missing list
// fails, and a single membership without a clan rejects the whole reply.
bool HasWalkableMemberships(const Models::RetrievePlayerResponse& reply) {
    return reply.Memberships && std::all_of(reply.Memberships->begin(), reply.Memberships->end(),
                                            [](const Models::Membership& m) { return m.Clan.has_value(); });
}

// Serves both the last step of `Initialize` and the plain `RetrievePlayer`; they differ in
// `requireNoError`, which is true for the former.
void SendRetrievePlayer(const SharedState& shared, const std::string& gameId, const std::string& playerId,
                        bool requireNoError, PlayerCallback onSuccess, ClanErrorCallback onFailure) {
    // `onFailure` is copied here and moved into `Request` further down. Both need it: `Request`
    // reports a failed reply, this lambda an incomplete one. The copy has to be made before that
    // move.
    auto deliver = [onSuccess = std::move(onSuccess), onFailure](const Models::RetrievePlayerResponse& reply) {
        // The encoder would turn absent clans into six empty lists. Refusing the reply here keeps
        // an incomplete answer from looking like a player who has no clans.
        if (!reply.Clans || !HasWalkableMemberships(reply)) return Fail(onFailure, MissingRecord());
        // Views the reply as its `Player` part without copying it. The receiver gets a reference
        // to the reply's own data and must copy or convert what it wants to keep.
        if (onSuccess) onSuccess(static_cast<const Models::Player&>(reply));
    };
    Request<Models::RetrievePlayerResponse>(*shared->networkClient,
                                            shared->clansRouter->RetrievePlayer(gameId, playerId), std::move(deliver),
                                            std::move(onFailure), requireNoError);
}

// Guards `ClanOf`, which dereferences the owner and the roster without testing them. An empty
// roster passes; one entry without a player does not.
bool HasWalkableRoster(const Models::GetClanByIdResponse& reply) {
    return reply.Owner && reply.Roster &&
           std::all_of(reply.Roster->begin(), reply.Roster->end(),
                       [](const Models::RosterMembership& entry) { return entry.Player.has_value(); });
}

// Call this after `HasWalkableRoster` has returned true. The capacity comes from the game config,
// as the reply is not asked for one.
Clan ClanOf(const Models::GetClanByIdResponse& reply, const Entities::GameClanConfig& config) {
    Clan clan(reply.PublicID, reply.Name,
              ClansUtils::EncodeIntoPrivacySettings({reply.AllowApplication, reply.AutoJoin}), reply.Metadata,
              reply.Region, reply.Description, config.MaxMembers);
    // The backend's own count, not the size of the roster built below, which has an extra entry
    // for the owner.
    clan.SetMembershipCount(reply.MembershipCount);
    clan.SetOwnerID(reply.Owner->PublicID);
    clan.SetOwnerName(reply.Owner->Name);
    std::vector<ClanMember> roster;
    // One more than the backend's list, for the owner entry that goes in front: three roster
    // entries make four.
    roster.reserve(reply.Roster->size() + 1);
    ClanMember owner;
    // The owner's level and title are fixed here and not looked up in the config's levels. A
    // member whose level name is unknown also gets 0, so compare ids or titles to find the owner.
    owner.MembershipLevel = 0;
    owner.MembershipLevelTitle = "Owner";
    owner.MemberID = reply.Owner->PublicID;
    owner.MemberName = reply.Owner->Name;
    roster.push_back(std::move(owner));
    // The loop keeps the returned temporary vector alive until it ends, which is why its members
    // can be moved out instead of copied.
    for (ClanMember& member : ClansEncoder::ToClanMemberEntity(*reply.Roster, config.MembershipLevels)) {
        roster.push_back(std::move(member));
    }
    clan.SetRoster(std::move(roster));
    return clan;
}

// Turns an empty filter text into no value, so the request can tell "no preference" from a text to
// match.
std::optional<std::string> NonEmpty(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

Entities::ClanSummary SummaryOf(const Models::RecommendedClan& clan, std::int32_t maxMembers) {
    Entities::ClanSummary summary;
    summary.ClanID = clan.PublicID;
    summary.ClanName = clan.Name;
    summary.MembershipCount = clan.MembershipCount;
    // May be without a value, and readers have to test for it. Search results differ: the encoder
    // gives them an empty text.
    summary.Region = clan.Region.Value();
    summary.Description = clan.Description.Value();
    summary.PrivacySettings = ClansUtils::EncodeIntoPrivacySettings({clan.AllowApplication, clan.AutoJoin});
    summary.Metadata = clan.Metadata;
    summary.MaxMembers = maxMembers;
    return summary;
}

}  // namespace

// Delegates with the default hosts and ports and a GUID source for clan ids. The longer
// constructor lets the caller supply its own routers and id generator.
ClansHandler::ClansHandler(std::shared_ptr<IPlatformNetworking> networkClient)
    : ClansHandler(
          std::move(networkClient),
          std::make_shared<ClansRouteProvider>(ClansRouteProvider::DefaultHost(), ClansRouteProvider::DefaultPort),
          std::make_shared<RecommendationsRouteProvider>(RecommendationsRouteProvider::DefaultHost(),
                                                         RecommendationsRouteProvider::DefaultPort),
          std::make_shared<GuidGenerator>()) {}

// The trailing empty braces are the game config, which stays at its defaults until `Initialize`
// fills it. The initializers are positional and must follow the field order of `Shared`.
ClansHandler::ClansHandler(std::shared_ptr<IPlatformNetworking> networkClient,
                           std::shared_ptr<IClansRouteProvider> clansRouter,
                           std::shared_ptr<IRecommendationsRouteProvider> recommendationsRouter,
                           std::shared_ptr<IIdGenerator> clanIds)
    : shared(std::make_shared<Shared>(Shared{std::move(networkClient),
                                             std::move(clansRouter),
                                             std::move(recommendationsRouter),
                                             std::move(clanIds),
                                             {}})) {}

// Returns a reference into the shared state, not a snapshot. Its contents change when an
// `Initialize` reply arrives, and holding the reference does not keep the state alive; copy the
// config to keep it.
Entities::IReadOnlyGameClanConfig& ClansHandler::GameClanConfig() const { return shared->gameClanConfig; }

// Runs three requests in sequence, each sent from the reply to the one before: game config, player
// upsert, player retrieval. `onFailure` hears about a failed config or retrieval, and `onSuccess`
// runs after the last step, when the config is already stored.
void ClansHandler::Initialize(const std::string& gameId, const std::string& playerId, PlayerCallback onSuccess,
                              ClanErrorCallback onFailure) {
    auto configured = [shared = shared, gameId, playerId, onSuccess = std::move(onSuccess),
                       onFailure](const Models::GetGameConfigResponse& config) {
        // Stored before the upsert goes out, so it is in place by the time `onSuccess` runs. It
        // also stays stored if the player retrieval then fails.
        shared->gameClanConfig = ClansEncoder::ToGameConfig(config);
        // The upsert's answer is not examined: the player is read back either way.
        auto upserted = [shared, gameId, playerId, onSuccess,
                         onFailure](IPlatformNetworkResponse<Models::UpsertPlayerResponse>&) {
            SendRetrievePlayer(shared, gameId, playerId, true, onSuccess, onFailure);
        };
        // Sent directly and not through `Request`, which would turn an unsuccessful upsert into a
        // failure and end the sequence before the retrieval.
        const auto route = shared->clansRouter->UpsertPlayer(gameId, playerId);
        shared->networkClient->SendRequest<Models::UpsertPlayerResponse>(
            route.Method, route.Path, std::nullopt, Models::UpsertPlayerRequest{playerId, {}}, std::nullopt,
            std::nullopt, std::move(upserted));
    };
    Request<Models::GetGameConfigResponse>(*shared->networkClient, shared->clansRouter->GetGameConfig(gameId),
                                           std::move(configured), std::move(onFailure), true);
}

// Leaves the stored game config untouched, so it can refresh the player without repeating the
// start-up sequence.
void ClansHandler::RetrievePlayer(const std::string& gameId, const std::string& playerId, PlayerCallback onSuccess,
                                  ClanErrorCallback onFailure) {
    SendRetrievePlayer(shared, gameId, playerId, false, std::move(onSuccess), std::move(onFailure));
}

// An id already present in the given clan is ignored: the new one goes into the request body and
// into the clan handed to `onSuccess`.
void ClansHandler::CreateClan(const std::string& gameId, const std::string& playerId, const Clan& clan,
                              ClanCallback onSuccess, ClanErrorCallback onFailure) {
    const std::string clanId = shared->clanIds->GenerateId();
    const DecodedPrivacySettings flags = ClansUtils::DecodePrivacySettings(clan.PrivacySettings);
    // Filled by position, and neighbouring fields share a type, so a swapped pair would still
    // compile. A `Private` clan sends true for applications and false for auto-join.
    const Models::CreateClanRequest body{clanId,         clan.Name,   clan.Metadata,   playerId, flags.AllowApplication,
                                         flags.AutoJoin, clan.Region, clan.Description};
    // Built by value now, because the caller's reference may be gone when the reply comes. It
    // holds the new id and the fields that were sent; a roster or an owner set on the caller's
    // clan does not carry over.
    auto created = [shared = shared, playerId,
                    clan = Clan(clanId, clan.Name, clan.PrivacySettings, clan.Metadata, clan.Region, clan.Description),
                    onSuccess = std::move(onSuccess)](const Models::CreateClanResponse&) {
        // Captures are const in a lambda that is not `mutable`, so the setters below need a copy.
        Clan result = clan;
        result.SetOwnerID(playerId);
        // Read when the reply arrives, not when the request was sent, so a config loaded in
        // between is the one that counts.
        result.SetMaxMembers(shared->gameClanConfig.MaxMembers);
        if (onSuccess) onSuccess(result);
    };
    Request<Models::CreateClanResponse>(*shared->networkClient, shared->clansRouter->CreateClan(gameId),
                                        std::move(created), std::move(onFailure), false, body);
}

// Sends the clan's name, metadata, privacy, region and description together, so start from a
// fetched clan: a field left empty is sent as empty. Changes to the roster or the owner are not
// part of the request.
void ClansHandler::UpdateClan(const std::string& gameId, const std::string& playerId, const Clan& clan,
                              DoneCallback onSuccess, ClanErrorCallback onFailure) {
    if (RefusedClanId(clan.Id(), onFailure)) return;
    const DecodedPrivacySettings flags = ClansUtils::DecodePrivacySettings(clan.PrivacySettings);
    // The player id is third here but fourth in the create request, and the clan id is missing
    // because the route carries it.
    const Models::UpdateClanRequest body{clan.Name,      clan.Metadata, playerId,        flags.AllowApplication,
                                         flags.AutoJoin, clan.Region,   clan.Description};
    Act<Models::UpdateClanResponse>(*shared->networkClient, shared->clansRouter->UpdateClan(gameId, clan.Id()), body,
                                    std::move(onSuccess), std::move(onFailure));
}

void ClansHandler::GetClanById(const std::string& gameId, const std::string& clanId, ClanCallback onSuccess,
                               ClanErrorCallback onFailure) {
    if (RefusedClanId(clanId, onFailure)) return;
    auto deliver = [shared = shared, onSuccess = std::move(onSuccess),
                    onFailure](const Models::GetClanByIdResponse& reply) {
        // The check has to come before `ClanOf`. It runs even when no success callback was given,
        // so an incomplete reply is still reported as a failure.
        if (!HasWalkableRoster(reply)) return Fail(onFailure, MissingRecord());
        if (onSuccess) onSuccess(ClanOf(reply, shared->gameClanConfig));
    };
    Request<Models::GetClanByIdResponse>(*shared->networkClient, shared->clansRouter->GetClanById(gameId, clanId),
                                         std::move(deliver), std::move(onFailure));
}

// An empty name is not refused here, unlike an empty clan id in the other operations.
void ClansHandler::SearchClans(const std::string& gameId, const ClanQuery& query, SummariesCallback onSuccess,
                               ClanErrorCallback onFailure) {
    auto deliver = [shared = shared, onSuccess = std::move(onSuccess),
                    onFailure](const Models::SearchClansResponse& reply) {
        // A missing list is a failure, while an empty list is a success with no results.
        if (!reply.Clans) return Fail(onFailure, MissingRecord());
        if (onSuccess) onSuccess(ClansEncoder::ToClanSummaryEntity(*reply.Clans, shared->gameClanConfig.MaxMembers));
    };
    // The name is used twice, once by the route builder and once as the `term` query parameter.
    // `nullptr` stands in the body's place just to reach the query argument behind it.
    Request<Models::SearchClansResponse>(*shared->networkClient, shared->clansRouter->SearchClans(gameId, query.Name),
                                         std::move(deliver), std::move(onFailure), false, nullptr,
                                         NameValueCollection{{"term", query.Name}});
}

// The flag given to `onSuccess` is the backend's approval. False is still a success: the request
// was taken, but the player was not approved by it.
void ClansHandler::JoinClan(const std::string& gameId, const std::string& playerId, const std::string& clanId,
                            const std::string& membershipLevel, const std::string& message, FlagCallback onSuccess,
                            ClanErrorCallback onFailure) {
    if (RefusedClanId(clanId, onFailure)) return;
    auto deliver = [onSuccess = std::move(onSuccess)](const Models::JoinClanResponse& reply) {
        if (onSuccess) onSuccess(reply.Approved);
    };
    Request<Models::JoinClanResponse>(*shared->networkClient, shared->clansRouter->JoinClan(gameId, clanId),
                                      std::move(deliver), std::move(onFailure), false,
                                      Models::JoinClanRequest{membershipLevel, playerId, message});
}

// Takes two requests. The first fetches the player to learn whether they own the clan, and the
// second leaves as owner or as member. The flag given to `onSuccess` is true when the player was
// the owner, which lets the caller treat that case apart.
void ClansHandler::LeaveClan(const std::string& gameId, const std::string& playerId, const std::string& clanId,
                             FlagCallback onSuccess, ClanErrorCallback onFailure) {
    if (RefusedClanId(clanId, onFailure)) return;
    auto found = [shared = shared, gameId, playerId, clanId, onSuccess = std::move(onSuccess),
                  onFailure](const Models::RetrievePlayerResponse& player) {
        // A missing list of owned clans is a failure and not read as "owns nothing"; otherwise an
        // owner could be sent down the member path below.
        if (!player.Clans || !player.Clans->Owned) return Fail(onFailure, MissingRecord());
        const auto& owned = *player.Clans->Owned;
        // With owned clans "a" and "b", leaving "b" gives true and leaving "c" gives false. The
        // answer dates from the lookup and is not checked again before the second request.
        const bool isOwner = std::any_of(owned.begin(), owned.end(),
                                         [&](const Models::PlayerClanInfo& clan) { return clan.PublicID == clanId; });
        // Takes the reply as `ClansResponse`, so one lambda fits both reply types below. `isOwner`
        // is captured by value because this runs after the enclosing lambda has ended.
        auto left = [onSuccess, isOwner](const Models::ClansResponse&) {
            if (onSuccess) onSuccess(isOwner);
        };
        if (isOwner) {
            // The owner's leave hands the clan on; it carries no body.
            Request<Models::LeaveClanResponse>(*shared->networkClient, shared->clansRouter->LeaveClan(gameId, clanId),
                                               left, onFailure, true);
        } else {
            // A member leaves by removing themselves, so the same player id is sent both as the
            // one removed and as the one asking.
            Request<Models::RemoveMemberResponse>(*shared->networkClient,
                                                  shared->clansRouter->RemoveMember(gameId, clanId), left, onFailure,
                                                  true, Models::RemoveMemberRequest{playerId, playerId});
        }
    };
    Request<Models::RetrievePlayerResponse>(*shared->networkClient,
                                            shared->clansRouter->RetrievePlayer(gameId, playerId), std::move(found),
                                            std::move(onFailure));
}

// The body holds the removed member first and the acting player second. Both are strings, so a
// swapped pair would compile and ask for the acting player's removal.
void ClansHandler::RemoveMember(const std::string& gameId, const std::string& playerId, const std::string& clanId,
                                const std::string& userId, DoneCallback onSuccess, ClanErrorCallback onFailure) {
    if (RefusedClanId(clanId, onFailure)) return;
    Act<Models::RemoveMemberResponse>(*shared->networkClient, shared->clansRouter->RemoveMember(gameId, clanId),
                                      Models::RemoveMemberRequest{userId, playerId}, std::move(onSuccess),
                                      std::move(onFailure));
}

// Shares its request and reply types with `DemoteMember`; the route alone sets the direction. The
// new level is not part of the request.
void ClansHandler::PromoteMember(const std::string& gameId, const std::string& playerId, const std::string& clanId,
                                 const std::string& promotedPlayerId, DoneCallback onSuccess,
                                 ClanErrorCallback onFailure) {
    if (RefusedClanId(clanId, onFailure)) return;
    Act<Models::PromoteOrDemoteMemberResponse>(
        *shared->networkClient, shared->clansRouter->PromoteMember(gameId, clanId),
        Models::PromoteOrDemoteMemberRequest{promotedPlayerId, playerId}, std::move(onSuccess), std::move(onFailure));
}

// The member to demote comes first in the body and the acting player second, as for a promotion.
void ClansHandler::DemoteMember(const std::string& gameId, const std::string& playerId, const std::string& clanId,
                                const std::string& demotedPlayerId, DoneCallback onSuccess,
                                ClanErrorCallback onFailure) {
    if (RefusedClanId(clanId, onFailure)) return;
    Act<Models::PromoteOrDemoteMemberResponse>(
        *shared->networkClient, shared->clansRouter->DemoteMember(gameId, clanId),
        Models::PromoteOrDemoteMemberRequest{demotedPlayerId, playerId}, std::move(onSuccess), std::move(onFailure));
}

// `userId` comes before `clanId` in this signature, the reverse of the member operations above,
// and it is the one id that the body carries.
void ClansHandler::TransferOwnership(const std::string& gameId, const std::string& userId, const std::string& clanId,
                                     DoneCallback onSuccess, ClanErrorCallback onFailure) {
    if (RefusedClanId(clanId, onFailure)) return;
    Act<Models::TransferOwnershipResponse>(
        *shared->networkClient, shared->clansRouter->TransferOwnership(gameId, clanId),
        Models::TransferOwnershipRequest{userId}, std::move(onSuccess), std::move(onFailure));
}

// The requester comes first among the parameters but second in the body, where the user being
// decided on leads. Keep that crossing when changing either side.
void ClansHandler::ApproveMembership(const std::string& gameId, const std::string& requesterId,
                                     const std::string& userId, const std::string& clanId, DoneCallback onSuccess,
                                     ClanErrorCallback onFailure) {
    if (RefusedClanId(clanId, onFailure)) return;
    Act<Models::ApproveOrDenyMembershipResponse>(
        *shared->networkClient, shared->clansRouter->ApproveMembership(gameId, clanId),
        Models::ApproveOrDenyMembershipRequest{userId, requesterId}, std::move(onSuccess), std::move(onFailure));
}

// Sends the same body as an approval, so the route is what makes this a denial.
void ClansHandler::DenyMembership(const std::string& gameId, const std::string& requesterId, const std::string& userId,
                                  const std::string& clanId, DoneCallback onSuccess, ClanErrorCallback onFailure) {
    if (RefusedClanId(clanId, onFailure)) return;
    Act<Models::ApproveOrDenyMembershipResponse>(
        *shared->networkClient, shared->clansRouter->DenyMembership(gameId, clanId),
        Models::ApproveOrDenyMembershipRequest{userId, requesterId}, std::move(onSuccess), std::move(onFailure));
}

// Fetches the whole clan but reads just its pending applications, so a reply without an owner or a
// roster is accepted here although `GetClanById` refuses it.
void ClansHandler::GetClanMembershipRequests(const std::string& gameId, const std::string& clanId,
                                             MembershipRequestsCallback onSuccess, ClanErrorCallback onFailure) {
    if (RefusedClanId(clanId, onFailure)) return;
    auto deliver = [onSuccess = std::move(onSuccess), onFailure](const Models::GetClanByIdResponse& reply) {
        if (!reply.Memberships || !reply.Memberships->PendingApplications) return Fail(onFailure, MissingRecord());
        const auto& pending = *reply.Memberships->PendingApplications;
        // Checked up front because the loop below dereferences each player. One entry without a
        // player fails the call, so the caller does not get a list that is silently short.
        if (!std::all_of(pending.begin(), pending.end(), [](const auto& entry) { return entry.Player.has_value(); })) {
            return Fail(onFailure, MissingRecord());
        }
        std::vector<Entities::ClanMembershipRequest> requests;
        requests.reserve(pending.size());
        for (const Models::RosterMembership& entry : pending) {
            requests.push_back({entry.PublicID, entry.Message, entry.Player->PublicID, entry.Player->Name});
        }
        if (onSuccess) onSuccess(requests);
    };
    Request<Models::GetClanByIdResponse>(*shared->networkClient, shared->clansRouter->GetClanById(gameId, clanId),
                                         std::move(deliver), std::move(onFailure));
}

// Derives the requests from the player's memberships. The reply's `Clans` record is not needed and
// its absence is no failure here, unlike in `RetrievePlayer`.
void ClansHandler::GetPlayerMembershipRequests(const std::string& gameId, const std::string& playerId,
                                               MembershipRequestsCallback onSuccess, ClanErrorCallback onFailure) {
    auto deliver = [onSuccess = std::move(onSuccess), onFailure](const Models::RetrievePlayerResponse& reply) {
        if (!HasWalkableMemberships(reply)) return Fail(onFailure, MissingRecord());
        std::vector<Entities::ClanMembershipRequest> requests;
        for (const Models::Membership& membership : *reply.Memberships) {
            // What remains has no decision yet. A membership with all three flags false is listed;
            // one with `Approved` true is skipped.
            if (membership.Approved || membership.Denied || membership.Banned) continue;
            // The clan comes from the membership, but the member id and name come from the reply
            // itself, as the list belongs to that one player. The clan was verified above, so it
            // can be dereferenced.
            requests.push_back({membership.Clan->PublicID, membership.Message, reply.PublicID, reply.Name});
        }
        if (onSuccess) onSuccess(requests);
    };
    Request<Models::RetrievePlayerResponse>(*shared->networkClient,
                                            shared->clansRouter->RetrievePlayer(gameId, playerId), std::move(deliver),
                                            std::move(onFailure));
}

// Goes to the recommendation service through its own router, yet takes the capacity it asks for
// from the clans game config. Before `Initialize` has loaded that config, the capacity sent is 0.
void ClansHandler::GetClanRecommendation(const std::string& gameId, const Entities::ClanRecommendationFilter& filter,
                                         SummariesCallback onSuccess, ClanErrorCallback onFailure) {
    // A `MaxResults` of 5 is sent as 5, while 0 and -3 both become 20.
    const Models::ClanRecommendationRequest body{
        shared->gameClanConfig.MaxMembers, NonEmpty(filter.Region), NonEmpty(filter.Description),
        filter.MaxResults >= 1 ? filter.MaxResults : kDefaultRecommendationSize};
    // Fixed values of the recommendation service's own; the client reads nothing that depends on them.
    NameValueCollection query{{"type", "search"}, {"simulation", "false"}, {"sync", "true"}, {"force", "true"}};
    const auto route = shared->recommendationsRouter->RecommendClan(gameId);
    shared->networkClient->SendRequest<Models::ClanRecommendationResponse>(
        route.Method, route.Path, std::nullopt, body, std::move(query), std::nullopt,
        [shared = shared, onSuccess = std::move(onSuccess),
         onFailure = std::move(onFailure)](IPlatformNetworkResponse<Models::ClanRecommendationResponse>& reply) {
            // The one reply judged by its status: it has no success member.
            if (reply.StatusCode != 200) {
                // Uses its own converter, since the general one serves the replies that carry a
                // `success` member.
                return Fail(onFailure, HandlerUtils::ConvertRecommendationResponseErrorToClansError(reply));
            }
            // A 200 status does not guarantee a list. Without one the call fails, while an empty
            // list succeeds with no summaries.
            if (!reply.Data.Clans) return Fail(onFailure, MissingRecord());
            std::vector<Entities::ClanSummary> summaries;
            summaries.reserve(reply.Data.Clans->size());
            for (const Models::RecommendedClan& clan : *reply.Data.Clans) {
                // The capacity is read at reply time from the shared config, so it may differ from
                // the one sent if `Initialize` finished in between.
                summaries.push_back(SummaryOf(clan, shared->gameClanConfig.MaxMembers));
            }
            if (onSuccess) onSuccess(summaries);
        });
}

}  // namespace Orvane::Platform::Clans::Handlers
