#pragma once

#include "Runtime/Services/Notifications/Notification.h"
#include "Runtime/Services/Notifications/NotificationCenterOptions.h"
#include "Runtime/Services/Notifications/NotificationData.h"
#include "platform/services/AndroidNotifications.h"

namespace Orvane::Platform::Notifications::Android {

// Conversions between the platform's notification records and the Android package's.
struct ExtensionMethods {
    // The package record; the intent data is {"campaign_id": campaign or null, "source": "Local"}.
    static platform::services::PackageNotification ToAndroidNotification(const INotification& notification);
    // Intent data that is not a JSON object of strings (it comes back from the system, so it is
    // outside input) gives no campaign and source Unknown, as does a "source" that names no source.
    static NotificationData ToNotificationData(const platform::services::PackageIntent& intent);

    static platform::services::PackageChannel ToPackageChannel(const NotificationChannel& channel);
    static NotificationChannel ToNotificationChannel(const platform::services::PackageChannel& channel);
};

}  // namespace Orvane::Platform::Notifications::Android
