#pragma once

#include <memory>

#include "Runtime/Core/Account/IPlatformAccountManagerInternal.h"
#include "Runtime/Core/CloudSave/CloudSaveClient.h"
#include "Runtime/Core/DeviceInfo/PlatformDeviceInfo.h"
#include "Runtime/Core/Environment/PlatformEnvironment.h"
#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Core/Player/PlayerProfileManager.h"
#include "Runtime/Core/Telemetry/IPlatformTelemetry.h"
#include "Runtime/Core/TrackingTransparency/TrackingTransparencyService.h"
#include "Runtime/KMR/Modules/IAnalytics.h"
#include "Runtime/Services/Adjust/IAdjust.h"
#include "Runtime/Services/Analytics/IAnalytics.h"
#include "Runtime/Services/Audience/Audiences.h"
#include "Runtime/Services/Clans/ClansCenter.h"
#include "Runtime/Services/Configuration/IConfiguration.h"
#include "Runtime/Services/DeepLink/IDeepLinkService.h"
#include "Runtime/Services/Friends/FriendsService.h"
#include "Runtime/Services/Leaderboards/LeaderboardsService.h"
#include "Runtime/Services/Metagame/IMetagameConnection.h"
#include "Runtime/Services/Notifications/NotificationCenter.h"
#include "Runtime/Services/PlayerConsent/IPlayerConsent.h"
#include "Runtime/Services/Purchases/IPurchases.h"
#include "Runtime/Services/Singular/ISingular.h"
#include "Runtime/Services/Store/IStore.h"
#include "Runtime/Services/UserReport/UserReport.h"
#include "Runtime/Services/Wallet/Wallet.h"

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
