#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Runtime/AccountFilePersistency.h"
#include "Core/Runtime/PlayerLoginData.h"
#include "Runtime/Core/Account/AccountResults.h"
#include "Runtime/Core/IOrvanePlatform.h"
#include "Runtime/Services/Metagame/IMetagameConnection.h"
#include "engine/events/Subscription.h"

#include "Runtime/Services/Adjust/IAdjust.h"
#include "Runtime/Services/Analytics/IAnalytics.h"
#include "Runtime/Services/Notifications/NotificationCenter.h"
#include "Runtime/Services/Purchases/IPurchases.h"
#include "Runtime/Services/Purchases/PurchasesOptions.h"
#include "Runtime/Services/Singular/ISingular.h"

// The platform set-up object: builds the platform SDK and holds the game's connection handlers.
// Created once per process by the gateway holder.
namespace Orvane::Platform {
class OrvanePlatformBuilder;
}

class GameInitializer {
public:
    // The last step of a platform build: by default `builder.Build()`. Tests hand in their own
    // to point the SDK at local servers or to return a stand-in facade.
    using PlatformBuild =
        std::function<std::shared_ptr<Orvane::Platform::IOrvanePlatform>(Orvane::Platform::OrvanePlatformBuilder&)>;

    // What every platform build shares: the legacy login file and its persistency.
    struct SharedContext {
        std::string AccountDataFilePath;
        std::shared_ptr<const Orvane::Persistency::ISerializer> Serializer;
        std::shared_ptr<::AccountFilePersistency> AccountFilePersistency;
    };

    // The game's fixed settings of the build (config/deploy.json).
    static constexpr const char* AnalyticsAppIdSetting = "analytics.app_id";

    GameInitializer();
    explicit GameInitializer(PlatformBuild build);
    virtual ~GameInitializer();
    GameInitializer(const GameInitializer&) = delete;
    GameInitializer& operator=(const GameInitializer&) = delete;

    // Builds (or rebuilds) the platform SDK with the game's options, stores it in the
    // application object, sets account retrieval up again and attaches the connection handlers.
    // A build that throws is logged; the game then has no platform until the next build.
    void SetupOrvanePlatform();

    void SubscribeToConnectionEvents();
    void UnsubscribeToConnectionEvents();

    // The connection handlers, run on the main thread.
    virtual void OnConnected();
    virtual void OnReconnected();
    virtual void OnConnectionFailed(const Orvane::Platform::Metagame::MetagameConnectionErrorPtr& error);
    virtual void OnDisconnected(const Orvane::Platform::Metagame::MetagameConnectionErrorPtr& error);
    virtual void OnKicked();

    void AuthenticationResultHandler(const Orvane::Platform::Account::IPlatformAuthenticationResult& result);
    void LoginSuccess(const std::shared_ptr<Orvane::Platform::IPlatformPlayer>& player);
    void LoginFailure(const std::shared_ptr<Orvane::Platform::IPlatformPlayer>& player,
                      const std::shared_ptr<Orvane::Platform::Account::IPlatformAccountError>& error);

    // The account id of "account.json" when the file holds a UUID there, as a record with only
    // its Id; the id becomes the session's account id. Nothing else of the file is read, and a
    // plain token stored there is rewritten protected. A file without a usable id is logged (the
    // kind of fault only, never its content) and counts as absent.
    std::optional<PlayerLoginData> GetLegacyPlayer();
    // Deletes "account.json" when it exists.
    void ClearLegacyPlayer();

    // The persistent data folder + "account.json".
    std::string accountFile;
    static inline SharedContext _sharedContext;
    // Sends the start event.
    void StartGame();
    // Disconnects the game-server connection (not forceful) and releases it.
    void StopGame();

    // Hands the event unchanged to the platform analytics service; without one nothing is sent.
    static void SendZarvoEvent(const std::string& eventId,
                               const Orvane::Platform::Analytics::AnalyticsParameters& attributes, bool oneTime);
    // The analytics service of the current platform SDK build; null before the first build.
    static inline std::shared_ptr<Orvane::Platform::Analytics::IAnalytics> Analytics;

    // Back to the state at process start.
    static void ResetForTests();

    // An event with that token through the attribution service; without one nothing is sent.
    static void SendAdjustEvent(const std::string& token);
    // The event name through the second attribution service; without one nothing is sent.
    static void SendSingularEvent(const std::string& name);
    // The two attribution services of the current platform SDK build; null before the first build.
    static inline std::shared_ptr<Orvane::Platform::Adjust::IAdjust> Adjust;
    static inline std::shared_ptr<Orvane::Platform::Singular::ISingular> Singular;

    // The token's event with 0.7 x `price` in "USD" as its revenue: the store keeps the rest.
    static void SendAdjustRevenueEvent(const std::string& token, double price);
    // The custom revenue events "gross_revenue" (the price) and "net_revenue" (0.7 x the price),
    // both in "USD", through the second attribution service.
    static void SendSingularRevenueEvent(double price);

    // Builds one notice due at the device's local time now plus `inSeconds` and schedules it
    // with the notification service; the scheduling result is not checked.
    static void ScheduleLocalNotif(const std::string& title, const std::string& body, const std::string& campaign,
                                   double inSeconds);
    // Cancels every scheduled notice.
    static void ClearLocalNotifs();
    // Asks for permission to post notices unless it is already granted.
    static void RequestNotificationPermission();
    // The notification service of the current platform SDK build; null before the first build.
    static inline std::shared_ptr<Orvane::Platform::Notifications::INotificationCenter> Notifications;

    // The purchases options of the platform build: the game's products, a start callback that
    // marks the purchase layer ready (or logs why the store did not start) and an 8 s start time-out.
    static Orvane::Platform::Purchases::PurchasesOptions InitializePurchaseOptions();
    // The purchases service of the current platform SDK build; null before the first build.
    static inline std::shared_ptr<Orvane::Platform::Purchases::IPurchases> Purchases;

    // Net share of a store price that reaches the game.
    static constexpr double NetRevenueShare = 0.7;

private:
    // The services the senders use, from the current build (all null without one).
    static void AdoptServices(const std::shared_ptr<Orvane::Platform::IOrvanePlatform>& platform);
    static std::shared_ptr<Orvane::Platform::Logging::IPlatformLogger> PlatformLogger();

    // During a running regular mission, the resume save.
    static void StoreResumeSaveDuringMission();
    // As after a drop: the reconnecting modal flagged, the gateway not ready, connecting again
    // (unless the game closed the connection itself).
    static void Reconnect();

    PlatformBuild build;
    std::vector<engine::Subscription> connectionSubscriptions;
    // Cleared at destruction: a login answer that arrives later is dropped.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
