/*
 * Holds the settings the notification center reads at start: the Android channels and whether
 * analytics events are sent. Readers go through the interface, while the concrete class takes its
 * values in a constructor and offers no setters. Channel order matters, because a notification
 * without a channel goes to the first one.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orvane::Platform::Notifications {

// The numbers equal Android's channel importance levels; level 1, its minimum importance, has no
// name here.
enum class NotificationImportance : std::int32_t { None = 0, Low = 2, Default = 3, High = 4 };

enum class LockScreenVisibility : std::int32_t { Secret = -1, Private = 0, Public = 1 };

// One Android notification channel the notification center creates at start.
struct NotificationChannel {
    // A channel made this way has importance `None`, so Enabled() is false until the importance is
    // set; the other constructor falls back to `Default`.
    NotificationChannel() = default;
    NotificationChannel(std::string id, std::string name, std::string description,
                        NotificationImportance importance = NotificationImportance::Default)
        : Id(std::move(id)), Name(std::move(name)), Description(std::move(description)), NotificationImportance(importance) {}

    // A channel of importance `None` delivers nothing.
    bool Enabled() const { return NotificationImportance != Notifications::NotificationImportance::None; }

    std::string Id;
    std::string Name;
    std::string Description;
    Notifications::NotificationImportance NotificationImportance = Notifications::NotificationImportance::None;
    bool CanBypassDnd = false;
    bool CanShowBadge = true;
    bool EnableLights = false;
    bool EnableVibration = true;
    // No value and an empty pattern are different states, so test for presence before reading it.
    std::optional<std::vector<std::int64_t>> VibrationPattern;
    Notifications::LockScreenVisibility LockScreenVisibility = Notifications::LockScreenVisibility::Public;
};

class INotificationCenterOptions {
public:
    virtual ~INotificationCenterOptions() = default;
    virtual const std::vector<NotificationChannel>& ChannelData() const = 0;
    virtual bool SendNotificationAnalytics() const = 0;
};

// Switches local notifications on with the game's channels. A default-made value has no channels
// and sends no analytics.
class NotificationCenterOptions : public INotificationCenterOptions {
public:
    NotificationCenterOptions() = default;
    // Giving only channels turns analytics on, unlike the default constructor, which leaves it
    // off.
    explicit NotificationCenterOptions(std::vector<NotificationChannel> channelData)
        : channelData(std::move(channelData)), sendNotificationAnalytics(true) {}
    NotificationCenterOptions(bool sendNotificationAnalytics, std::vector<NotificationChannel> channelData)
        : channelData(std::move(channelData)), sendNotificationAnalytics(sendNotificationAnalytics) {}
    // SDK-internal; the push id is no longer used.
    NotificationCenterOptions(const std::string& /*pushId*/, std::vector<NotificationChannel> channelData)
        : NotificationCenterOptions(std::move(channelData)) {}

    // Returns a reference to the member, so it is valid only while this object lives.
    const std::vector<NotificationChannel>& ChannelData() const override { return channelData; }
    bool SendNotificationAnalytics() const override { return sendNotificationAnalytics; }

private:
    std::vector<NotificationChannel> channelData;
    bool sendNotificationAnalytics = false;
};

}  // namespace Orvane::Platform::Notifications
