#pragma once

#include "Runtime/Services/Metagame/MetagameError.h"

namespace Orvane::Platform::Metagame::Authentication {

// Classifies game-server errors of the account flow by their exact code text.
struct Errors {
    static bool IsAccountBanned(const IMetagameError& error) { return error.Code() == "403"; }
    static bool IsLoginConflict(const IMetagameError& error) { return error.Code() == "409"; }
};

}  // namespace Orvane::Platform::Metagame::Authentication
