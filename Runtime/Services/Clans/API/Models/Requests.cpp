/*
 * Turns each request struct into a JSON object through nlohmann's to_json hook, one overload per
 * struct. An overload assigns a whole new object to j, so earlier content is lost, and
 * ordered_json keeps the keys in the order listed. Only the recommendation request goes through
 * TextOrNull; the others write their texts as they are.
 */
#include "Runtime/Services/Clans/API/Models/Requests.h"

namespace Orvane::Platform::Clans::API::Models {

using Json = nlohmann::ordered_json;

namespace {

// Both arms are wrapped in Json because a string and nullptr have no common type. Only an absent
// text becomes null; an empty one stays "".
Json TextOrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

}  // namespace

void to_json(Json& j, const UpsertPlayerRequest& request) {
    j = Json{{"name", request.Name}, {"metadata", request.Metadata}};
}

void to_json(Json& j, const CreateClanRequest& request) {
    // Region and Description are plain strings here, so an unset one goes out as "" and not as
    // null.
    j = Json{{"publicID", request.PublicId},
             {"name", request.Name},
             {"metadata", request.Metadata},
             {"ownerPublicID", request.OwnerPublicId},
             {"allowApplication", request.AllowApplication},
             {"autoJoin", request.AutoJoin},
             {"region", request.Region},
             {"description", request.Description}};
}

void to_json(Json& j, const UpdateClanRequest& request) {
    // The clan's own id is not part of this body, unlike in CreateClanRequest.
    j = Json{{"name", request.Name},
             {"metadata", request.Metadata},
             {"ownerPublicID", request.OwnerPublicId},
             {"allowApplication", request.AllowApplication},
             {"autoJoin", request.AutoJoin},
             {"region", request.Region},
             {"description", request.Description}};
}

void to_json(Json& j, const JoinClanRequest& request) {
    j = Json{{"level", request.Level}, {"playerPublicID", request.PlayerPublicID}, {"message", request.Message}};
}

// The three requests that name a requester all write it as "requestorPublicID".
void to_json(Json& j, const RemoveMemberRequest& request) {
    j = Json{{"playerPublicID", request.PlayerPublicID}, {"requestorPublicID", request.RequesterPublicID}};
}

void to_json(Json& j, const PromoteOrDemoteMemberRequest& request) {
    j = Json{{"playerPublicID", request.PlayerPublicID}, {"requestorPublicID", request.RequesterPublicID}};
}

// The double braces make this an object of one pair; with single braces nlohmann would build the
// array ["playerPublicID", "p1"] instead.
void to_json(Json& j, const TransferOwnershipRequest& request) { j = Json{{"playerPublicID", request.PlayerPublicID}}; }

void to_json(Json& j, const ApproveOrDenyMembershipRequest& request) {
    j = Json{{"playerPublicID", request.PlayerPublicID}, {"requestorPublicID", request.RequestorPublicID}};
}

void to_json(Json& j, const ClanRecommendationRequest& request) {
    // With no region, a limit of 50 and a size of 10 this gives "clanMaxPlayers": 50, "region":
    // null, "size": 10; the keys stay even when their values are absent.
    j = Json{{"clanMaxPlayers", request.ClanMaxPlayers},
             {"region", TextOrNull(request.Region)},
             {"description", TextOrNull(request.Description)},
             {"size", request.Size}};
}

}  // namespace Orvane::Platform::Clans::API::Models
