/*
 * Declares the reporter that the notification center calls at each step it wants recorded. Callers
 * decide whether analytics is wanted before they call; the class itself checks only that it was
 * given a service. The key of the "don't ask again" preference lives here because the center
 * writes it and PermissionStatus reads it.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Services/Analytics/IAnalytics.h"
#include "Runtime/Services/Notifications/NotificationCenterOptions.h"
#include "Runtime/Services/Notifications/NotificationData.h"

namespace Orvane::Platform::Notifications {

// Sends each step of the notification service as the analytics event "notifications:" + step.
// Events are fire and forget; it keeps no state of its own.
class NotificationAnalytics {
public:
    // Changing this text orphans the value already stored on devices, which then reads as not set.
    static constexpr const char* DontAskAgainKey = "Orvane.Platform.Notifications.DontAskAgain";

    // Shares ownership of the service; null is accepted and turns every event into a no-op.
    explicit NotificationAnalytics(std::shared_ptr<Analytics::IAnalytics> analytics) : analytics(std::move(analytics)) {}

    void ChannelStatus(const std::vector<NotificationChannel>& channels);
    void PermissionStatus(AuthorizationStatus status);
    void NotificationScheduled(const std::string& id, const std::optional<std::string>& channelId,
                               const std::optional<std::string>& campaignId, DateTime fireDate);
    void NotificationDelivered(const std::string& id, const std::optional<std::string>& channelId,
                               const std::optional<std::string>& campaignId, DateTime fireDate, bool background);
    void NotificationOpened(const std::string& id, const std::optional<std::string>& channelId,
                            const std::optional<std::string>& campaignId, DateTime fireDate, bool background);
    void NotificationCanceled(const std::string& id);

    void SendEvent(const std::string& eventId, const Analytics::AnalyticsParameters& attributes);

private:
    std::shared_ptr<Analytics::IAnalytics> analytics;
};

}  // namespace Orvane::Platform::Notifications
