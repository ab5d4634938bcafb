#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Runtime/Services/Clans/Clan.h"

namespace Orvane::Platform::Clans::Entities {

// The game's clan rules as the clans backend holds them. The client reads only `MaxMembers` (the
// capacity of the clans it hands out and of recommendations) and `MembershipLevels` (a roster
// level name to its number); the cooldowns and limits are the backend's to enforce.
struct GameClanConfig {
    std::int32_t CooldownAfterDeleteInSeconds = 0;
    std::int32_t CooldownAfterDenyInSeconds = 0;
    std::int32_t CooldownBeforeApply = 0;
    std::int32_t CooldownBeforeInviteInSeconds = 0;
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
using IReadOnlyGameClanConfig = const GameClanConfig;

}  // namespace Orvane::Platform::Clans::Entities
