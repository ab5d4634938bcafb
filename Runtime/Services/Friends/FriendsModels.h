#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Request and answer bodies of the friends backend. Answers are read by name; a missing or null
// member keeps its default, and unknown members are ignored.
namespace Orvane::Platform::Friends {

struct ClaimTokenRequest {
    std::string token;
};

struct ClaimTokenResponse {
    bool isFirstTime = false;  // "firstTime"
};

// The answer of the token route, and the payload of an invite link.
struct CreateTokenResponse {
    std::string token;
};

// The body of the create, accept, cancel and reject routes.
struct RelationshipInviteRequest {
    std::string destinationAccountId;
};
using CreateRelationshipInviteRequest = RelationshipInviteRequest;
using AcceptRelationshipInviteRequest = RelationshipInviteRequest;
using CancelRelationshipInviteRequest = RelationshipInviteRequest;
using RejectRelationshipInviteRequest = RelationshipInviteRequest;

struct AcceptRelationshipInviteResponse {
    bool isFirstTime = false;  // "firstTime"
};

struct FriendResponse {
    std::optional<std::string> accountId;
    std::chrono::system_clock::time_point since{};  // ISO 8601 text on the wire
};

struct InviteResponse {
    std::optional<std::string> accountId;
};

// A null element of a list stays at its index as none.
struct ListRelationshipsResponse {
    std::optional<std::vector<std::optional<FriendResponse>>> friends;
    std::optional<std::vector<std::optional<InviteResponse>>> incomingInvites;
    std::optional<std::vector<std::optional<InviteResponse>>> outgoingInvites;
    std::optional<std::string> nextCursor;
};

void to_json(nlohmann::ordered_json& j, const ClaimTokenRequest& value);
void to_json(nlohmann::ordered_json& j, const CreateTokenResponse& value);
void to_json(nlohmann::ordered_json& j, const RelationshipInviteRequest& value);
void from_json(const nlohmann::ordered_json& j, ClaimTokenResponse& value);
void from_json(const nlohmann::ordered_json& j, CreateTokenResponse& value);
void from_json(const nlohmann::ordered_json& j, AcceptRelationshipInviteResponse& value);
void from_json(const nlohmann::ordered_json& j, FriendResponse& value);
void from_json(const nlohmann::ordered_json& j, InviteResponse& value);
void from_json(const nlohmann::ordered_json& j, ListRelationshipsResponse& value);

}  // namespace Orvane::Platform::Friends
