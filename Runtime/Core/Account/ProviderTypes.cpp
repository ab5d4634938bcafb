#include "Runtime/Core/Account/ProviderTypes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "Runtime/Core/Utilities/EnumNames.h"

namespace Orvane::Platform::Account {

namespace {

constexpr std::array<std::pair<ProviderType, std::string_view>, 7> kProviders{{
    {ProviderType::GameCenter, "GameCenter"},
    {ProviderType::GooglePlayGames, "GooglePlayGames"},
    {ProviderType::Facebook, "Facebook"},
    {ProviderType::SignInWithApple, "SignInWithApple"},
    {ProviderType::DeviceId, "DeviceId"},
    {ProviderType::Dummy, "Dummy"},
    {ProviderType::Test, "Test"},
}};

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

std::string ToString(ProviderType type) {
    for (const auto& [value, name] : kProviders) {
        if (value == type) return std::string(name);
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

std::vector<ProviderType> ProviderTypes::All() {
    std::vector<ProviderType> all;
    for (const auto& provider : kProviders) all.push_back(provider.first);
    return all;
}

std::string ProviderTypes::ToCanonicalString(ProviderType type) {
    switch (type) {
        case ProviderType::GameCenter: return "gamecenter";
        case ProviderType::GooglePlayGames: return "googleplay";
        case ProviderType::Facebook: return "facebook";
        case ProviderType::SignInWithApple: return "appleid";
        case ProviderType::Dummy: return "dummyemail";
        default: return Lower(ToString(type));
    }
}

std::optional<ProviderType> ProviderTypes::From(std::optional<std::string_view> text) {
    if (!text || text->empty()) return std::nullopt;
    std::string name = Lower(*text);
    if (name == "appleid") name = "signinwithapple";
    else if (name == "googleplay") name = "googleplaygames";
    else if (name == "dummyemail") name = "dummy";
    for (const auto& [value, providerName] : kProviders) {
        if (Utilities::EqualsIgnoreCase(providerName, name)) return value;
    }
    return std::nullopt;
}

}  // namespace Orvane::Platform::Account
