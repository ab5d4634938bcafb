#pragma once

#include <memory>

#include "Runtime/Core/ApplicationEvents/IPlatformApplicationEvents.h"
#include "Runtime/Core/Environment/OrvanePlatformOptions.h"
#include "Runtime/Core/IOrvanePlatform.h"
#include "Runtime/Core/Threading/IPlatformThreading.h"
#include "Runtime/Services/ABTest/ABTest.h"
#include "Runtime/Services/RemoteConfig/RemoteConfig.h"

namespace Orvane::Platform {

// The holder of the services that are not on the main interface. The setters are SDK-internal.
class OrvanePlatformExperimental : public IPlatformExperimental {
public:
    std::shared_ptr<CloudSave::IPlatformCloudSave> CloudSave() const override { return cloudSave; }
    std::shared_ptr<IPlayerProfileManager> PlayerProfileManager() const override { return playerProfileManager; }
    std::shared_ptr<Singular::ISingular> Singular() const override { return singular; }

    void SetCloudSave(std::shared_ptr<CloudSave::IPlatformCloudSave> value) { cloudSave = std::move(value); }
    void SetPlayerProfileManager(std::shared_ptr<IPlayerProfileManager> value) { playerProfileManager = std::move(value); }
    void SetSingular(std::shared_ptr<Singular::ISingular> value) { singular = std::move(value); }

private:
    std::shared_ptr<CloudSave::IPlatformCloudSave> cloudSave;
    std::shared_ptr<IPlayerProfileManager> playerProfileManager;
    std::shared_ptr<Singular::ISingular> singular;
};

// The facade the builder returns and fills, and the process-wide shared instance while it lives.
// Created, filled and disposed on the main thread; the setters are SDK-internal.
class OrvanePlatform : public IOrvanePlatform, public std::enable_shared_from_this<OrvanePlatform> {
public:
    // Records the environment; `Create` makes the facade the shared instance.
    static std::shared_ptr<OrvanePlatform> Create(const IOrvanePlatformOptions& options);

    // The most recently created facade until it is disposed; null otherwise.
    static std::shared_ptr<OrvanePlatform> SharedInstance();
    // SDK-internal: clears the shared instance when it still holds that facade.
    static void ClearSharedInstance(const std::shared_ptr<OrvanePlatform>& facade);
    // Runs when the application loads, before any game code: forgets a facade left over from
    // an earlier run of the code in this process, so a new build is not refused. Nothing else
    // of that facade is touched.
    static void ResetOnApplicationLoad();
    static void ResetForTests();

    PlatformEnvironment Environment() const override { return environment; }
    std::shared_ptr<Account::IPlatformAccountManager> Account() const override { return account; }
    std::shared_ptr<IPlatformDeviceInfo> DeviceInfo() const override { return deviceInfo; }
    std::shared_ptr<IPlatformIdentification> Identification() const override { return identification; }
    std::shared_ptr<Logging::IPlatformLogger> Logger() const override { return logger; }
    std::shared_ptr<IPlatformNetworking> NetworkClient() const override { return networkClient; }
    std::shared_ptr<Telemetry::IPlatformTelemetry> Telemetry() const override { return telemetry; }
    std::shared_ptr<PlayerConsent::IPlayerConsent> PlayerConsent() const override { return playerConsent; }
    std::shared_ptr<TrackingTransparency::ITrackingTransparency> TrackingTransparency() const override {
        return trackingTransparency;
    }
    std::shared_ptr<Adjust::IAdjust> Adjust() const override { return adjust; }
    std::shared_ptr<DeepLink::IDeepLinkService> DeepLink() const override { return deepLink; }
    std::shared_ptr<UserReport::IUserReport> UserReport() const override { return userReport; }
    std::shared_ptr<Analytics::IAnalytics> Analytics() const override { return analytics; }
    std::shared_ptr<KMR::Modules::IAnalytics> LegacyAnalytics() const override { return legacyAnalytics; }
    std::shared_ptr<Leaderboards::ILeaderboardsService> Leaderboards() const override { return leaderboards; }
    std::shared_ptr<Friends::IFriendsService> Friends() const override { return friends; }
    std::shared_ptr<Notifications::INotificationCenter> NotificationCenter() const override { return notificationCenter; }
    std::shared_ptr<Audience::IAudiences> Audiences() const override { return audiences; }
    std::shared_ptr<Purchases::IPurchases> Purchases() const override { return purchases; }
    std::shared_ptr<Wallet::IWallet> Wallet() const override { return wallet; }
    std::shared_ptr<Store::IStore> Store() const override { return store; }
    std::shared_ptr<Clans::IClansCenter> Clans() const override { return clans; }
    std::shared_ptr<Metagame::IMetagameConnection> MetagameConnection() const override { return metagameConnection; }
    std::shared_ptr<Singular::ISingular> Singular() const override { return singular; }
    std::shared_ptr<Configuration::IConfiguration> Configuration() const override { return configuration; }
    std::shared_ptr<IPlatformExperimental> Experimental() const override { return experimental; }
    // SDK-internal.
    std::shared_ptr<ApplicationEvents::IPlatformApplicationEvents> ApplicationEvents() const { return applicationEvents; }
    std::shared_ptr<Threading::IPlatformThreading> Threading() const { return threading; }
    std::shared_ptr<ABTest::IABTest> ABTest() const { return abTest; }
    std::shared_ptr<RemoteConfig::IRemoteConfig> RemoteConfig() const { return remoteConfig; }

    // Disposes analytics, the notification center, the remote config, the game-server
    // connection, the deep links and the application events, in that order, then stops the
    // telemetry and remote-log flush loops and waits for a flush in progress. Every step runs
    // even when an earlier one throws, and the shared instance is cleared when it still holds
    // this facade (never a newer one); afterwards the first failure reaches the caller. Logs
    // nothing. A second call does nothing. The other services stay usable by whoever holds them.
    void Dispose() override;
    bool IsDisposed() const { return disposed; }

    void SetAccount(std::shared_ptr<Account::IPlatformAccountManager> value) { account = std::move(value); }
    void SetDeviceInfo(std::shared_ptr<IPlatformDeviceInfo> value) { deviceInfo = std::move(value); }
    void SetIdentification(std::shared_ptr<IPlatformIdentification> value) { identification = std::move(value); }
    void SetLogger(std::shared_ptr<Logging::IPlatformLogger> value) { logger = std::move(value); }
    void SetNetworkClient(std::shared_ptr<IPlatformNetworking> value) { networkClient = std::move(value); }
    void SetTelemetry(std::shared_ptr<Telemetry::IPlatformTelemetry> value) { telemetry = std::move(value); }
    void SetPlayerConsent(std::shared_ptr<PlayerConsent::IPlayerConsent> value) { playerConsent = std::move(value); }
    void SetTrackingTransparency(std::shared_ptr<TrackingTransparency::ITrackingTransparency> value) {
        trackingTransparency = std::move(value);
    }
    void SetAdjust(std::shared_ptr<Adjust::IAdjust> value) { adjust = std::move(value); }
    void SetConfiguration(std::shared_ptr<Configuration::IConfiguration> value) { configuration = std::move(value); }
    void SetDeepLink(std::shared_ptr<DeepLink::IDeepLinkService> value) { deepLink = std::move(value); }
    void SetUserReport(std::shared_ptr<UserReport::IUserReport> value) { userReport = std::move(value); }
    void SetFriends(std::shared_ptr<Friends::IFriendsService> value) { friends = std::move(value); }
    void SetAudiences(std::shared_ptr<Audience::IAudiences> value) { audiences = std::move(value); }
    void SetABTest(std::shared_ptr<ABTest::IABTest> value) { abTest = std::move(value); }
    void SetRemoteConfig(std::shared_ptr<RemoteConfig::IRemoteConfig> value) { remoteConfig = std::move(value); }
    void SetAnalytics(std::shared_ptr<Analytics::IAnalytics> value) { analytics = std::move(value); }
    void SetLegacyAnalytics(std::shared_ptr<KMR::Modules::IAnalytics> value) { legacyAnalytics = std::move(value); }
    void SetLeaderboards(std::shared_ptr<Leaderboards::ILeaderboardsService> value) { leaderboards = std::move(value); }
    void SetNotificationCenter(std::shared_ptr<Notifications::INotificationCenter> value) {
        notificationCenter = std::move(value);
    }
    void SetPurchases(std::shared_ptr<Purchases::IPurchases> value) { purchases = std::move(value); }
    void SetWallet(std::shared_ptr<Wallet::IWallet> value) { wallet = std::move(value); }
    void SetStore(std::shared_ptr<Store::IStore> value) { store = std::move(value); }
    void SetClans(std::shared_ptr<Clans::IClansCenter> value) { clans = std::move(value); }
    void SetMetagameConnection(std::shared_ptr<Metagame::IMetagameConnection> value) {
        metagameConnection = std::move(value);
    }
    void SetSingular(std::shared_ptr<Singular::ISingular> value) { singular = std::move(value); }
    void SetExperimental(std::shared_ptr<OrvanePlatformExperimental> value) { experimental = std::move(value); }
    void SetApplicationEvents(std::shared_ptr<ApplicationEvents::IPlatformApplicationEvents> value) {
        applicationEvents = std::move(value);
    }
    void SetThreading(std::shared_ptr<Threading::IPlatformThreading> value) { threading = std::move(value); }
    // The experimental part as the builder fills it.
    const std::shared_ptr<OrvanePlatformExperimental>& ExperimentalInternal() const { return experimental; }

private:
    explicit OrvanePlatform(PlatformEnvironment environment) : environment(environment) {}

    const PlatformEnvironment environment;
    bool disposed = false;
    std::shared_ptr<Account::IPlatformAccountManager> account;
    std::shared_ptr<IPlatformDeviceInfo> deviceInfo;
    std::shared_ptr<IPlatformIdentification> identification;
    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::shared_ptr<IPlatformNetworking> networkClient;
    std::shared_ptr<Telemetry::IPlatformTelemetry> telemetry;
    std::shared_ptr<DeepLink::IDeepLinkService> deepLink;
    std::shared_ptr<UserReport::IUserReport> userReport;
    std::shared_ptr<Adjust::IAdjust> adjust;
    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<KMR::Modules::IAnalytics> legacyAnalytics;
    std::shared_ptr<TrackingTransparency::ITrackingTransparency> trackingTransparency;
    std::shared_ptr<Configuration::IConfiguration> configuration;
    std::shared_ptr<Metagame::IMetagameConnection> metagameConnection;
    std::shared_ptr<Friends::IFriendsService> friends;
    std::shared_ptr<Leaderboards::ILeaderboardsService> leaderboards;
    std::shared_ptr<Notifications::INotificationCenter> notificationCenter;
    std::shared_ptr<PlayerConsent::IPlayerConsent> playerConsent;
    std::shared_ptr<Purchases::IPurchases> purchases;
    std::shared_ptr<Wallet::IWallet> wallet;
    std::shared_ptr<Store::IStore> store;
    std::shared_ptr<Clans::IClansCenter> clans;
    std::shared_ptr<Audience::IAudiences> audiences;
    std::shared_ptr<Singular::ISingular> singular;
    std::shared_ptr<OrvanePlatformExperimental> experimental;
    std::shared_ptr<ApplicationEvents::IPlatformApplicationEvents> applicationEvents;
    std::shared_ptr<Threading::IPlatformThreading> threading;
    std::shared_ptr<ABTest::IABTest> abTest;
    std::shared_ptr<RemoteConfig::IRemoteConfig> remoteConfig;
};

}  // namespace Orvane::Platform
