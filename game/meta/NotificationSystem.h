#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Decides what local notices to schedule while the game is in the background. Owners keep their
// pending notices prepared here in advance; scheduling does not consume them. Every scheduled
// notice is cancelled on the next focus change, so notices exist only while the game is away.
// Main thread only.
class NotificationSystem {
public:
    // A prepared notice.
    struct CachedNotification {
        std::string Title;
        std::string Message;
        std::string Campaign;     // the notice's kind, passed to the notification service
        double SecondsTill = 0.0; // from the moment of scheduling
    };

    // Notices due sooner than this are moved to it.
    static constexpr int32_t MinimumDelaySeconds = 300;

    // Prepared by the energy timer; none while energy is full.
    static std::optional<CachedNotification> EnergyNotification;
    // Prepared by the patrol panel; none once the patrol is full.
    static inline std::optional<CachedNotification> PatrolNotification;
    // Set by the debug tools to ask for one test notice at the next focus loss.
    static inline bool scheduleDebugNotification = false;

    // Called by the application's focus handler on focus loss, after it cancelled every notice.
    // Schedules nothing before the application has finished its start-up.
    static void ScheduleNotificationsOnAppLostFocus();
    // One notice, due in `timeInSeconds` but never sooner than the minimum delay.
    static void ScheduleLocalNotif(const std::string& campaign, const std::string& title, const std::string& message,
                                   double timeInSeconds);
    static void ClearNotifications();
    static void ClearLocalNotifications();
    // Asks the platform for permission to post notices unless it is already granted.
    static void RequestPermission();
    // Only logs the text: there is no in-game display.
    static void PushInGameNotification(const std::string& text);

    // Whole seconds from `utcNowMs` (Unix milliseconds) to the next `hour`:00:00 of the device's
    // clock, today's when it is still ahead, else tomorrow's; daylight saving included.
    static int64_t SecondsUntilLocalHour(int64_t utcNowMs, int32_t hour);

    static void ResetForTests() {
        EnergyNotification.reset();
        PatrolNotification.reset();
        scheduleDebugNotification = false;
    }
};
