#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Runtime/Services/Clans/Clan.h"

// Reply bodies of the clans backend. Unlisted keys are ignored; a missing key leaves its member
// empty. Objects and lists that a reply may leave out are optional, so a reply that lacks one the
// client must walk is told apart from an empty one.
namespace Orvane::Platform::Clans::API::Models {

struct PlayerClanInfo {
    std::string Name;
    std::string PublicID;  // the clan's id
};

// A player's clans by relation.
struct PlayerClans {
    std::optional<std::vector<PlayerClanInfo>> Owned;
    std::optional<std::vector<PlayerClanInfo>> Approved;
    std::optional<std::vector<PlayerClanInfo>> Banned;
    std::optional<std::vector<PlayerClanInfo>> Denied;
    std::optional<std::vector<PlayerClanInfo>> PendingApplications;
    std::optional<std::vector<PlayerClanInfo>> PendingInvites;
};

struct MembershipClan {
    ClanMetadata Metadata;
    std::string Name;
    std::string PublicID;
    std::int32_t MembershipCount = 0;
};

// A player's membership of one clan; all three flags false means pending.
struct Membership {
    bool Approved = false;
    bool Denied = false;
    bool Banned = false;
    std::optional<MembershipClan> Clan;
    std::string Level;  // the level's name
    std::string Message;
};

struct ClanSummary {
    std::string Name;
    ClanMetadata Metadata;
    std::int32_t MembershipCount = 0;
    std::string PublicID;
    bool AllowApplication = false;
    bool AutoJoin = false;
};

struct ClanOwner {
    std::string Name;
    std::string PublicID;
};

struct RosterMembershipApprover {
    std::string Name;
    std::string PublicID;
};

struct RosterMembershipPlayer {
    std::string Name;
    std::string PublicID;
    std::optional<RosterMembershipApprover> Approver;
};

struct RosterMembership {
    std::string Level;  // the level's name
    std::string Message;
    std::string PublicID;
    std::optional<RosterMembershipPlayer> Player;
};

struct ClanMemberships {
    std::optional<std::vector<RosterMembership>> PendingApplications;
};

// The player record the client hands out, filled from a player reply.
struct Player {
    std::string PublicID;
    std::string Name;
    ClanMetadata Metadata;
    std::int64_t CreatedAt = 0;
    std::int64_t UpdatedAt = 0;
    std::optional<PlayerClans> Clans;
    std::optional<std::vector<Membership>> Memberships;
};

// What every clans reply but the configuration carries: the outcome and, on failure, why.
struct ClansResponse {
    bool Success = false;
    std::string Reason;
};

struct GetGameConfigResponse {
    bool Success = false;
    std::int32_t CooldownAfterDelete = 0;
    std::int32_t CooldownAfterDeny = 0;
    std::int32_t CooldownBeforeApply = 0;
    std::int32_t CooldownBeforeInvite = 0;
    std::int32_t MaxClansPerPlayer = 0;
    std::int32_t MaxMembers = 0;
    std::int32_t MaxPendingInvites = 0;
    std::map<std::string, std::int32_t> MembershipLevels;
    ClanMetadata Metadata;
    std::int32_t MinLevelOffsetToDemoteMember = 0;
    std::int32_t MinLevelOffsetToPromoteMember = 0;
    std::int32_t MinLevelOffsetToRemoveMember = 0;
    std::int32_t MinLevelToAcceptApplication = 0;
    std::int32_t MinLevelToCreateInvitation = 0;
    std::int32_t MinLevelToRemoveMember = 0;
    std::string Name;
    std::string PublicID;
};

// The player's members under the same keys as the API player.
struct RetrievePlayerResponse : ClansResponse, Player {};

struct CreateClanResponse : ClansResponse {
    std::string PublicId;
};

struct GetClanByIdResponse : ClansResponse {
    std::string Name;
    ClanMetadata Metadata;
    std::int32_t MembershipCount = 0;
    std::string PublicID;
    bool AllowApplication = false;
    bool AutoJoin = false;
    std::optional<ClanOwner> Owner;
    std::optional<std::vector<RosterMembership>> Roster;
    std::optional<ClanMemberships> Memberships;
    std::string Region;
    std::string Description;
};

struct SearchClansResponse : ClansResponse {
    std::optional<std::vector<ClanSummary>> Clans;
};

struct JoinClanResponse : ClansResponse {
    bool Approved = false;  // the membership was approved at once
};

struct LeaveClanResponse : ClansResponse {
    bool IsDeleted = false;
    std::optional<ClanOwner> PreviousOwner;
    std::optional<ClanOwner> NewOwner;
};

struct TransferOwnershipResponse : ClansResponse {
    std::optional<ClanOwner> PreviousOwner;
    std::optional<ClanOwner> NewOwner;
};

// Replies that carry nothing beyond the outcome.
using UpsertPlayerResponse = ClansResponse;
using UpdateClanResponse = ClansResponse;
using RemoveMemberResponse = ClansResponse;
using PromoteOrDemoteMemberResponse = ClansResponse;
using ApproveOrDenyMembershipResponse = ClansResponse;

// The body of a failed clans request; also read for a recommendation service's 400.
struct ErrorResponse {
    std::optional<std::string> Reason;
};

void from_json(const nlohmann::ordered_json& j, PlayerClanInfo& model);
void from_json(const nlohmann::ordered_json& j, PlayerClans& model);
void from_json(const nlohmann::ordered_json& j, MembershipClan& model);
void from_json(const nlohmann::ordered_json& j, Membership& model);
void from_json(const nlohmann::ordered_json& j, ClanSummary& model);
void from_json(const nlohmann::ordered_json& j, ClanOwner& model);
void from_json(const nlohmann::ordered_json& j, RosterMembershipApprover& model);
void from_json(const nlohmann::ordered_json& j, RosterMembershipPlayer& model);
void from_json(const nlohmann::ordered_json& j, RosterMembership& model);
void from_json(const nlohmann::ordered_json& j, ClanMemberships& model);
void from_json(const nlohmann::ordered_json& j, Player& model);
void from_json(const nlohmann::ordered_json& j, ClansResponse& model);
void from_json(const nlohmann::ordered_json& j, GetGameConfigResponse& model);
void from_json(const nlohmann::ordered_json& j, RetrievePlayerResponse& model);
void from_json(const nlohmann::ordered_json& j, CreateClanResponse& model);
void from_json(const nlohmann::ordered_json& j, GetClanByIdResponse& model);
void from_json(const nlohmann::ordered_json& j, SearchClansResponse& model);
void from_json(const nlohmann::ordered_json& j, JoinClanResponse& model);
void from_json(const nlohmann::ordered_json& j, LeaveClanResponse& model);
void from_json(const nlohmann::ordered_json& j, TransferOwnershipResponse& model);
void from_json(const nlohmann::ordered_json& j, ErrorResponse& model);

}  // namespace Orvane::Platform::Clans::API::Models
