#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "Runtime/Services/Clans/Clan.h"

namespace Orvane::Platform::Clans::Entities {

// The clan service's records; the game reads them through the const views `IReadOnly…`.

struct ClanMembership {
    ClanMembership() = default;
    ClanMembership(std::string clanId, std::string clanName, std::int32_t clanMemberCount, Clans::ClanMetadata clanMetadata,
                   std::string membershipLevel)
        : ClanID(std::move(clanId)),
          ClanName(std::move(clanName)),
          ClanMemberCount(clanMemberCount),
          ClanMetadata(std::move(clanMetadata)),
          MembershipLevel(std::move(membershipLevel)) {}

    std::string ClanID;
    std::string ClanName;
    std::int32_t ClanMemberCount = 0;
    Clans::ClanMetadata ClanMetadata;
    std::string MembershipLevel;  // the level's name
};
using IReadOnlyClanMembership = const ClanMembership;

struct ClanMembershipRequest {
    std::string ClanID;
    std::string Message;
    std::string MemberID;
    std::string MemberName;
};
using IReadOnlyClanMembershipRequest = const ClanMembershipRequest;

struct ClanRecommendationFilter {
    std::string Region;
    std::string Description;
    std::int32_t MaxResults = 0;
};
using IReadOnlyClanRecommendationFilter = const ClanRecommendationFilter;

struct ClanSummary {
    std::string ClanID;
    std::string ClanName;
    std::int32_t MembershipCount = 0;
    // None when the source has no such text (a recommendation without a valid region).
    std::optional<std::string> Region;
    std::optional<std::string> Description;
    Clans::PrivacySettings PrivacySettings = Clans::PrivacySettings::Public;
    ClanMetadata Metadata;
    std::int32_t MaxMembers = 0;  // not part of the game's view
};
using IReadOnlyClanSummary = const ClanSummary;

struct PlayerClanInfo {
    std::string Name;
    std::string PublicID;
};
using IReadOnlyPlayerClanInfo = const PlayerClanInfo;

}  // namespace Orvane::Platform::Clans::Entities
