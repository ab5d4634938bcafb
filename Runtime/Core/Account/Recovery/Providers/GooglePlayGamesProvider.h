#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Runtime/Core/Account/Recovery/Providers/ILoginProvider.h"
#include "platform/gpg/PlayGames.h"

namespace Orvane::Platform::Logging {
class IPlatformLogger;
}

namespace Orvane::Platform::Account {

// Google Play Games sign-in through the Play Games plug-in. The account backend knows the player
// by the e-mail address and checks the ID token, so the configuration must request the token.
class GooglePlayGamesProvider : public ILoginProvider {
public:
    class PlayerInfo : public PlayerInfoFromProvider {
    public:
        PlayerInfo(std::string id, std::string token, std::string email)
            : PlayerInfoFromProvider(std::move(id), std::move(token)), Email(std::move(email)) {}
        std::string Email;
    };

    static constexpr const char* MissingIdTokenMessage =
        "The Play Games client configuration must be built with RequestIdToken().";

    // No ID token is requested: throws std::invalid_argument with `MissingIdTokenMessage`.
    explicit GooglePlayGamesProvider(std::shared_ptr<Logging::IPlatformLogger> logger);
    GooglePlayGamesProvider(std::shared_ptr<Logging::IPlatformLogger> logger,
                            const platform::gpg::PlayGamesClientConfiguration& configuration);
    // Without a logger the plug-in is left alone.
    GooglePlayGamesProvider();
    explicit GooglePlayGamesProvider(const platform::gpg::PlayGamesClientConfiguration& configuration);

    static platform::gpg::PlayGamesClientConfiguration BuildDefaultPlayGamesClientConfiguration();

    void Login(SuccessCallback success, FailureCallback failure) override;
    bool Logout() override;
    bool IsLogged() override;
    bool IsWaitingLoginResponse() override { return waitingLoginResponse; }
    bool IsEnabled() override { return true; }
    // The e-mail address: it is the id the account backend links by.
    std::optional<std::string> GetUserId() override;
    std::optional<std::string> GetUserToken() override;
    std::optional<std::string> GetProviderName() override { return "googleplay"; }
    std::optional<std::string> GetUserEmail() const;

private:
    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::optional<PlayerInfo> playerInfo;
    bool waitingLoginResponse = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Orvane::Platform::Account
