/*
 * Fills the clans reply structs from JSON, one from_json overload per struct, with nested objects
 * and lists handled by the overloads of their own types. Replies derived from ClansResponse first
 * fill that base through an explicit cast and then read their own keys. ReadNameAndId serves the
 * structs that have both a Name and a PublicID. Nothing here judges a reply: a body with "success"
 * false is read just like any other.
 */
#include "Runtime/Services/Clans/API/Models/Responses.h"

#include "Runtime/Services/Clans/API/Models/Reading.h"

namespace Orvane::Platform::Clans::API::Models {

using Reading::Json;
using Reading::Read;

namespace {

// The id and name pair that owners, approvers and clan infos share.
template <class T>
void ReadNameAndId(const Json& j, T& model) {
    // T needs members spelled exactly Name and PublicID; a struct that spells it PublicId, such as
    // CreateClanResponse, does not compile here.
    Read(j, "name", model.Name);
    Read(j, "publicID", model.PublicID);
}

}  // namespace

void from_json(const Json& j, PlayerClanInfo& model) { ReadNameAndId(j, model); }

void from_json(const Json& j, PlayerClans& model) {
    // The six lists are read independently, so one can be absent while another is present but
    // empty.
    Read(j, "owned", model.Owned);
    Read(j, "approved", model.Approved);
    Read(j, "banned", model.Banned);
    Read(j, "denied", model.Denied);
    Read(j, "pendingApplications", model.PendingApplications);
    Read(j, "pendingInvites", model.PendingInvites);
}

void from_json(const Json& j, MembershipClan& model) {
    Read(j, "metadata", model.Metadata);
    ReadNameAndId(j, model);
    Read(j, "membershipCount", model.MembershipCount);
}

void from_json(const Json& j, Membership& model) {
    // Nothing forces the three flags to exclude each other; they are taken as the reply gives
    // them.
    Read(j, "approved", model.Approved);
    Read(j, "denied", model.Denied);
    Read(j, "banned", model.Banned);
    Read(j, "clan", model.Clan);
    Read(j, "level", model.Level);
    Read(j, "message", model.Message);
}

void from_json(const Json& j, ClanSummary& model) {
    ReadNameAndId(j, model);
    Read(j, "metadata", model.Metadata);
    Read(j, "membershipCount", model.MembershipCount);
    Read(j, "allowApplication", model.AllowApplication);
    Read(j, "autoJoin", model.AutoJoin);
}

void from_json(const Json& j, ClanOwner& model) { ReadNameAndId(j, model); }

void from_json(const Json& j, RosterMembershipApprover& model) { ReadNameAndId(j, model); }

void from_json(const Json& j, RosterMembershipPlayer& model) {
    ReadNameAndId(j, model);
    // The approver sits inside the player object, not beside it in the membership, and is
    // optional.
    Read(j, "approver", model.Approver);
}

void from_json(const Json& j, RosterMembership& model) {
    Read(j, "level", model.Level);
    Read(j, "message", model.Message);
    // This is the id in the membership object itself; the player's own id is read inside Player.
    Read(j, "publicID", model.PublicID);
    Read(j, "player", model.Player);
}

// Uses the same RosterMembership entries as a clan's roster, so a change to that overload affects
// both lists.
void from_json(const Json& j, ClanMemberships& model) { Read(j, "pendingApplications", model.PendingApplications); }

void from_json(const Json& j, ClansResponse& model) {
    // Success starts as false, so a body without "success" counts as not successful. This overload
    // also reads the replies that are mere aliases of ClansResponse.
    Read(j, "success", model.Success);
    Read(j, "reason", model.Reason);
}

void from_json(const Json& j, GetGameConfigResponse& model) {
    // This struct does not derive from ClansResponse, so it reads "success" itself and keeps no
    // reason.
    Read(j, "success", model.Success);
    Read(j, "cooldownAfterDelete", model.CooldownAfterDelete);
    Read(j, "cooldownAfterDeny", model.CooldownAfterDeny);
    Read(j, "cooldownBeforeApply", model.CooldownBeforeApply);
    Read(j, "cooldownBeforeInvite", model.CooldownBeforeInvite);
    Read(j, "maxClansPerPlayer", model.MaxClansPerPlayer);
    Read(j, "maxMembers", model.MaxMembers);
    Read(j, "maxPendingInvites", model.MaxPendingInvites);
    // Level names map to numbers, for example {"Member": 1, "Elder": 2}; memberships elsewhere
    // carry just the name, so this map is what gives a name its number.
    Read(j, "membershipLevels", model.MembershipLevels);
    Read(j, "metadata", model.Metadata);
    Read(j, "minLevelOffsetToDemoteMember", model.MinLevelOffsetToDemoteMember);
    Read(j, "minLevelOffsetToPromoteMember", model.MinLevelOffsetToPromoteMember);
    Read(j, "minLevelOffsetToRemoveMember", model.MinLevelOffsetToRemoveMember);
    Read(j, "minLevelToAcceptApplication", model.MinLevelToAcceptApplication);
    Read(j, "minLevelToCreateInvitation", model.MinLevelToCreateInvitation);
    Read(j, "minLevelToRemoveMember", model.MinLevelToRemoveMember);
    ReadNameAndId(j, model);
}

void from_json(const Json& j, RetrievePlayerResponse& model) {
    // The casts pick the overloads for the two bases. Without them the call would match this very
    // function and recurse without end.
    from_json(j, static_cast<ClansResponse&>(model));
    // Both bases read the same flat object, as the player's keys lie beside "success" and
    // "reason". Player's overload is defined further down but already declared in the header.
    from_json(j, static_cast<Player&>(model));
}

void from_json(const Json& j, Player& model) {
    ReadNameAndId(j, model);
    Read(j, "metadata", model.Metadata);
    Read(j, "createdAt", model.CreatedAt);
    Read(j, "updatedAt", model.UpdatedAt);
    // The clans object groups clans by relation, while the memberships list has one entry per clan
    // with its level and flags.
    Read(j, "clans", model.Clans);
    Read(j, "memberships", model.Memberships);
}

void from_json(const Json& j, CreateClanResponse& model) {
    from_json(j, static_cast<ClansResponse&>(model));
    // A create reply adds just the id, so the name has to come from the request.
    Read(j, "publicID", model.PublicId);
}

void from_json(const Json& j, GetClanByIdResponse& model) {
    from_json(j, static_cast<ClansResponse&>(model));
    ReadNameAndId(j, model);
    Read(j, "metadata", model.Metadata);
    Read(j, "membershipCount", model.MembershipCount);
    Read(j, "allowApplication", model.AllowApplication);
    Read(j, "autoJoin", model.AutoJoin);
    Read(j, "owner", model.Owner);
    // Roster and Memberships are separate: pending applications come under "memberships" and are
    // not merged into the roster.
    Read(j, "roster", model.Roster);
    Read(j, "memberships", model.Memberships);
    Read(j, "region", model.Region);
    Read(j, "description", model.Description);
}

void from_json(const Json& j, SearchClansResponse& model) {
    from_json(j, static_cast<ClansResponse&>(model));
    Read(j, "clans", model.Clans);
}

void from_json(const Json& j, JoinClanResponse& model) {
    from_json(j, static_cast<ClansResponse&>(model));
    // Success and Approved are independent: a join can succeed with Approved false.
    Read(j, "approved", model.Approved);
}

void from_json(const Json& j, LeaveClanResponse& model) {
    from_json(j, static_cast<ClansResponse&>(model));
    Read(j, "isDeleted", model.IsDeleted);
    // Both owners are optional, so code that uses them must check for presence, even when Success
    // is true.
    Read(j, "previousOwner", model.PreviousOwner);
    Read(j, "newOwner", model.NewOwner);
}

void from_json(const Json& j, TransferOwnershipResponse& model) {
    from_json(j, static_cast<ClansResponse&>(model));
    Read(j, "previousOwner", model.PreviousOwner);
    Read(j, "newOwner", model.NewOwner);
}

// Reason is optional here, unlike in ClansResponse, so a body without a reason can be told from
// one with an empty reason.
void from_json(const Json& j, ErrorResponse& model) { Read(j, "reason", model.Reason); }

}  // namespace Orvane::Platform::Clans::API::Models
