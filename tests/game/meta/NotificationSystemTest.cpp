/*
 * Plays out the game losing focus and checks which local notifications reach a recording
 * notification center, in what order, with what texts and after how many seconds.
 * NotificationSystem, App, MenuManager and the engine clock keep process-wide state, so the
 * fixture resets or refills it around the tests. A typical test pins the local time, prepares
 * notices or a store screen, calls ScheduleNotificationsOnAppLostFocus and compares the list from
 * Notices with the expected one.
 */
#include "game/meta/NotificationSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Core/Runtime/GameInitializer.h"
#include "Runtime/Services/Notifications/NotificationDates.h"
#include "engine/core/Object.h"
#include "engine/loop/Clock.h"
#include "game/meta/EnergyManager.h"
#include "game/mission/App.h"
#include "game/ui/MenuManager.h"
#include "game/ui/StoreMenu.h"
#include "tests/support/GameServerFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingNotificationCenter.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/StandInApp.h"

namespace {

constexpr int64_t Dec26 = 1798243200;  // 2026-12-26T00:00:00Z

// Adds plain seconds to midnight with no time zone applied, so At(18, 30) is Dec26 + 66600.
// LocalTimeIs turns such a wall-clock reading into a real UTC instant.
int64_t At(int hours, int minutes, int seconds = 0) { return Dec26 + hours * 3600 + minutes * 60 + seconds; }

// One recorded notification reduced to the parts the tests compare. The due time is kept as a
// delay from the pinned now, so expectations need no dates.
struct Scheduled {
    std::string campaign;
    std::string title;
    std::string message;
    int64_t seconds;
    bool operator==(const Scheduled&) const = default;
};

// GoogleTest finds this operator through the namespace of its argument and prints readable notices
// when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Scheduled& s) {
    return os << "{" << s.campaign << ", " << s.title << ", " << s.message << ", " << s.seconds << "}";
}

class NotificationSystemTest : public GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        NotificationSystem::ResetForTests();
        MenuManager::ResetForTests();
        GameInitializer::Notifications = center;
        // Scheduling does nothing while this is false, so the tests that expect notices depend on
        // it.
        App::IsInitialized = true;
        App::NotificationsConfig.DailyNotificationHour = 20;
        App::NotificationsConfig.DailyNotificationTitle = "Daily";
        App::NotificationsConfig.DailyNotificationMessage = "Come back";
        App::NotificationsConfig.StoreCampaign = "Store";
        App::NotificationsConfig.StoreTitle = "Store reset";
        App::NotificationsConfig.StoreMessage = "New offers";
        // The offset keeps device time and UTC apart: at 18:30 on the device a reminder reckoned
        // from UTC would come out at 9000 seconds instead of 5400.
        engine::Clock::SetBaseUtcOffsetForTests(60);  // the device is one hour ahead of UTC
    }
    void TearDown() override {
        NotificationSystem::ResetForTests();
        MenuManager::ResetForTests();
        GameInitializer::Notifications.reset();
        // An empty value drops the fixed offset. Like the pinned time it is static state and would
        // otherwise carry over into later tests.
        engine::Clock::SetBaseUtcOffsetForTests(std::nullopt);
        engine::Clock::ResetForTests();
        GameServerFixture::TearDown();
    }

    // The device-local time of day the test backgrounds the game at.
    static void LocalTimeIs(int hours, int minutes, int seconds = 0) {
        // 18:30 on the device becomes 17:30 UTC, because the offset from SetUp is 3600 seconds.
        // The clock takes milliseconds.
        engine::Clock::SetNowForTests((At(hours, minutes, seconds) - 3600) * 1000);
    }

    // Reads the recording back in scheduling order. Each delay is the fire time minus the present
    // local time, so call this before moving the clock. Fractions of a second are cut off, and
    // absent texts become empty strings.
    std::vector<Scheduled> Notices() const {
        std::vector<Scheduled> out;
        const auto now = Orvane::Platform::Notifications::LocalNow();
        for (const auto& n : center->scheduled) {
            out.push_back({n->CampaignId().value_or(""), n->Title().value_or(""), n->Description().value_or(""),
                           std::chrono::duration_cast<std::chrono::seconds>(n->FireTime() - now).count()});
        }
        return out;
    }
    Scheduled Daily(int64_t seconds) const { return {"DailyLogin", "Daily", "Come back", seconds}; }

    // Builds the menu and the store screen that the scheduler reads the reset time from. The time
    // is given on the player's clock rather than in UTC, and zero stands for an unknown reset.
    StoreMenu* MakeStoreScreen(int64_t resetTime) {
        if (!App::Instance) CreateDormantApp();  // the manager registers only with the application
        auto* menu = engine::Object::Create("Menu")->AddComponent<MenuManager>();
        auto* store = engine::Object::Create("Store")->AddComponent<StoreMenu>();
        store->StoreResetTimeUnix = resetTime;
        menu->StoreMenu = store;
        return store;
    }

    std::shared_ptr<RecordingNotificationCenter> center = std::make_shared<RecordingNotificationCenter>();
};

struct DailyCase {
    int hours, minutes, seconds;
    int64_t expected;
};

class DailyReminder : public NotificationSystemTest, public ::testing::WithParamInterface<DailyCase> {};

TEST_P(DailyReminder, IsDueAtTheNextReminderHourOfTheDevice) {
    const DailyCase c = GetParam();
    LocalTimeIs(c.hours, c.minutes, c.seconds);
    NotificationSystem::ScheduleNotificationsOnAppLostFocus();
    EXPECT_EQ(Notices(), std::vector<Scheduled>{Daily(c.expected)});
}

// The delay runs to the next 20:00 on the device: from 21:15 that is 22 h 45 min, or 81900
// seconds, and from 14:00:30 it is 21570. At 19:57 the true 180 seconds are raised to 300. At
// exactly 20:00 the delay of zero is raised as well, not moved to tomorrow.
INSTANTIATE_TEST_SUITE_P(Table, DailyReminder,
                         ::testing::Values(DailyCase{18, 30, 0, 5400},    // later today
                                           DailyCase{21, 15, 0, 81900},   // tomorrow
                                           DailyCase{19, 57, 0, 300},     // three minutes ahead: the floor
                                           DailyCase{20, 0, 0, 300},      // the very moment: the floor
                                           DailyCase{0, 0, 0, 72000},
                                           DailyCase{14, 0, 30, 21570}));

// Subtracting wall-clock readings would give 23 hours for both nights on which the clocks change.
// The expected 22 and 24 hours come out only if the target 20:00 is converted with the offset in
// force on that day.
TEST_F(NotificationSystemTest, TheDailyReminderFollowsTheDevicesClockThroughDaylightSaving) {
    ScopedTimeZone zone(ScopedTimeZone::Berlin);
    struct Case {
        int64_t nowMs;
        int64_t expected;
    } cases[] = {
        {1736962200000, 5400},   // 2025-01-15 18:30 winter time
        {1752597000000, 5400},   // 2025-07-15 18:30 summer time
        {1743278400000, 79200},  // 29 March 21:00: the clocks go forward overnight, 22 h to 20:00
        {1761418800000, 86400},  // 25 October 21:00: the clocks go back overnight, 24 h to 20:00
    };
    for (const Case& c : cases) {
        // The recording grows with every call, so without this the second case would also see the
        // first reminder.
        center->scheduled.clear();
        engine::Clock::SetNowForTests(c.nowMs);
        NotificationSystem::ScheduleNotificationsOnAppLostFocus();
        EXPECT_EQ(Notices(), std::vector<Scheduled>{Daily(c.expected)}) << c.nowMs;
    }
}

// The order is energy, daily, patrol, store, whatever the delays are. The daily reminder follows
// the device's offset of 60 minutes, giving 36000 seconds from 10:00, while the store reset
// follows the player's 120.
TEST_F(NotificationSystemTest, NoticesGoInOrderWithTheirTextsAndPreparedDelays) {
    LocalTimeIs(10, 0);
    NotificationSystem::EnergyNotification = NotificationSystem::CachedNotification{
        "Energy Is Full", "Your energy is completely full, come back to start generating energy again.", "Energy", 1800};
    NotificationSystem::PatrolNotification = NotificationSystem::CachedNotification{"Patrol full", "Collect", "Patrol", 7200};
    SessionData::ServerPlayerData = std::make_shared<protos::ProtoPlayer>();
    SessionData::ServerPlayerData->set_timezone_offset(120);  // the player's clock: UTC + 2 h
    // The 7200 seconds are the player's offset, which scheduling takes off again; 5000 remain as
    // the delay.
    MakeStoreScreen(engine::Clock::UtcNowSeconds() + 7200 + 5000);
    LogCapture log;

    NotificationSystem::ScheduleNotificationsOnAppLostFocus();

    EXPECT_EQ(Notices(), (std::vector<Scheduled>{
                             {"Energy", "Energy Is Full",
                              "Your energy is completely full, come back to start generating energy again.", 1800},
                             Daily(36000),
                             {"Patrol", "Patrol full", "Collect", 7200},
                             {"Store", "Store reset", "New offers", 5000},
                         }));
    // Stops the test here if nothing was logged, because front() on an empty list is undefined.
    ASSERT_FALSE(log.Infos().empty());
    EXPECT_EQ(log.Infos().front(), "Notification Schedule Set up");
    EXPECT_TRUE(log.Contains("Scheduled Notification :: Energy Is Full"));
    // Scheduling leaves the prepared notices for the next focus loss.
    ASSERT_TRUE(NotificationSystem::EnergyNotification);
    EXPECT_TRUE(NotificationSystem::PatrolNotification);
}

TEST_F(NotificationSystemTest, TheEnergyTimersNoticeIsDueWhenEnergyReachesItsCap) {
    LocalTimeIs(10, 0);
    App::EnergyConfig = {1, 360, 30};
    EnergyManager::SetupNotification(20);  // ten short of the cap, one unit per grant
    // A full energy store must withdraw the notice prepared by the call before, which is why the
    // first comparison finds the daily reminder alone.
    EnergyManager::SetupNotification(30);  // then full: nothing to announce
    NotificationSystem::ScheduleNotificationsOnAppLostFocus();
    EXPECT_EQ(Notices(), std::vector<Scheduled>{Daily(36000)});

    center->scheduled.clear();
    // Ten missing units at 360 seconds each make the expected 3600.
    EnergyManager::SetupNotification(20);
    NotificationSystem::ScheduleNotificationsOnAppLostFocus();
    EXPECT_EQ(Notices(), (std::vector<Scheduled>{
                             {"Energy", "Energy Is Full",
                              "Your energy is completely full, come back to start generating energy again.", 3600},
                             Daily(36000),
                         }));
    // This fixture's own SetUp and TearDown leave the energy state alone, so the test restores it
    // by hand.
    App::EnergyConfig = {};
    EnergyManager::ResetForTests();
}

// The reset lies 60 seconds back, yet the notice is raised to 300 seconds rather than skipped. A
// single warning shows that the daily reminder, at 36000, needed no correction.
TEST_F(NotificationSystemTest, AStoreResetInThePastIsDueAfterTheFloor) {
    LocalTimeIs(10, 0);
    MakeStoreScreen(engine::Clock::UtcNowSeconds() - 60);
    LogCapture log;
    NotificationSystem::ScheduleNotificationsOnAppLostFocus();
    EXPECT_EQ(Notices().back(), (Scheduled{"Store", "Store reset", "New offers", 300}));
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Must be in over 5 mins, Correcting and scheduling"});
}

// The first call runs with no menu, the second with a store whose reset time is zero. Both still
// add the daily reminder, hence two of them.
TEST_F(NotificationSystemTest, UnknownStoreResetOrNoMenuSchedulesNoStoreNotice) {
    LocalTimeIs(10, 0);
    NotificationSystem::ScheduleNotificationsOnAppLostFocus();
    MakeStoreScreen(0);
    NotificationSystem::ScheduleNotificationsOnAppLostFocus();
    EXPECT_EQ(Notices(), (std::vector<Scheduled>{Daily(36000), Daily(36000)}));
}

// With the flag set, the energy notice goes out at 360 seconds in place of its prepared 1800, just
// behind the test notice at 300. The flag clears itself, so the next focus loss schedules
// normally.
TEST_F(NotificationSystemTest, TheDebugNoticeGoesFirstAndPushesEnergyBack) {
    LocalTimeIs(10, 0);
    NotificationSystem::scheduleDebugNotification = true;
    NotificationSystem::EnergyNotification = NotificationSystem::CachedNotification{"Energy Is Full", "Full", "Energy", 1800};
    LogCapture log;
    NotificationSystem::ScheduleNotificationsOnAppLostFocus();
    const auto notices = Notices();
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[0], (Scheduled{"Testing", "Test Notif Title", "Test Notif Message", 300}));
    EXPECT_EQ(notices[1].seconds, 360);
    EXPECT_TRUE(log.Contains("Local Notifications Not Set up yet"));
    EXPECT_FALSE(NotificationSystem::scheduleDebugNotification);
}

// The start-up check comes before anything else: a prepared notice stays unsent, the daily
// reminder is missing too, and no log line is written.
TEST_F(NotificationSystemTest, BeforeStartUpHasFinishedNothingIsScheduled) {
    App::IsInitialized = false;
    NotificationSystem::EnergyNotification = NotificationSystem::CachedNotification{"E", "M", "Energy", 1800};
    LogCapture log;
    NotificationSystem::ScheduleNotificationsOnAppLostFocus();
    EXPECT_TRUE(center->scheduled.empty());
    EXPECT_TRUE(log.Entries().empty());
}

// 299.9 is the close case: if it were passed through, Notices would cut it to 299. The 301 shows
// that a delay above the floor is left as it is.
TEST_F(NotificationSystemTest, DelaysBelowTheFloorAreRaisedNeverDropped) {
    LocalTimeIs(10, 0);
    for (double seconds : {-50.0, 0.0, 299.9}) NotificationSystem::ScheduleLocalNotif("C", "T", "M", seconds);
    NotificationSystem::ScheduleLocalNotif("C", "T", "M", 301);
    const auto notices = Notices();
    ASSERT_EQ(notices.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(notices[i].seconds, 300);
    EXPECT_EQ(notices[3].seconds, 301);
}

TEST_F(NotificationSystemTest, ClearingCancelsEverythingAndPermissionIsAskedOnlyWhenMissing) {
    LocalTimeIs(10, 0);
    NotificationSystem::ScheduleNotificationsOnAppLostFocus();
    NotificationSystem::ClearNotifications();
    EXPECT_TRUE(center->scheduled.empty());
    EXPECT_EQ(center->cancelAllCalls, 1);

    NotificationSystem::RequestPermission();
    EXPECT_EQ(center->authorizationRequests, 1);
    // Once the center reports permission as granted, a further request must not reach it, so the
    // counter stays at 1.
    center->status = RecordingNotificationCenter::Status::Authorized;
    NotificationSystem::RequestPermission();
    EXPECT_EQ(center->authorizationRequests, 1);
}

TEST_F(NotificationSystemTest, InGameNoticeIsOnlyLogged) {
    LogCapture log;
    NotificationSystem::PushInGameNotification("Patrol ready");
    EXPECT_EQ(log.Infos(), std::vector<std::string>{"In Game Notif: Patrol ready"});
    EXPECT_TRUE(center->scheduled.empty());
}

// Calls the layer below NotificationSystem directly. The failure to build the notification must
// end as one log entry and not escape as an exception.
TEST_F(NotificationSystemTest, ABuildFailureIsLoggedAndNothingIsScheduled) {
    LogCapture log;
    GameInitializer::ScheduleLocalNotif(std::string(60, 'x'), "Body", "Energy", 600);  // title too long
    EXPECT_TRUE(center->scheduled.empty());
    ASSERT_EQ(log.Errors().size(), 1u);
    // Finding the prefix at position 0 is a starts-with check; the rest of the message is left
    // open.
    EXPECT_EQ(log.Errors()[0].rfind("Failed to schedule Notifications :: ", 0), 0u);
}

}  // namespace
