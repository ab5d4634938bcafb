/*
 * Turns clan errors into text, looking up each type's name in a table.
 */
#include "Runtime/Services/Clans/ClanError.h"

#include <array>

#include "Runtime/Core/Utilities/EnumNames.h"
#include "engine/text/Format.h"

namespace Orvane::Platform::Clans {

namespace {
// The order must match ClanErrorType: position 7 holds Forbidden, whose value is 7.
constexpr std::array<std::string_view, 15> kNames{
    "NotInitialized",  "ServerError",       "AppNotFound",   "UserNotFound",     "InvalidInputData",
    "MaxClansReached", "ClanNotFound",      "Forbidden",     "MaxMembersReached", "AlreadyMember",
    "RequestNotFound", "AlreadyProcessed",  "MembershipNotFound", "MaxLevelReached", "MinLevelReached"};
}

std::string ToString(ClanErrorType type) { return Utilities::EnumName(kNames, type); }

// The Clans:: is needed because this member hides the free ToString.
std::string ClanError::ToString() const { return engine::Format("{0}: {1}", Clans::ToString(error), reason); }

}  // namespace Orvane::Platform::Clans
