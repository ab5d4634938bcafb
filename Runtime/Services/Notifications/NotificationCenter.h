#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Core/DeviceInfo/PlatformDeviceInfo.h"
#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/Utilities/Result.h"
#include "Runtime/Services/Analytics/IAnalytics.h"
#include "Runtime/Services/Notifications/INotificationCenterNativeBridge.h"
#include "Runtime/Services/Notifications/NotificationAnalytics.h"
#include "Runtime/Services/Notifications/NotificationCache.h"
#include "Runtime/Services/Notifications/NotificationCenterOptions.h"
#include "engine/events/Subscription.h"

namespace Orvane::Platform::Notifications {

class INotificationCenter {
public:
    virtual ~INotificationCenter() = default;

    // The notification whose tap opened the application.
    virtual bool TryGetLastInteractedNotification(NotificationData& data) = 0;
    // The bridge's own event: every notification the system reports, whatever its source.
    virtual engine::Event<const NotificationData&>& NotificationReceived() = 0;
    // Raised after each answer to a permission request.
    virtual engine::Event<Notifications::AuthorizationStatus>& AuthorizationChanged() = 0;
    virtual Notifications::AuthorizationStatus AuthorizationStatus() const = 0;
    virtual void RequestAuthorization() = 0;
    // Success carries the new id. A notification without a channel goes to the first channel of
    // the options, and the call changes it to say so.
    virtual Result<std::string> ScheduleLocalNotification(const std::shared_ptr<INotification>& notification) = 0;
    // All or nothing: a failure cancels what this call scheduled and stops there. Success carries
    // the ids in input order.
    virtual Result<std::vector<std::string>> ScheduleLocalNotifications(
        const std::vector<std::shared_ptr<INotification>>& notifications) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual Result<> CancelScheduledNotification(const std::string& id) = 0;
    // Cancels every id it can; the error lists the failures, each line the full text of one.
    virtual Result<> CancelScheduledNotifications(const std::vector<std::string>& ids) = 0;
    virtual void ClearNotificationsFromStatusBar() = 0;
    virtual void OpenSettings() = 0;
    virtual void Dispose() = 0;
};

class INotificationCenterInternal {
public:
    virtual ~INotificationCenterInternal() = default;
    virtual void Initialize(std::shared_ptr<const INotificationCenterOptions> options,
                            std::shared_ptr<Analytics::IAnalytics> analytics,
                            std::shared_ptr<IPlatformDeviceInfo> deviceInfo,
                            std::shared_ptr<Logging::IPlatformLogger> logger,
                            std::shared_ptr<IPlatformIdentification> identification) = 0;
};

// The SDK's local-notification service: permission, channels, scheduling and cancelling, and the
// analytics events of each step. Main thread only.
class NotificationCenter : public INotificationCenter, public INotificationCenterInternal {
public:
    NotificationCenter() = default;
    ~NotificationCenter() override;
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    bool TryGetLastInteractedNotification(NotificationData& data) override;
    engine::Event<const NotificationData&>& NotificationReceived() override;
    engine::Event<Notifications::AuthorizationStatus>& AuthorizationChanged() override { return authorizationChanged; }
    Notifications::AuthorizationStatus AuthorizationStatus() const override;
    void RequestAuthorization() override;
    Result<std::string> ScheduleLocalNotification(const std::shared_ptr<INotification>& notification) override;
    Result<std::vector<std::string>> ScheduleLocalNotifications(
        const std::vector<std::shared_ptr<INotification>>& notifications) override;
    void CancelAllScheduledNotifications() override;
    Result<> CancelScheduledNotification(const std::string& id) override;
    Result<> CancelScheduledNotifications(const std::vector<std::string>& ids) override;
    void ClearNotificationsFromStatusBar() override;
    void OpenSettings() override;
    void Dispose() override;

    // Opens the cache, creates the Android bridge (which registers the channels), reports what
    // happened to the notifications of earlier runs and drops the passed ones.
    void Initialize(std::shared_ptr<const INotificationCenterOptions> options,
                    std::shared_ptr<Analytics::IAnalytics> analytics, std::shared_ptr<IPlatformDeviceInfo> deviceInfo,
                    std::shared_ptr<Logging::IPlatformLogger> logger,
                    std::shared_ptr<IPlatformIdentification> identification) override;

    // The center once initialized; null before and after it is gone.
    static INotificationCenter* Instance() { return instance; }

    // For tests.
    const INotificationCache* Cache() const { return cache.get(); }

private:
    bool AnalyticsOn() const { return options && options->SendNotificationAnalytics(); }
    void OnNotificationReceived(const NotificationData& data);
    void OnAuthorizationChanged(Notifications::AuthorizationStatus status, bool dontAskAgain);

    std::shared_ptr<const INotificationCenterOptions> options;
    std::shared_ptr<IPlatformDeviceInfo> deviceInfo;
    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::shared_ptr<IPlatformIdentification> identification;
    std::unique_ptr<INotificationCache> cache;
    std::shared_ptr<NotificationAnalytics> notificationAnalytics;
    std::unique_ptr<INotificationCenterNativeBridge> nativeBridge;
    engine::Event<Notifications::AuthorizationStatus> authorizationChanged;
    engine::Event<const NotificationData&> noBridgeEvent;  // before Initialize
    engine::Subscription permissionAnswers;
    engine::Subscription receivedNotifications;

    static inline INotificationCenter* instance = nullptr;
};

}  // namespace Orvane::Platform::Notifications
