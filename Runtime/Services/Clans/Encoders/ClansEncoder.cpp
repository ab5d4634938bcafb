/*
 * Copies the backend's reply models into clans entities, without keeping state between calls. The
 * handler checks a reply first and then passes it here; optional records are tested or replaced by
 * default ones before they are read. The converted game config feeds the other conversions: the
 * handler passes its `MaxMembers` and `MembershipLevels` back in for summaries and rosters.
 */
#include "Runtime/Services/Clans/Encoders/ClansEncoder.h"

#include <utility>

#include "Runtime/Services/Clans/ClansUtils.h"

namespace Orvane::Platform::Clans::Encoders {

namespace Models = API::Models;

namespace {

// Shared by both `ToEntity` overloads, so a membership looks the same in the player's map and in a
// plain list. The level stays a name here; it is not looked up as a number.
Entities::ClanMembership MembershipOf(const Models::Membership& membership) {
    const Models::MembershipClan clan = membership.Clan.value_or(Models::MembershipClan{});
    return Entities::ClanMembership(clan.PublicID, clan.Name, clan.MembershipCount, clan.Metadata, membership.Level);
}

}  // namespace

Entities::ClansPlayer ClansEncoder::ToEntity(const Models::Player& player) {
    Entities::ClansPlayer entity;
    entity.PublicID = player.PublicID;
    entity.Name = player.Name;
    entity.Metadata = player.Metadata;

    // The pointers in `relations` point into this local copy, so it has to live until the loop
    // below is done.
    const Models::PlayerClans clans = player.Clans.value_or(Models::PlayerClans{});
    using Entities::ClanType;
    // The row order becomes the order of the map and differs from the enum's numbers: `Approved`
    // (1) comes before `Owned` (0).
    const std::pair<ClanType, const std::optional<std::vector<Models::PlayerClanInfo>>*> relations[] = {
        {ClanType::Approved, &clans.Approved},
        {ClanType::Owned, &clans.Owned},
        {ClanType::Banned, &clans.Banned},
        {ClanType::Denied, &clans.Denied},
        {ClanType::PendingApplications, &clans.PendingApplications},
        {ClanType::PendingInvites, &clans.PendingInvites},
    };
    // Assigning even for an absent list is what guarantees the key, so readers can look up a
    // relation without testing for it first.
    for (const auto& [type, list] : relations) entity.Clans[type] = CreatePlayerClanInfoList(*list);

    if (player.Memberships) {
        for (const Models::Membership& membership : *player.Memberships) {
            const std::string clanId = membership.Clan ? membership.Clan->PublicID : std::string();
            // Without this test a later record would overwrite the earlier one. Given levels "A"
            // and then "B" for the same clan, "A" stays. Memberships without a clan share the
            // empty key, so one of them at most is kept.
            if (!entity.Memberships.contains(clanId)) entity.Memberships[clanId] = MembershipOf(membership);
        }
    }
    return entity;
}

// Unlike the player's map, this list drops no duplicates: three memberships in give three out.
std::vector<Entities::ClanMembership> ClansEncoder::ToEntity(const std::vector<Models::Membership>& memberships) {
    std::vector<Entities::ClanMembership> out;
    out.reserve(memberships.size());
    for (const Models::Membership& membership : memberships) out.push_back(MembershipOf(membership));
    return out;
}

std::vector<Entities::ClanSummary> ClansEncoder::ToClanSummaryEntity(const std::vector<Models::ClanSummary>& summaries,
                                                                     std::int32_t maxMembers) {
    std::vector<Entities::ClanSummary> out;
    out.reserve(summaries.size());
    for (const Models::ClanSummary& summary : summaries) {
        Entities::ClanSummary entity;
        entity.ClanID = summary.PublicID;
        entity.ClanName = summary.Name;
        entity.MembershipCount = summary.MembershipCount;
        // Set to empty text, not left unset, so `Region` has a value here, whereas a
        // recommendation may have none.
        entity.Region = "";
        entity.Description = "";
        // Applications allowed without auto-join gives `Private`, and so do two unset flags; that
        // difference is lost here.
        entity.PrivacySettings = ClansUtils::EncodeIntoPrivacySettings({summary.AllowApplication, summary.AutoJoin});
        entity.Metadata = summary.Metadata;
        entity.MaxMembers = maxMembers;
        out.push_back(std::move(entity));
    }
    return out;
}

std::vector<ClanMember> ClansEncoder::ToClanMemberEntity(const std::vector<Models::RosterMembership>& roster,
                                                         const std::map<std::string, std::int32_t>& membershipLevels) {
    std::vector<ClanMember> out;
    out.reserve(roster.size());
    for (const Models::RosterMembership& entry : roster) {
        ClanMember member;
        const auto level = membershipLevels.find(entry.Level);
        // With levels {"A": 1}, an entry "A" gets 1 and an entry "B" gets 0. The handler also
        // gives the owner 0, so the number alone does not identify an owner.
        member.MembershipLevel = level == membershipLevels.end() ? 0 : level->second;
        member.MembershipLevelTitle = entry.Level;
        if (entry.Player) {
            member.MemberID = entry.Player->PublicID;
            member.MemberName = entry.Player->Name;
            // The approver is optional even for a known player; without one, both approver fields
            // keep their defaults.
            if (entry.Player->Approver) {
                member.ApproverID = entry.Player->Approver->PublicID;
                member.ApproverName = entry.Player->Approver->Name;
            }
        }
        out.push_back(std::move(member));
    }
    return out;
}

std::vector<Entities::PlayerClanInfo> ClansEncoder::CreatePlayerClanInfoList(
    const std::optional<std::vector<Models::PlayerClanInfo>>& clans) {
    std::vector<Entities::PlayerClanInfo> out;
    // An absent list and an empty one give the same result, so callers cannot tell them apart.
    if (!clans) return out;
    out.reserve(clans->size());
    for (const Models::PlayerClanInfo& clan : *clans) out.push_back({clan.Name, clan.PublicID});
    return out;
}

Entities::GameClanConfig ClansEncoder::ToGameConfig(const Models::GetGameConfigResponse& config) {
    Entities::GameClanConfig entity;
    entity.MaxPendingInvites = config.MaxPendingInvites;
    entity.Metadata = config.Metadata;
    entity.PublicID = config.PublicID;
    entity.MinLevelToAcceptApplication = config.MinLevelToAcceptApplication;
    entity.Name = config.Name;
    entity.MinLevelToCreateInvitation = config.MinLevelToCreateInvitation;
    entity.MinLevelToRemoveMember = config.MinLevelToRemoveMember;
    entity.MinLevelOffsetToDemoteMember = config.MinLevelOffsetToDemoteMember;
    entity.MinLevelOffsetToPromoteMember = config.MinLevelOffsetToPromoteMember;
    entity.MinLevelOffsetToRemoveMember = config.MinLevelOffsetToRemoveMember;
    entity.MaxMembers = config.MaxMembers;
    entity.MembershipLevels = config.MembershipLevels;
    // The entity's name adds the unit, but the number is copied without conversion.
    entity.CooldownAfterDeleteInSeconds = config.CooldownAfterDelete;
    entity.CooldownAfterDenyInSeconds = config.CooldownAfterDeny;
    entity.CooldownBeforeApply = config.CooldownBeforeApply;
    entity.CooldownBeforeInviteInSeconds = config.CooldownBeforeInvite;
    entity.MaxClansPerPlayer = config.MaxClansPerPlayer;
    return entity;
}

}  // namespace Orvane::Platform::Clans::Encoders
