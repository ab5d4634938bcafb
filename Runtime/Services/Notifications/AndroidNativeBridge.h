#pragma once

#include <memory>
#include <string>

#include "Runtime/Core/DeviceInfo/PlatformDeviceInfo.h"
#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Services/Notifications/INotificationCenterNativeBridge.h"
#include "Runtime/Services/Notifications/NotificationAnalytics.h"
#include "Runtime/Services/Notifications/NotificationCenterOptions.h"
#include "engine/events/Subscription.h"

namespace Orvane::Platform::Notifications {

// The Android side of the notification center, over the local-notification package and the
// engine's runtime-permission interface ("android.permission.POST_NOTIFICATIONS").
class AndroidNativeBridge : public INotificationCenterNativeBridge {
public:
    // Initializes the package, removes channels left by earlier versions, registers the options'
    // channels and reports their status.
    AndroidNativeBridge(const INotificationCenterOptions& options, std::shared_ptr<IPlatformDeviceInfo> deviceInfo,
                        std::shared_ptr<NotificationAnalytics> analytics,
                        std::shared_ptr<Logging::IPlatformLogger> logger);
    ~AndroidNativeBridge() override;

    engine::Event<Notifications::AuthorizationStatus, bool>& AuthorizationChanged() override { return authorizationChanged; }
    engine::Event<const NotificationData&>& NotificationReceived() override { return notificationReceived; }
    // Authorized below API level 33, where the permission does not exist; else whether it is granted.
    Notifications::AuthorizationStatus AuthorizationStatus() const override;
    void RequestAuthorization() override;
    std::string ScheduleLocalNotification(const INotification& notification) override;
    void CancelAllScheduledNotifications() override;
    Result<> CancelScheduledNotification(const std::string& id) override;
    NotificationStatus CheckNotificationStatus(const std::string& id) override;
    void ClearNotificationsFromStatusBar() override;
    bool TryToGetLastInteractedNotification(NotificationData& data) override;
    void OpenNotificationSettings() override;
    void Dispose() override;

    static constexpr std::int32_t PermissionApiLevel = 33;

private:
    void RemoveStaleChannels(const INotificationCenterOptions& options);

    std::shared_ptr<IPlatformDeviceInfo> deviceInfo;
    std::shared_ptr<NotificationAnalytics> analytics;
    std::shared_ptr<Logging::IPlatformLogger> logger;
    engine::Event<Notifications::AuthorizationStatus, bool> authorizationChanged;
    engine::Event<const NotificationData&> notificationReceived;
    engine::Subscription packageReceived;
    // Permission answers may arrive after the bridge is gone; they check this first.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);  // only its lifetime counts
};

}  // namespace Orvane::Platform::Notifications
