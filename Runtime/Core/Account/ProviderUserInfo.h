#pragma once

#include <optional>
#include <string>

#include "Runtime/Core/Account/PlayerAccount.h"
#include "Runtime/Core/Account/ProviderTypes.h"

namespace Orvane::Platform::Account {

// The identity a login provider reports after a login: the user's id there and its credential.
class PlayerInfoFromProvider {
public:
    PlayerInfoFromProvider(std::string id, std::string token) : id(std::move(id)), token(std::move(token)) {}
    virtual ~PlayerInfoFromProvider() = default;

    const std::string& Id() const { return id; }
    const std::string& Token() const { return token; }

private:
    std::string id;
    std::string token;
};

// A provider link read into a provider type.
struct ProviderUserInfo {
    Orvane::Platform::Account::ProviderType ProviderType =
        Orvane::Platform::Account::ProviderType::GameCenter;
    std::string UserId;

    // None when the link's name is no known provider (names compare without case).
    static std::optional<ProviderUserInfo> FromProvider(const Entities::Provider& provider) {
        const auto type = ProviderTypes::From(provider.ProviderName);
        if (!type) return std::nullopt;
        return ProviderUserInfo{*type, provider.ProviderUserId};
    }
};

}  // namespace Orvane::Platform::Account
