/*
 * Turns the game's provider numbers into log and request names and into the platform's own
 * provider types.
 */
#include "Core/Runtime/AccountProviderType.h"

#include <array>

using Orvane::Platform::Account::ProviderType;

std::string ToString(AccountProviderType type) {
    switch (type) {
        case AccountProviderType::Null: return "Null";
        case AccountProviderType::Facebook: return "Facebook";
        case AccountProviderType::GooglePlay: return "GooglePlay";
        case AccountProviderType::AppleId: return "AppleId";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

ProviderType AccountProviderTypeExtensions::ToOrvanePlatformType(AccountProviderType type) {
    // Entries follow the enum's numbering from 1, so a new provider needs its entry at the
    // matching place: GooglePlay is 2 and reads index 1, GooglePlayGames.
    static constexpr std::array<ProviderType, 3> Table = {ProviderType::Facebook, ProviderType::GooglePlayGames,
                                                          ProviderType::SignInWithApple};
    const auto value = static_cast<std::int32_t>(type);
    if (value < 1 || value > static_cast<std::int32_t>(Table.size())) return ProviderType::Dummy;
    return Table[static_cast<std::size_t>(value - 1)];
}
