/*
 * Defines why a clan operation can fail and pairs that type with a readable reason.
 */
#pragma once

#include <cstdint>
#include <string>

namespace Orvane::Platform::Clans {

// Values run from 0 without gaps, in the order of the name table in ClanError.cpp; a new type
// needs its name there.
enum class ClanErrorType : std::int32_t {
    NotInitialized = 0,
    ServerError = 1,
    AppNotFound = 2,
    UserNotFound = 3,
    InvalidInputData = 4,
    MaxClansReached = 5,
    ClanNotFound = 6,
    Forbidden = 7,
    MaxMembersReached = 8,
    AlreadyMember = 9,
    RequestNotFound = 10,
    AlreadyProcessed = 11,
    MembershipNotFound = 12,
    MaxLevelReached = 13,
    MinLevelReached = 14,
};

std::string ToString(ClanErrorType type);

// A failed clan operation: what went wrong and why.
class ClanError {
public:
    ClanError(ClanErrorType type, std::string reason) : error(type), reason(std::move(reason)) {}

    ClanErrorType Error() const { return error; }
    const std::string& Reason() const { return reason; }
    // "{type}: {reason}".
    std::string ToString() const;

private:
    // Set by the constructor; there are no setters.
    ClanErrorType error;
    std::string reason;
};

}  // namespace Orvane::Platform::Clans
