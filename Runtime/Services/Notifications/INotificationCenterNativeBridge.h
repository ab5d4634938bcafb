#pragma once

#include <string>

#include "Runtime/Core/Utilities/Result.h"
#include "Runtime/Services/Notifications/Notification.h"
#include "Runtime/Services/Notifications/NotificationData.h"
#include "engine/events/Event.h"

namespace Orvane::Platform::Notifications {

// The operating-system side of the notification center. All calls on the main thread.
class INotificationCenterNativeBridge {
public:
    virtual ~INotificationCenterNativeBridge() = default;

    // The status and whether the player asked not to be asked again.
    virtual engine::Event<Notifications::AuthorizationStatus, bool>& AuthorizationChanged() = 0;
    virtual engine::Event<const NotificationData&>& NotificationReceived() = 0;
    virtual Notifications::AuthorizationStatus AuthorizationStatus() const = 0;
    virtual void RequestAuthorization() = 0;
    // The new id; a failure of the system throws.
    virtual std::string ScheduleLocalNotification(const INotification& notification) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual Result<> CancelScheduledNotification(const std::string& id) = 0;
    // Throws std::invalid_argument when the id is not a system id.
    virtual NotificationStatus CheckNotificationStatus(const std::string& id) = 0;
    virtual void ClearNotificationsFromStatusBar() = 0;
    virtual bool TryToGetLastInteractedNotification(NotificationData& data) = 0;
    virtual void OpenNotificationSettings() = 0;
    virtual void Dispose() = 0;
};

}  // namespace Orvane::Platform::Notifications
