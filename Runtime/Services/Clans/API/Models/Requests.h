#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Runtime/Services/Clans/Clan.h"

// Request bodies of the clans backend and the recommendation service. Every member is written, in
// this order, under its exact key; a text that may be absent is written as JSON null.
namespace Orvane::Platform::Clans::API::Models {

struct UpsertPlayerRequest {
    std::string Name;
    ClanMetadata Metadata;
};

struct CreateClanRequest {
    std::string PublicId;
    std::string Name;
    ClanMetadata Metadata;
    std::string OwnerPublicId;
    bool AllowApplication = false;
    bool AutoJoin = false;
    std::string Region;
    std::string Description;
};

struct UpdateClanRequest {
    std::string Name;
    ClanMetadata Metadata;
    std::string OwnerPublicId;
    bool AllowApplication = false;
    bool AutoJoin = false;
    std::string Region;
    std::string Description;
};

struct JoinClanRequest {
    std::string Level;  // a membership level name
    std::string PlayerPublicID;
    std::string Message;
};

struct RemoveMemberRequest {
    std::string PlayerPublicID;     // the player removed
    std::string RequesterPublicID;  // the player asking
};

struct PromoteOrDemoteMemberRequest {
    std::string PlayerPublicID;
    std::string RequesterPublicID;
};

struct TransferOwnershipRequest {
    std::string PlayerPublicID;  // the new owner
};

struct ApproveOrDenyMembershipRequest {
    std::string PlayerPublicID;  // the applicant
    std::string RequestorPublicID;
};

struct ClanRecommendationRequest {
    std::int32_t ClanMaxPlayers = 0;
    std::optional<std::string> Region;
    std::optional<std::string> Description;
    std::int32_t Size = 0;
};

void to_json(nlohmann::ordered_json& j, const UpsertPlayerRequest& request);
void to_json(nlohmann::ordered_json& j, const CreateClanRequest& request);
void to_json(nlohmann::ordered_json& j, const UpdateClanRequest& request);
void to_json(nlohmann::ordered_json& j, const JoinClanRequest& request);
void to_json(nlohmann::ordered_json& j, const RemoveMemberRequest& request);
void to_json(nlohmann::ordered_json& j, const PromoteOrDemoteMemberRequest& request);
void to_json(nlohmann::ordered_json& j, const TransferOwnershipRequest& request);
void to_json(nlohmann::ordered_json& j, const ApproveOrDenyMembershipRequest& request);
void to_json(nlohmann::ordered_json& j, const ClanRecommendationRequest& request);

}  // namespace Orvane::Platform::Clans::API::Models
