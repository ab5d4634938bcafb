#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Core/Account/Recovery/Providers/ILoginProvider.h"
#include "engine/events/Subscription.h"
#include "platform/facebook/FacebookSdk.h"

namespace Orvane::Platform::Logging {
class IPlatformLogger;
}

namespace Orvane::Platform::Account {

// Facebook login through the Facebook SDK. Building it starts the SDK's initialisation; the
// advertiser-tracking switch follows the ad-tracking consent once both are known.
class FacebookProvider : public ILoginProvider {
public:
    // The identity of a Facebook login, with the access token it came from.
    class PlayerInfo : public PlayerInfoFromProvider {
    public:
        explicit PlayerInfo(std::shared_ptr<const platform::facebook::AccessToken> token)
            : PlayerInfoFromProvider(token ? token->UserId : std::string(), token ? token->TokenString : std::string()),
              AccessToken(std::move(token)) {}
        std::shared_ptr<const platform::facebook::AccessToken> AccessToken;
    };

    static const std::vector<std::string>& DefaultPermissions();

    explicit FacebookProvider(std::shared_ptr<Logging::IPlatformLogger> logger,
                              std::function<void()> initializationCallback = nullptr);
    FacebookProvider(std::shared_ptr<Logging::IPlatformLogger> logger,
                     std::shared_ptr<TrackingTransparency::ITrackingTransparency> trackingTransparency,
                     std::vector<std::string> permissions, std::function<void()> initializationCallback = nullptr);
    ~FacebookProvider() override;

    void Login(SuccessCallback success, FailureCallback failure) override;
    bool Logout() override;
    bool IsLogged() override;
    bool IsWaitingLoginResponse() override { return waitingLoginResponse; }
    bool IsEnabled() override { return true; }
    std::optional<std::string> GetUserId() override;
    std::optional<std::string> GetUserToken() override;
    std::optional<std::string> GetProviderName() override { return "facebook"; }
    void SetupTrackingTransparency(std::shared_ptr<TrackingTransparency::ITrackingTransparency> service) override;

    const std::vector<std::string>& Permissions() const { return permissions; }

private:
    void OnInitialized();
    void SubscribeToConsent();

    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::shared_ptr<TrackingTransparency::ITrackingTransparency> trackingTransparency;
    std::vector<std::string> permissions;
    std::function<void()> initializationCallback;
    std::optional<PlayerInfo> playerInfo;
    bool waitingLoginResponse = false;
    bool consentArrivedEarly = false;
    engine::Subscription consentSubscription;
    // SDK callbacks may arrive after the provider is gone; they then do nothing.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Orvane::Platform::Account
