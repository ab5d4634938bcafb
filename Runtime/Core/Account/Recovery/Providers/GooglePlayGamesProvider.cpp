#include "Runtime/Core/Account/Recovery/Providers/GooglePlayGamesProvider.h"

#include <stdexcept>

#include "Runtime/Core/Logging/IPlatformLogger.h"

namespace Orvane::Platform::Account {

using platform::gpg::PlayGamesClientConfiguration;
using platform::gpg::PlayGamesPlatform;

PlayGamesClientConfiguration GooglePlayGamesProvider::BuildDefaultPlayGamesClientConfiguration() {
    return PlayGamesClientConfiguration::Builder().RequestIdToken().AddOauthScope("email").Build();
}

GooglePlayGamesProvider::GooglePlayGamesProvider(std::shared_ptr<Logging::IPlatformLogger> logger)
    : GooglePlayGamesProvider(std::move(logger), BuildDefaultPlayGamesClientConfiguration()) {}

GooglePlayGamesProvider::GooglePlayGamesProvider(std::shared_ptr<Logging::IPlatformLogger> logger,
                                                 const PlayGamesClientConfiguration& configuration)
    : logger(std::move(logger)) {
    if (!configuration.requestIdToken) throw std::invalid_argument(MissingIdTokenMessage);
    PlayGamesPlatform::InitializeInstance(configuration);
    PlayGamesPlatform::SetDebugLogEnabled(true);
    PlayGamesPlatform::Activate();
}

GooglePlayGamesProvider::GooglePlayGamesProvider() = default;

GooglePlayGamesProvider::GooglePlayGamesProvider(const PlayGamesClientConfiguration& /*configuration*/) {}

void GooglePlayGamesProvider::Login(SuccessCallback success, FailureCallback failure) {
    waitingLoginResponse = true;
    std::weak_ptr<bool> weak = alive;
    PlayGamesPlatform::Instance().Authenticate(
        [this, weak, success = std::move(success), failure = std::move(failure)](bool ok, std::string error) {
            if (weak.expired()) return;
            waitingLoginResponse = false;
            if (ok) {
                if (logger) logger->LogDebug("{0}: Successfully logged to Google Play Games", "GooglePlayGamesProvider");
                auto& platform = PlayGamesPlatform::Instance();
                playerInfo.emplace(platform.localUser().id(), platform.GetIdToken(), platform.localUser().Email());
                if (success) success(*playerInfo);
                return;
            }
            const std::string reason =
                error.empty() ? std::string("Authenticate result was false and error message was empty") : error;
            if (logger) logger->LogError("GooglePlayGamesProvider: Failed to login. Error: " + reason);
            if (failure) failure(reason);
        });
}

bool GooglePlayGamesProvider::Logout() {
    PlayGamesPlatform::Instance().SignOut();
    return true;
}

bool GooglePlayGamesProvider::IsLogged() { return PlayGamesPlatform::Instance().IsAuthenticated(); }

std::optional<std::string> GooglePlayGamesProvider::GetUserId() { return GetUserEmail(); }

std::optional<std::string> GooglePlayGamesProvider::GetUserToken() {
    if (!playerInfo) return std::nullopt;
    return playerInfo->Token();
}

std::optional<std::string> GooglePlayGamesProvider::GetUserEmail() const {
    if (!playerInfo) return std::nullopt;
    return playerInfo->Email;
}

}  // namespace Orvane::Platform::Account
