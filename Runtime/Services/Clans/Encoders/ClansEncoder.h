#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Services/Clans/API/Models/Responses.h"
#include "Runtime/Services/Clans/Clan.h"
#include "Runtime/Services/Clans/Entities/ClanEntities.h"
#include "Runtime/Services/Clans/Entities/ClansPlayer.h"
#include "Runtime/Services/Clans/Entities/GameClanConfig.h"

namespace Orvane::Platform::Clans::Encoders {

// Pure conversions of the clans backend's models into the clans entities. Every list keeps the
// order of its input. A nested record the model lacks converts as an empty one; the handler
// refuses replies that lack what it must walk before they get here.
class ClansEncoder {
public:
    // All six relations are present, in the order Approved, Owned, Banned, Denied,
    // PendingApplications, PendingInvites; a list the player lacks is empty. Memberships are keyed
    // by clan id; of two memberships of one clan, the first is kept.
    static Entities::ClansPlayer ToEntity(const API::Models::Player& player);
    static std::vector<Entities::ClanMembership> ToEntity(const std::vector<API::Models::Membership>& memberships);
    // Search results carry no region or description: both are empty texts.
    static std::vector<Entities::ClanSummary> ToClanSummaryEntity(
        const std::vector<API::Models::ClanSummary>& summaries, std::int32_t maxMembers);
    // A level name missing from the levels gets level 0; the name stays the member's title.
    static std::vector<ClanMember> ToClanMemberEntity(const std::vector<API::Models::RosterMembership>& roster,
                                                      const std::map<std::string, std::int32_t>& membershipLevels);
    static std::vector<Entities::PlayerClanInfo> CreatePlayerClanInfoList(
        const std::optional<std::vector<API::Models::PlayerClanInfo>>& clans);
    static Entities::GameClanConfig ToGameConfig(const API::Models::GetGameConfigResponse& config);
};

}  // namespace Orvane::Platform::Clans::Encoders
