#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Platform::Account {

// Login providers.
enum class ProviderType : std::int32_t {
    GameCenter = 0,
    GooglePlayGames = 1,
    Facebook = 2,
    SignInWithApple = 3,
    DeviceId = 4,
    Dummy = 99,
    Test = 100,
};

std::string ToString(ProviderType type);

struct ProviderTypes {
    // Every provider in declaration order.
    static std::vector<ProviderType> All();
    // The provider's stored name: "gamecenter", "googleplay", "facebook", "appleid", "dummyemail",
    // otherwise the member name in lower case ("deviceid", "test").
    static std::string ToCanonicalString(ProviderType type);
    // Reads a provider from its stored name or its member name, in any case; none for a missing,
    // empty or unknown text.
    static std::optional<ProviderType> From(std::optional<std::string_view> text);
};

}  // namespace Orvane::Platform::Account
