#pragma once

#include <memory>
#include <string>

#include "Runtime/Services/Adjust/IAdjust.h"
#include "Runtime/Services/Analytics/IAnalytics.h"
#include "Runtime/Services/Notifications/NotificationCenter.h"
#include "Runtime/Services/Purchases/IPurchases.h"
#include "Runtime/Services/Purchases/PurchasesOptions.h"
#include "Runtime/Services/Singular/ISingular.h"

// The platform set-up object: builds the platform SDK and holds the game's connection handlers.
// Created once per process by the gateway holder.
class GameInitializer {
public:
    GameInitializer();

    // Builds the platform SDK again.
    void SetupOrvanePlatform();
    // Sends the start event.
    void StartGame();
    // Disconnects the game-server connection (not forceful) and releases it.
    void StopGame();

    // Hands the event unchanged to the platform analytics service; without one nothing is sent.
    static void SendZarvoEvent(const std::string& eventId,
                               const Orvane::Platform::Analytics::AnalyticsParameters& attributes, bool oneTime);
    // The analytics service of the current platform SDK build; null before the first build.
    static inline std::shared_ptr<Orvane::Platform::Analytics::IAnalytics> Analytics;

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
};
