/*
 * Turns prepared notices and the designers' settings into scheduling calls on GameInitializer when
 * the game loses focus. One pass can schedule a test notice, then the energy, daily login, patrol
 * and store notices. They all go through ScheduleLocalNotif, which applies the minimum delay, so
 * the waits computed before it may be short or even negative.
 */
#include "game/meta/NotificationSystem.h"

#include "Core/Runtime/GameInitializer.h"
#include "engine/log/Log.h"
#include "engine/loop/Clock.h"
#include "game/mission/App.h"
#include "game/mission/StaticUtils.h"
#include "game/ui/MenuManager.h"
#include "game/ui/StoreMenu.h"

std::optional<NotificationSystem::CachedNotification> NotificationSystem::EnergyNotification;

namespace {

constexpr int64_t MsPerDay = 86'400'000;

void Schedule(const NotificationSystem::CachedNotification& notice) {
    NotificationSystem::ScheduleLocalNotif(notice.Campaign, notice.Title, notice.Message, notice.SecondsTill);
}

}  // namespace

// Works on wall-clock milliseconds, then turns the target back into UTC. With an offset of +120
// minutes, 17:00 UTC reads 19:00 on the device, so `hour` 20 gives 3600 seconds; at 20:30 on the
// device the target is tomorrow's 20:00.
int64_t NotificationSystem::SecondsUntilLocalHour(int64_t utcNowMs, int32_t hour) {
    const int64_t localNowMs = utcNowMs + int64_t{engine::Clock::UtcOffsetMinutesAt(utcNowMs / 1000)} * 60'000;
    int64_t intoDay = localNowMs % MsPerDay;
    // The remainder of a negative number is negative, so a local time before 1970 has to be lifted
    // into the range of one day.
    if (intoDay < 0) intoDay += MsPerDay;
    int64_t targetWallMs = localNowMs - intoDay + int64_t{hour} * 3'600'000;
    if (targetWallMs < localNowMs) targetWallMs += MsPerDay;
    // A daylight-saving change before the target moves it by the change, not by the wall clock.
    const int64_t targetMs = engine::Clock::UtcSecondsOfLocal(targetWallMs / 1000) * 1000;
    return (targetMs - utcNowMs) / 1000;
}

void NotificationSystem::ScheduleNotificationsOnAppLostFocus() {
    if (!App::IsInitialized) return;
    engine::Log::Info("Notification Schedule Set up");

    if (scheduleDebugNotification) {
        engine::Log::Info("Local Notifications Not Set up yet");
        ScheduleLocalNotif("Testing", "Test Notif Title", "Test Notif Message", 300);
        scheduleDebugNotification = false;
        // The test notice is due in 300 seconds, so 360 puts the energy notice one minute behind
        // it.
        if (EnergyNotification) EnergyNotification->SecondsTill = 360;
    }

    if (EnergyNotification) Schedule(*EnergyNotification);

    const auto& config = App::NotificationsConfig;
    ScheduleLocalNotif("DailyLogin", config.DailyNotificationTitle, config.DailyNotificationMessage,
                       static_cast<double>(SecondsUntilLocalHour(engine::Clock::UtcNowMilliseconds(),
                                                                 config.DailyNotificationHour)));

    if (PatrolNotification) Schedule(*PatrolNotification);

    if (MenuManager::Instance && MenuManager::Instance->StoreMenu &&
        MenuManager::Instance->StoreMenu->StoreResetTimeUnix != 0) {
        const int64_t until = MenuManager::Instance->StoreMenu->StoreResetTimeUnix - StaticUtils::GetPlayersLocalTime();
        ScheduleLocalNotif(config.StoreCampaign, config.StoreTitle, config.StoreMessage, static_cast<double>(until));
    }
}

// The negated comparison also catches NaN, which a plain `<` would let through. A wait of 120
// becomes 300, and 300 itself passes unchanged.
void NotificationSystem::ScheduleLocalNotif(const std::string& campaign, const std::string& title,
                                            const std::string& message, double timeInSeconds) {
    // A notice due at once (or in the past) would be lost while the game is still closing.
    if (!(timeInSeconds >= MinimumDelaySeconds)) {
        engine::Log::Warning("Must be in over 5 mins, Correcting and scheduling");
        timeInSeconds = MinimumDelaySeconds;
    }
    // The campaign comes third here but first in this method's own parameters; all three are
    // strings, so a mix-up would still compile.
    GameInitializer::ScheduleLocalNotif(title, message, campaign, timeInSeconds);
}

void NotificationSystem::ClearNotifications() { ClearLocalNotifications(); }

void NotificationSystem::ClearLocalNotifications() { GameInitializer::ClearLocalNotifs(); }

void NotificationSystem::RequestPermission() { GameInitializer::RequestNotificationPermission(); }

void NotificationSystem::PushInGameNotification(const std::string& text) {
    engine::Log::Info("In Game Notif: {0}", text);
}
