#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/events/Event.h"

namespace platform::services {

// The published Android local-notification package: notification channels, scheduling,
// cancelling, status queries, the intent that opened the application and the notifications
// received while it runs. Its system side (delivery, taps, channels left by earlier versions) is
// driven by tests through the second half of the class.

enum class ChannelImportance : int32_t { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };
enum class LockScreenVisibility : int32_t { Secret = -1, Private = 0, Public = 1 };

// A channel with every field the system keeps.
struct PackageChannel {
    std::string id;
    std::string name;
    std::string description;
    ChannelImportance importance = ChannelImportance::Default;
    bool canBypassDnd = false;
    bool canShowBadge = true;
    bool enableLights = false;
    bool enableVibration = true;
    std::optional<std::vector<int64_t>> vibrationPattern;
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Public;
    bool operator==(const PackageChannel&) const = default;
};

struct NotificationColor {
    float r = 0, g = 0, b = 0, a = 0;
    bool operator==(const NotificationColor&) const = default;
};

enum class NotificationStyle : int32_t { None = 0, BigText = 2 };

// The package's notification record; each field starts at the package's default.
struct PackageNotification {
    std::string title;
    std::string text;
    int64_t fireTime = 0;  // Unix seconds
    int32_t number = -1;   // badge number; -1 leaves it to the system
    bool shouldAutoCancel = false;
    std::optional<NotificationColor> color;
    std::string smallIcon;
    std::string largeIcon;
    std::string intentData;
    NotificationStyle style = NotificationStyle::None;
    std::string group;
    std::string sortKey;
    std::optional<int64_t> repeatInterval;  // seconds
    bool operator==(const PackageNotification&) const = default;
};

// A notification that reached or opened the application.
struct PackageIntent {
    int32_t id = 0;
    std::string channel;
    PackageNotification notification;
    bool operator==(const PackageIntent&) const = default;
};

enum class PackageNotificationStatus : int32_t { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };

// A refusal of the package (sending before initialization, to a missing channel, a scripted
// failure).
class NotificationPackageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AndroidNotifications {
public:
    // ---- the package's interface ----
    static void Initialize();
    static bool IsInitialized();

    // A new id registers the channel whole. An id the system already has keeps its settings
    // and takes only the new name and description, as Android does; delete it first to change
    // the rest. An empty id or name throws NotificationPackageError.
    static void RegisterNotificationChannel(const PackageChannel& channel);
    // In registration order.
    static std::vector<PackageChannel> GetNotificationChannels();
    static std::optional<PackageChannel> GetNotificationChannel(const std::string& id);
    static void DeleteNotificationChannel(const std::string& id);

    // Schedules the notification on the channel and returns its new id. Throws
    // NotificationPackageError before Initialize, for a channel the system does not have, and
    // when a failure is scripted.
    static int32_t SendNotification(const PackageNotification& notification, const std::string& channelId);
    static void CancelScheduledNotification(int32_t id);
    static void CancelAllScheduledNotifications();
    static void CancelDisplayedNotification(int32_t id);
    static void CancelAllDisplayedNotifications();
    // Unavailable below API level 23; Delivered while shown; Scheduled while waiting; else Unknown.
    static PackageNotificationStatus CheckScheduledNotificationStatus(int32_t id);
    // The intent whose tap opened the application, if any.
    static std::optional<PackageIntent> GetLastNotificationIntent();
    // For no particular channel when channelId is absent.
    static void OpenNotificationSettings(const std::optional<std::string>& channelId = std::nullopt);

    // Raised on the main thread: the package queues what its Java callback receives and hands the
    // queue over at the next drain of engine::MainThread (once per frame), in arrival order.
    static engine::Event<const PackageIntent&>& OnNotificationReceived();

    // ---- the system side, for tests ----
    // A channel left on the system by an earlier version of the app.
    static void SeedSystemChannel(const PackageChannel& channel);
    // The next id SendNotification gives (then counting up). Default 1.
    static void SetNextId(int32_t id);
    // The send after `successesFirst` more successful sends throws with `message`, once.
    static void ScriptSendFailure(int successesFirst, std::string message);
    static void ScriptStatus(int32_t id, PackageNotificationStatus status);
    static void ClearScriptedStatus(int32_t id);

    // Fires one scheduled notification now. It is shown unless the app may not post
    // (POST_NOTIFICATIONS missing on API level 33 and above) or its channel is gone or has
    // importance None. Shown while the app runs, it is also queued for OnNotificationReceived.
    // A repeating one is scheduled again one interval later. Returns whether it was shown.
    static bool Deliver(int32_t id, bool appRunning = true);
    // Fires, in fire-time order (then id), every scheduled notification whose time is at or before
    // `nowSeconds`; returns the ids shown.
    static std::vector<int32_t> DeliverDue(int64_t nowSeconds, bool appRunning = true);
    // The player taps a shown notification: it becomes the last intent, and it leaves the status
    // bar when it cancels on tap. False when it is not shown.
    static bool Tap(int32_t id);
    static void ScriptLastIntent(std::optional<PackageIntent> intent);

    struct Scheduled {
        int32_t id = 0;
        std::string channel;
        PackageNotification notification;
    };
    // Waiting and shown notifications, by id.
    static std::vector<Scheduled> ScheduledNotifications();
    static std::vector<Scheduled> DisplayedNotifications();
    // Every successful send, in order.
    static std::vector<Scheduled> SentNotifications();
    static int InitializeCount();
    static std::vector<int32_t> CancelledIds();
    static int CancelAllCount();
    static int ClearDisplayedCount();
    static std::vector<std::string> DeletedChannels();
    static std::vector<std::optional<std::string>> SettingsOpened();

    static void ResetForTests();
};

}  // namespace platform::services
