#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Runtime/Core/Account/PlatformAccountManager.h"
#include "Runtime/Core/ApplicationEvents/IPlatformApplicationEvents.h"
#include "Runtime/Core/CloudSave/CloudSaveClient.h"
#include "Runtime/Core/DeviceInfo/PlatformDeviceInfo.h"
#include "Runtime/Core/Environment/OrvanePlatformOptions.h"
#include "Runtime/Core/Environment/PlatformIdentificationOptions.h"
#include "Runtime/Core/Identification/PlatformIdentification.h"
#include "Runtime/Core/Logging/PlatformLoggerOptions.h"
#include "Runtime/Core/Networking/PlatformNetworking.h"
#include "Runtime/Core/Persistency/FilePersistency.h"
#include "Runtime/Core/Persistency/ISerializer.h"
#include "Runtime/Core/Player/PlayerProfileManager.h"
#include "Runtime/Core/Telemetry/IPlatformTelemetry.h"
#include "Runtime/Core/Telemetry/TelemetryOptions.h"
#include "Runtime/Core/Threading/PlatformThreading.h"
#include "Runtime/Core/TrackingTransparency/TrackingTransparencyService.h"
#include "Runtime/Core/Utilities/Exception.h"
#include "Runtime/Services/ABTest/ABTest.h"
#include "Runtime/Services/Adjust/AdjustOptions.h"
#include "Runtime/Services/Adjust/IAdjust.h"
#include "Runtime/Services/Analytics/AnalyticsOptions.h"
#include "Runtime/Services/Analytics/IAnalytics.h"
#include "Runtime/Services/Audience/Audiences.h"
#include "Runtime/Services/Clans/ClansCenter.h"
#include "Runtime/Services/Configuration/ConfigurationManager.h"
#include "Runtime/Services/DeepLink/DeepLinkService.h"
#include "Runtime/Services/Friends/FriendsService.h"
#include "Runtime/Services/Leaderboards/LeaderboardsService.h"
#include "Runtime/Services/Metagame/IMetagameConnection.h"
#include "Runtime/Services/Metagame/MetagameConnectionOptions.h"
#include "Runtime/Services/Notifications/NotificationCenter.h"
#include "Runtime/Services/PlayerConsent/IPlayerConsent.h"
#include "Runtime/Services/Purchases/Purchases.h"
#include "Runtime/Services/RemoteConfig/RemoteConfig.h"
#include "Runtime/Services/Singular/ISingular.h"
#include "Runtime/Services/Store/Store.h"
#include "Runtime/Services/UserReport/UserReport.h"
#include "Runtime/Services/Wallet/Wallet.h"

namespace Orvane::Platform {

// SDK-internal: makes each service the builder starts, one call per service, with the arguments
// the builder hands it. The builder decides the order and the wiring; a test replaces single
// services (or watches the order) by overriding these.
class PlatformServiceFactory {
public:
    virtual ~PlatformServiceFactory() = default;

    virtual std::shared_ptr<Persistency::IFilePersistency> CreateFilePersistency(
        const std::string& path, std::shared_ptr<const Persistency::ISerializer> serializer);
    virtual std::shared_ptr<IPlatformPlayer> CreatePlayer(std::optional<std::string> customAccountId,
                                                          const std::string& storagePath, bool allowCachedPlayer,
                                                          std::shared_ptr<Persistency::IFilePersistency> accountPersistency);
    virtual std::shared_ptr<Threading::PlatformThreading> CreateThreading();
    virtual std::shared_ptr<TrackingTransparency::ITrackingTransparency> CreateTrackingTransparency(
        std::shared_ptr<Threading::IPlatformThreading> threading, const TrackingTransparencyOptions& options);
    virtual std::shared_ptr<PlatformIdentification> CreateIdentification(
        const std::string& projectId, PlatformEnvironment environment, std::shared_ptr<IPlatformPlayer> player,
        std::shared_ptr<TrackingTransparency::ITrackingTransparency> trackingTransparency,
        PlatformIdentificationOptions options, std::optional<std::string> legacyZarvoAppId);
    virtual std::shared_ptr<ApplicationEvents::IPlatformApplicationEvents> CreateApplicationEvents(
        std::shared_ptr<Threading::IPlatformThreading> threading);
    virtual std::shared_ptr<IPlatformDeviceInfo> CreateDeviceInfo(
        std::shared_ptr<ApplicationEvents::IPlatformApplicationEvents> applicationEvents);
    virtual std::shared_ptr<Networking::PlatformNetworking> CreateNetworking(
        std::shared_ptr<Threading::IPlatformThreading> threading, std::shared_ptr<IPlatformIdentification> identification,
        std::shared_ptr<IPlatformDeviceInfo> deviceInfo, std::optional<Networking::PlatformNetworkingOptions> options);
    // (logger, none) or (none, why it could not be built).
    virtual std::pair<std::shared_ptr<Logging::IPlatformLogger>, ExceptionPtr> BuildLogger(
        std::shared_ptr<IPlatformIdentification> identification, std::shared_ptr<Threading::IPlatformThreading> threading,
        const PlatformLoggerOptions& options, std::shared_ptr<IPlatformNetworking> networking,
        std::shared_ptr<ApplicationEvents::IPlatformApplicationEvents> applicationEvents);
    // The consent wrapper, or the disabled one when the game brings its own analytics.
    virtual std::shared_ptr<PlayerConsent::IPlayerConsent> CreatePlayerConsent(
        std::shared_ptr<Logging::IPlatformLogger> logger, bool disabled);
    virtual std::shared_ptr<Telemetry::IPlatformTelemetry> CreateTelemetry(
        std::shared_ptr<ITelemetryOptions> options, std::shared_ptr<IPlatformIdentification> identification,
        std::shared_ptr<ApplicationEvents::IPlatformApplicationEvents> applicationEvents,
        std::shared_ptr<IPlatformNetworking> networking, std::shared_ptr<Threading::IPlatformThreading> threading,
        std::shared_ptr<Logging::IPlatformLogger> logger, PlatformEnvironment environment, PlatformType platformType);
    virtual std::shared_ptr<CloudSave::CloudSaveClient> CreateCloudSave(
        std::shared_ptr<IPlatformNetworking> networking, std::shared_ptr<IPlatformIdentification> identification);
    virtual std::shared_ptr<IPlayerProfileManager> CreatePlayerProfileManager(
        const std::string& storagePath, std::shared_ptr<CloudSave::IPlatformCloudSaveInternal> cloudSave,
        std::shared_ptr<IPlatformIdentification> identification);

    // What the account manager is made with.
    struct AccountManagerArguments {
        std::shared_ptr<Networking::PlatformNetworking> networking;
        std::shared_ptr<ApplicationEvents::IPlatformApplicationEvents> applicationEvents;
        std::shared_ptr<PlatformIdentification> identification;
        std::shared_ptr<IPlatformDeviceInfo> deviceInfo;
        std::shared_ptr<Telemetry::IPlatformTelemetry> telemetry;
        std::shared_ptr<Logging::IPlatformLogger> logger;
        std::shared_ptr<Persistency::IFilePersistency> accountPersistency;
        std::shared_ptr<Persistency::IFilePersistency> dummyProviderPersistency;
        std::shared_ptr<Persistency::IFilePersistency> signInWithApplePersistency;
        std::function<void()> facebookInitializationHandler;
        std::optional<PlatformAccountManagerOptions> options;
        std::string storagePath;
    };
    virtual std::shared_ptr<Account::PlatformAccountManager> CreateAccountManager(AccountManagerArguments arguments);
    // The account manager's services from those arguments, with its login providers' dependencies.
    static Account::PlatformAccountManager::Services AccountManagerServices(AccountManagerArguments arguments);

    virtual std::shared_ptr<Analytics::IAnalytics> CreateAnalytics(
        std::shared_ptr<Analytics::IAnalyticsOptions> options, std::shared_ptr<IPlatformIdentification> identification,
        std::shared_ptr<TrackingTransparency::ITrackingTransparency> trackingTransparency,
        std::shared_ptr<Telemetry::IPlatformTelemetry> telemetry);
    virtual std::shared_ptr<Singular::ISingular> CreateSingular(std::shared_ptr<IPlatformIdentification> identification,
                                                                PlatformEnvironment environment);
    virtual std::shared_ptr<Leaderboards::ILeaderboardsService> CreateLeaderboards(
        std::shared_ptr<Account::IPlatformAccountManagerInternal> accountManager,
        std::shared_ptr<IPlatformNetworking> networking, std::shared_ptr<Persistency::IFilePersistency> cache,
        std::shared_ptr<Telemetry::IPlatformTelemetry> telemetry);
    virtual std::shared_ptr<Notifications::NotificationCenter> CreateNotificationCenter();
    virtual std::shared_ptr<Adjust::IAdjust> CreateAdjust(
        const Adjust::AdjustOptions& options, std::shared_ptr<IPlatformIdentification> identification,
        std::shared_ptr<TrackingTransparency::ITrackingTransparency> trackingTransparency,
        std::shared_ptr<Logging::IPlatformLogger> logger, std::shared_ptr<Threading::IPlatformThreading> threading);
    virtual std::shared_ptr<DeepLink::IDeepLinkService> CreateDeepLinkService(
        std::shared_ptr<Logging::IPlatformLogger> logger, std::shared_ptr<IPlatformNetworking> networking,
        std::shared_ptr<IPlatformIdentification> identification);
    virtual std::shared_ptr<Friends::IFriendsService> CreateFriends(
        std::shared_ptr<Analytics::IAnalytics> analytics, std::shared_ptr<IPlatformNetworking> networking,
        std::shared_ptr<Account::IPlatformAccountManagerInternal> accountManager,
        std::shared_ptr<DeepLink::IDeepLinkService> deepLinks,
        std::function<void(const Result<FriendshipStarted>&)> onInviteClaimed);
    virtual std::shared_ptr<UserReport::IUserReport> CreateUserReport(std::shared_ptr<Logging::IPlatformLogger> logger,
                                                                      std::shared_ptr<IPlatformNetworking> networking,
                                                                      std::shared_ptr<IPlatformIdentification> identification,
                                                                      std::shared_ptr<IPlatformDeviceInfo> deviceInfo);
    virtual std::shared_ptr<Configuration::ConfigurationManager> CreateConfigurationManager();
    virtual std::shared_ptr<RemoteConfig::IRemoteConfig> CreateRemoteConfig(
        std::shared_ptr<RemoteConfig::RemoteConfigOptions> options, std::shared_ptr<Analytics::IAnalytics> analytics,
        std::shared_ptr<IPlatformDeviceInfo> deviceInfo, std::shared_ptr<IPlatformIdentification> identification);
    virtual std::shared_ptr<ABTest::IABTest> CreateABTest(const ABTest::ABTestOptions& options,
                                                          std::shared_ptr<RemoteConfig::IRemoteConfig> remoteConfig);
    virtual std::shared_ptr<Metagame::IMetagameConnection> CreateMetagameConnection(
        std::shared_ptr<Account::PlatformAccountManager> accountManager, std::shared_ptr<IPlatformDeviceInfo> deviceInfo,
        std::shared_ptr<IPlatformIdentification> identification, std::shared_ptr<Logging::IPlatformLogger> logger,
        std::shared_ptr<Threading::IPlatformThreading> threading, std::shared_ptr<Telemetry::IPlatformTelemetry> telemetry,
        const Metagame::MetagameConnectionOptions& options);
    virtual std::shared_ptr<Wallet::Client::Internal::Wallet> CreateWallet(
        std::shared_ptr<Threading::IPlatformThreading> threading, std::shared_ptr<Logging::IPlatformLogger> logger);
    virtual std::shared_ptr<Store::Store> CreateStore(std::shared_ptr<Threading::IPlatformThreading> threading,
                                                      std::shared_ptr<Logging::IPlatformLogger> logger);
    virtual std::shared_ptr<Purchases::Purchases> CreatePurchases(std::shared_ptr<IPlatformIdentification> identification,
                                                                  std::shared_ptr<Logging::IPlatformLogger> logger,
                                                                  std::shared_ptr<Analytics::IAnalytics> analytics);
    virtual std::shared_ptr<Audience::IAudiences> CreateAudiences(std::int32_t gameId, const std::string& playerId,
                                                                  const std::string& url, const std::string& apiToken,
                                                                  std::shared_ptr<IPlatformNetworking> networking);
    virtual std::shared_ptr<Clans::ClansCenter> CreateClansCenter(std::shared_ptr<Threading::IPlatformThreading> threading,
                                                                  std::shared_ptr<IPlatformIdentification> identification,
                                                                  std::shared_ptr<Logging::IPlatformLogger> logger);
};

}  // namespace Orvane::Platform
