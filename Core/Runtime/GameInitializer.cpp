#include "Core/Runtime/GameInitializer.h"

#include <chrono>

#include "Runtime/Services/Metagame/MetagameConnection.h"
#include "Runtime/Services/Notifications/Notification.h"
#include "Runtime/Services/Notifications/NotificationDates.h"
#include "engine/log/Log.h"
#include "game/meta/IAPManager.h"
#include "game/mission/App.h"

GameInitializer::GameInitializer() { SetupOrvanePlatform(); }

void GameInitializer::SetupOrvanePlatform() {}

void GameInitializer::StartGame() {}

void GameInitializer::StopGame() {
    auto connection = App::GameServerConnection();
    if (!connection) return;
    connection->Disconnect(false);
    if (auto concrete = std::dynamic_pointer_cast<Orvane::Platform::Metagame::MetagameConnection>(connection))
        concrete->Dispose();
}

void GameInitializer::SendZarvoEvent(const std::string& eventId,
                                     const Orvane::Platform::Analytics::AnalyticsParameters& attributes, bool oneTime) {
    if (Analytics) Analytics->SendEvent(eventId, attributes, oneTime);
}

void GameInitializer::SendAdjustEvent(const std::string& token) {
    if (Adjust) Adjust->LogEvent(token);
}

void GameInitializer::SendSingularEvent(const std::string& name) {
    if (Singular) Singular->SendEvent(name);
}

void GameInitializer::SendAdjustRevenueEvent(const std::string& token, double price) {
    if (!Adjust) return;
    platform::adjust::AdjustEvent adjustEvent(token);
    adjustEvent.SetRevenue(NetRevenueShare * price, "USD");
    Adjust->LogEvent(adjustEvent);
}

void GameInitializer::SendSingularRevenueEvent(double price) {
    if (!Singular) return;
    Singular->SendCustomRevenueEvent("gross_revenue", "USD", price);
    Singular->SendCustomRevenueEvent("net_revenue", "USD", NetRevenueShare * price);
}

void GameInitializer::ScheduleLocalNotif(const std::string& title, const std::string& body,
                                         const std::string& campaign, double inSeconds) {
    using namespace Orvane::Platform::Notifications;
    const auto fireTime =
        LocalNow() + std::chrono::duration_cast<DateTime::duration>(std::chrono::duration<double>(inSeconds));
    auto built = NotificationBuilder::Create(title, body).WithDateTimeTrigger(fireTime).WithCampaign(campaign).Build();
    if (!built.IsSuccessful()) {
        const auto& error = built.Exception();
        // No stack trace is kept for a build failure: the second line stays empty.
        engine::Log::Error("Failed to schedule Notifications :: {0}\n{1}", error ? error->Message() : std::string(),
                           std::string());
        return;
    }
    if (Notifications) (void)Notifications->ScheduleLocalNotification(built.Value());
    engine::Log::Info("Scheduled Notification :: {0}", title);
}

void GameInitializer::ClearLocalNotifs() {
    if (Notifications) Notifications->CancelAllScheduledNotifications();
}

void GameInitializer::RequestNotificationPermission() {
    if (Notifications &&
        Notifications->AuthorizationStatus() != Orvane::Platform::Notifications::AuthorizationStatus::Authorized)
        Notifications->RequestAuthorization();
}

Orvane::Platform::Purchases::PurchasesOptions GameInitializer::InitializePurchaseOptions() {
    using namespace Orvane::Platform::Purchases;
    return PurchasesOptions(
        IAPManager::GetProductConfigurations(),
        [](const std::optional<PurchaseError>& error) {
            if (!error) {
                IAPManager::SetInitialized(true);
                return;
            }
            engine::Log::Error("IAP store initialization failed: {0} {1}", ToString(error->Error()), error->Reason());
        },
        8);
}
