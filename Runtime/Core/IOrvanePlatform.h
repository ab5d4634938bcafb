#pragma once

#include <memory>

#include "Runtime/Core/Environment/PlatformEnvironment.h"

// The services are named here only; a caller includes the header of each service it uses.
namespace KMR::Modules {
class IAnalytics;
}  // namespace KMR::Modules

namespace Orvane::Platform {
class IPlatformDeviceInfo;
class IPlatformIdentification;
class IPlatformNetworking;
class IPlayerProfileManager;
namespace Account {
class IPlatformAccountManager;
}  // namespace Account
namespace Adjust {
class IAdjust;
}  // namespace Adjust
namespace Analytics {
class IAnalytics;
}  // namespace Analytics
namespace Audience {
class IAudiences;
}  // namespace Audience
namespace Clans {
class IClansCenter;
}  // namespace Clans
namespace CloudSave {
class IPlatformCloudSave;
}  // namespace CloudSave
namespace Configuration {
class IConfiguration;
}  // namespace Configuration
namespace DeepLink {
class IDeepLinkService;
}  // namespace DeepLink
namespace Friends {
class IFriendsService;
}  // namespace Friends
namespace Leaderboards {
class ILeaderboardsService;
}  // namespace Leaderboards
namespace Logging {
class IPlatformLogger;
}  // namespace Logging
namespace Metagame {
class IMetagameConnection;
}  // namespace Metagame
namespace Notifications {
class INotificationCenter;
}  // namespace Notifications
namespace PlayerConsent {
class IPlayerConsent;
}  // namespace PlayerConsent
namespace Purchases {
class IPurchases;
}  // namespace Purchases
namespace Singular {
class ISingular;
}  // namespace Singular
namespace Store {
class IStore;
}  // namespace Store
namespace Telemetry {
class IPlatformTelemetry;
}  // namespace Telemetry
namespace TrackingTransparency {
class ITrackingTransparency;
}  // namespace TrackingTransparency
namespace UserReport {
class IUserReport;
}  // namespace UserReport
namespace Wallet {
class IWallet;
}  // namespace Wallet
}  // namespace Orvane::Platform

namespace Orvane::Platform {

// Services that are not on the main interface.
class IPlatformExperimental {
public:
    virtual ~IPlatformExperimental() = default;
    virtual std::shared_ptr<CloudSave::IPlatformCloudSave> CloudSave() const = 0;
    virtual std::shared_ptr<IPlayerProfileManager> PlayerProfileManager() const = 0;
    virtual std::shared_ptr<Singular::ISingular> Singular() const = 0;
};

// The platform SDK as the game sees it: one instance of every service that was started; a
// service that was not started reads as null.
class IOrvanePlatform {
public:
    virtual ~IOrvanePlatform() = default;

    virtual PlatformEnvironment Environment() const = 0;
    virtual std::shared_ptr<Account::IPlatformAccountManager> Account() const = 0;
    virtual std::shared_ptr<IPlatformDeviceInfo> DeviceInfo() const = 0;
    virtual std::shared_ptr<IPlatformIdentification> Identification() const = 0;
    virtual std::shared_ptr<Logging::IPlatformLogger> Logger() const = 0;
    virtual std::shared_ptr<IPlatformNetworking> NetworkClient() const = 0;
    virtual std::shared_ptr<Telemetry::IPlatformTelemetry> Telemetry() const = 0;
    virtual std::shared_ptr<PlayerConsent::IPlayerConsent> PlayerConsent() const = 0;
    virtual std::shared_ptr<TrackingTransparency::ITrackingTransparency> TrackingTransparency() const = 0;
    virtual std::shared_ptr<Adjust::IAdjust> Adjust() const = 0;
    virtual std::shared_ptr<DeepLink::IDeepLinkService> DeepLink() const = 0;
    virtual std::shared_ptr<UserReport::IUserReport> UserReport() const = 0;
    virtual std::shared_ptr<Analytics::IAnalytics> Analytics() const = 0;
    virtual std::shared_ptr<KMR::Modules::IAnalytics> LegacyAnalytics() const = 0;
    virtual std::shared_ptr<Leaderboards::ILeaderboardsService> Leaderboards() const = 0;
    virtual std::shared_ptr<Friends::IFriendsService> Friends() const = 0;
    virtual std::shared_ptr<Notifications::INotificationCenter> NotificationCenter() const = 0;
    virtual std::shared_ptr<Audience::IAudiences> Audiences() const = 0;
    virtual std::shared_ptr<Purchases::IPurchases> Purchases() const = 0;
    [[deprecated("The Wallet service is deprecated and will be removed in a future release.")]]
    virtual std::shared_ptr<Wallet::IWallet> Wallet() const = 0;
    virtual std::shared_ptr<Store::IStore> Store() const = 0;
    virtual std::shared_ptr<Clans::IClansCenter> Clans() const = 0;
    virtual std::shared_ptr<Metagame::IMetagameConnection> MetagameConnection() const = 0;
    virtual std::shared_ptr<Singular::ISingular> Singular() const = 0;
    virtual std::shared_ptr<Configuration::IConfiguration> Configuration() const = 0;
    virtual std::shared_ptr<IPlatformExperimental> Experimental() const = 0;

    virtual void Dispose() = 0;
};

}  // namespace Orvane::Platform
