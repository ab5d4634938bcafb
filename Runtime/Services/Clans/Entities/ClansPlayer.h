#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Core/Utilities/OrderedMap.h"
#include "Runtime/Services/Clans/Clan.h"
#include "Runtime/Services/Clans/Entities/ClanEntities.h"

namespace Orvane::Platform::Clans::Entities {

// How a player relates to a clan.
enum class ClanType : std::int32_t {
    Owned = 0,
    Approved = 1,
    Banned = 2,
    Denied = 3,
    PendingApplications = 4,
    PendingInvites = 5,
};

// The player as the clans backend knows them. A synced player has a `PublicID` (the account id);
// an empty player, as a fresh cache holds, has none. The maps keep the order they were filled in.
struct ClansPlayer {
    std::optional<std::string> PublicID;
    std::string Name;
    // The player's clans by relation; a synced player has all six relations.
    Utilities::OrderedMap<ClanType, std::vector<PlayerClanInfo>> Clans;
    // The player's memberships by the clan's public id.
    Utilities::OrderedMap<std::string, ClanMembership> Memberships;
    ClanMetadata Metadata;
};
using IReadOnlyClansPlayer = const ClansPlayer;

}  // namespace Orvane::Platform::Clans::Entities
