#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Core/Account/AccountResults.h"
#include "Runtime/Core/Environment/OrvanePlatformOptions.h"
#include "Runtime/Core/IOrvanePlatform.h"
#include "Runtime/Core/Logging/PlatformLoggerOptions.h"
#include "Runtime/Core/Networking/PlatformNetworkingOptions.h"
#include "Runtime/Core/Persistency/ISerializer.h"
#include "Runtime/Core/PlatformServiceFactory.h"
#include "Runtime/Core/Telemetry/TelemetryOptions.h"
#include "Runtime/Core/Utilities/PlatformService.h"
#include "Runtime/Services/ABTest/ABTestOptions.h"
#include "Runtime/Services/Adjust/AdjustOptions.h"
#include "Runtime/Services/Analytics/AnalyticsOptions.h"
#include "Runtime/Services/Audience/AudienceOptions.h"
#include "Runtime/Services/Clans/ClansOptions.h"
#include "Runtime/Services/Configuration/ConfigurationManager.h"
#include "Runtime/Services/Friends/FriendsOptions.h"
#include "Runtime/Services/Metagame/MetagameConnectionOptions.h"
#include "Runtime/Services/Notifications/NotificationCenterOptions.h"
#include "Runtime/Services/Purchases/PurchasesOptions.h"
#include "Runtime/Services/RemoteConfig/RemoteConfigOptions.h"
#include "Runtime/Services/Store/StoreOptions.h"
#include "Runtime/Services/Wallet/WalletOptions.h"

namespace Orvane::Platform {

class OrvanePlatform;

// The only way to create the platform SDK: configured with fluent `With…` calls, then built
// once. `Build` starts the core services in a fixed order, starts authenticating the account,
// starts each optional service whose options were given (when its dependencies exist), wires the
// in-game economy to the authentication result and returns the facade, which is the process-wide
// shared instance until it is disposed. Built on the main thread; `Build` never waits for the
// network.
class OrvanePlatformBuilder {
public:
    using AuthenticationResultHandler =
        std::function<void(const std::shared_ptr<IOrvanePlatform>&, const Account::IPlatformAuthenticationResult&)>;

    // Deployment settings (config/deploy.json) of what the game hands the builder: its project
    // id and the production game-server connector's host.
    static constexpr const char* ProjectIdSetting = "platform.project_id";
    static constexpr const char* ConnectorHostSetting = "game_server_presets.prod_host";

    // Throws `std::invalid_argument` without options, without a project id or with an undefined
    // environment, before anything is touched.
    explicit OrvanePlatformBuilder(std::shared_ptr<OrvanePlatformOptions> options);

    OrvanePlatformBuilder& WithAccountManagerOptions(std::optional<PlatformAccountManagerOptions> options);
    OrvanePlatformBuilder& WithLoggerOptions(PlatformLoggerOptions options);
    // Without a value the default networking options are stored.
    OrvanePlatformBuilder& WithNetworkingOptions(std::optional<Networking::PlatformNetworkingOptions> options);
    OrvanePlatformBuilder& WithPlayer(std::string accountId);
    [[deprecated("Name and privateId parameters are now ignored. Use method WithPlayer(string accountId) instead.")]]
    OrvanePlatformBuilder& WithPlayer(const std::string& privateID, const std::string& publicID, const std::string& name);
    OrvanePlatformBuilder& WithUserReport();
    OrvanePlatformBuilder& WithDeepLink();
    OrvanePlatformBuilder& WithAdjust(std::string adjustToken, std::shared_ptr<Adjust::AdjustOptions> options = nullptr);
    OrvanePlatformBuilder& WithAnalytics(std::string zarvoAppId,
                                         std::shared_ptr<Analytics::AnalyticsOptions> options = nullptr);
    OrvanePlatformBuilder& WithFriends(Friends::FriendsOptions options);
    OrvanePlatformBuilder& WithLeaderboards();
    OrvanePlatformBuilder& WithNotificationCenter(Notifications::NotificationCenterOptions options);
    OrvanePlatformBuilder& WithPurchases(Purchases::PurchasesOptions options);
    OrvanePlatformBuilder& WithStore(Store::StoreOptions options);
    OrvanePlatformBuilder& WithWallet(Wallet::WalletOptions options);
    OrvanePlatformBuilder& WithClans(Clans::ClansOptions options);
    OrvanePlatformBuilder& WithCustomStoragePath(std::string storagePath);
    OrvanePlatformBuilder& WithTelemetry(std::shared_ptr<ITelemetryOptions> options);
    OrvanePlatformBuilder& WithTrackingTransparencyOptions(TrackingTransparencyOptions options);
    OrvanePlatformBuilder& WithAuthenticationResultHandler(AuthenticationResultHandler handler);
    OrvanePlatformBuilder& WithConfiguration(std::shared_ptr<Configuration::ConfigurationOptions> options);
    OrvanePlatformBuilder& WithMetagameConnection(std::string host, std::int32_t port, const std::string& stack,
                                                  std::optional<Metagame::MetagameConnectionOptions> options = std::nullopt);
    OrvanePlatformBuilder& WithLiveOps(Audience::LiveOpsOptions options);
    OrvanePlatformBuilder& WithAudience(Audience::AudienceOptions options);
    OrvanePlatformBuilder& WithABTest(std::optional<ABTest::ABTestOptions> options);
    OrvanePlatformBuilder& WithSingular();
    OrvanePlatformBuilder& WithRemoteConfig(std::shared_ptr<RemoteConfig::RemoteConfigOptions> options = nullptr);

    // SDK-internal and for tests: the services are made through this factory.
    OrvanePlatformBuilder& WithServiceFactory(std::shared_ptr<PlatformServiceFactory> factory);

    // Throws when a facade is still alive, when the custom account id is not a UUID, when the
    // logger cannot be built, and whatever a service's construction throws. A failure leaves no
    // shared facade behind.
    std::shared_ptr<IOrvanePlatform> Build();

    // SDK-internal: whether a shared facade exists.
    static bool IsAlreadyBuilt();

    // SDK-internal, for tests and tools.
    bool Authenticated() const { return authenticated->load(); }
    const std::string& StoragePath() const { return storagePath; }
    const PlatformLoggerOptions& LoggerOptions() const { return loggerOptions; }
    const std::optional<Networking::PlatformNetworkingOptions>& NetworkingOptions() const { return networkingOptions; }
    const std::shared_ptr<OrvanePlatformOptions>& PlatformOptions() const { return platformOptions; }
    const std::optional<std::string>& PlayerAccountId() const { return playerAccountId; }
    const std::shared_ptr<Analytics::AnalyticsOptions>& AnalyticsSettings() const { return analyticsOptions; }
    const std::shared_ptr<Adjust::AdjustOptions>& AdjustSettings() const { return adjustOptions; }
    const std::optional<Notifications::NotificationCenterOptions>& NotificationCenterSettings() const {
        return notificationCenterOptions;
    }
    const std::optional<Purchases::PurchasesOptions>& PurchasesSettings() const { return purchasesOptions; }
    const std::optional<Metagame::MetagameConnectionOptions>& MetagameConnectionSettings() const {
        return metagameConnectionOptions;
    }
    bool UsesSingular() const { return shouldUseSingular; }

private:
    using HandlerList = std::vector<AuthenticationResultHandler>;

    struct Core;
    std::shared_ptr<OrvanePlatform> BuildCore(std::vector<Utilities::PlatformService>& enabledServices, Core& core);
    void BuildOptionalServices(Core& core, std::vector<Utilities::PlatformService>& enabledServices);
    std::shared_ptr<Configuration::IConfiguration> BuildConfiguration(Core& core);
    void StartEconomy(Core& core);
    void BuildClans(Core& core, std::vector<Utilities::PlatformService>& enabledServices);
    void AddAuthenticationResultHandler(AuthenticationResultHandler handler);
    std::shared_ptr<const HandlerList> Handlers() const;

    std::shared_ptr<OrvanePlatformOptions> platformOptions;
    std::optional<std::string> playerAccountId;
    // Shared with the authentication handlers, which outlive a builder that goes out of scope.
    std::shared_ptr<std::atomic<bool>> authenticated = std::make_shared<std::atomic<bool>>(false);
    bool shouldUseLeaderboards = false;
    bool shouldUsePlayerConsent = false;
    bool shouldUseDeeplink = false;
    bool shouldUseUserReport = false;
    std::optional<PlatformAccountManagerOptions> accountManagerOptions;
    std::optional<ABTest::ABTestOptions> abTestOptions;
    std::shared_ptr<Analytics::AnalyticsOptions> analyticsOptions;
    std::shared_ptr<Adjust::AdjustOptions> adjustOptions;
    std::shared_ptr<Configuration::ConfigurationOptions> configurationOptions;
    std::optional<Friends::FriendsOptions> friendsOptions;
    std::optional<Networking::PlatformNetworkingOptions> networkingOptions;
    std::optional<Purchases::PurchasesOptions> purchasesOptions;
    std::optional<Metagame::MetagameConnectionOptions> metagameConnectionOptions;
    std::optional<Store::StoreOptions> storeOptions;
    std::optional<Wallet::WalletOptions> walletOptions;
    PlatformLoggerOptions loggerOptions;
    std::optional<Notifications::NotificationCenterOptions> notificationCenterOptions;
    std::shared_ptr<ITelemetryOptions> telemetryOptions;
    TrackingTransparencyOptions trackingTransparencyOptions;
    std::optional<Clans::ClansOptions> clansOptions;
    std::optional<Audience::LiveOpsOptions> liveOpsOptions;
    std::optional<Audience::AudienceOptions> audienceOptions;
    std::shared_ptr<RemoteConfig::RemoteConfigOptions> remoteConfigOptions;
    std::string storagePath;
    std::shared_ptr<const Persistency::ISerializer> serializer;
    bool shouldUseSingular = false;
    // Replaced whole under compare-and-swap, so handlers may be added from any thread.
    std::shared_ptr<std::atomic<std::shared_ptr<const HandlerList>>> authenticationResultHandler =
        std::make_shared<std::atomic<std::shared_ptr<const HandlerList>>>(std::make_shared<const HandlerList>());
    std::shared_ptr<PlatformServiceFactory> factory = std::make_shared<PlatformServiceFactory>();
};

}  // namespace Orvane::Platform
