#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Runtime/Services/Notifications/Notification.h"

namespace Orvane::Platform::Notifications {

enum class AuthorizationStatus : std::int32_t { NotDetermined = 0, Denied = 1, Authorized = 2 };

enum class NotificationStatus : std::int32_t { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };

enum class NotificationSource : std::int32_t { Unknown = 0, Local = 1, Remote = 2 };

// A notification the device showed or that opened the application.
struct NotificationData {
    std::string Id;  // decimal text of the system's integer id
    std::string ChannelId;
    std::string Title;
    std::string Description;
    std::optional<std::string> CampaignId;
    NotificationSource Source = NotificationSource::Unknown;
    DateTime FireDate{};
    friend bool operator==(const NotificationData&, const NotificationData&) = default;
};

}  // namespace Orvane::Platform::Notifications
