#pragma once

#include <cstdint>
#include <string>

#include "Runtime/Core/Account/ProviderTypes.h"

// The social sign-in providers a game account can be linked to. The numbering is the game's own
// and differs from the platform's provider types.
enum class AccountProviderType : std::int32_t {
    Null = 0,
    Facebook = 1,
    GooglePlay = 2,
    AppleId = 3,
};

// The member name ("Null", "Facebook", "GooglePlay", "AppleId"); other values print their digits.
std::string ToString(AccountProviderType type);

struct AccountProviderTypeExtensions {
    // Facebook -> Facebook (2), GooglePlay -> GooglePlayGames (1), AppleId -> SignInWithApple (3);
    // Null and every value outside 1..3 -> Dummy (99).
    static Orvane::Platform::Account::ProviderType ToOrvanePlatformType(AccountProviderType type);
};
