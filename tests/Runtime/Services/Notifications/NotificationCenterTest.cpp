/*
 * Tests NotificationCenter from end to end: scheduling, cancelling, receiving, the permission
 * request and the report made at start. Each test drives the center through its public calls,
 * scripts the Android side through AndroidNotifications and AndroidPermissions, and then compares
 * four results: what the system was asked to do, the cache, the JSON file and the analytics
 * events. These must agree, so a change in one usually shows up in several checks. Incoming
 * notifications and permission answers are checked after MainThread::Drain has run the queued
 * work.
 */
#include "Runtime/Services/Notifications/NotificationCenter.h"

#include <gtest/gtest.h>

#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "tests/Runtime/Services/Notifications/NotificationTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Orvane::Platform::Notifications;
using platform::services::AndroidNotifications;
using platform::services::AndroidPermissions;
using Attributes = std::vector<std::pair<std::string, std::string>>;

// Order matters: a notification without a channel of its own goes to the first entry, "general".
const std::vector<NotificationChannel> kGameChannels = {
    NotificationChannel("general", "General", "General game notifications"),
    NotificationChannel("store", "Store", "Notifications about discounts and promotions"),
    NotificationChannel("news", "News", "News and updates"),
};

DateTime Now() { return DateTime(std::chrono::milliseconds(NotificationEnvironment::kNowMs)); }

// Builds a notification due the given number of seconds after the fixed now, so 3600 means 04:00
// UTC. Without a channel argument the choice is left to the center.
std::shared_ptr<INotification> Make(const std::string& title, int seconds,
                                    std::optional<std::string> campaign = std::nullopt,
                                    std::optional<std::string> channel = std::nullopt) {
    auto built = NotificationBuilder::Create(title, std::string("body"))
                     .WithDateTimeTrigger(Now() + std::chrono::seconds(seconds))
                     .WithCampaign(std::move(campaign))
                     .WithCustomChannel(std::move(channel))
                     .Build();
    // EXPECT is used because the ASSERT macros need a function that returns void.
    EXPECT_TRUE(built.IsSuccessful());
    return built.Value();
}

class NotificationCenterTest : public ::testing::Test {
protected:
    // Permission is granted by default; tests about refusal take it back before they call Start.
    void SetUp() override { env.Grant(); }

    // Creates and initializes a center, then drops the events that initialization sent, so a test
    // sees just the events of its own calls. Anything meant to influence initialization, such as
    // the permission state, has to be set before this call. Tests that examine the start events
    // call Initialize themselves.
    NotificationCenter& Start(bool analyticsOn = true, std::vector<NotificationChannel> channels = kGameChannels) {
        center = std::make_unique<NotificationCenter>();
        center->Initialize(std::make_shared<NotificationCenterOptions>(analyticsOn, std::move(channels)), env.analytics,
                           env.deviceInfo, nullptr, nullptr);
        env.analytics->events.clear();
        return *center;
    }
    std::string File() const { return engine::PathCombine(engine::Folders::PersistentDataPath(), "ScheduledNotifications.json"); }
    // Lists the ids in the order of the cache's map, which is the order of scheduling in these
    // tests.
    std::vector<std::string> CachedIds() const {
        std::vector<std::string> ids;
        for (const auto& [id, entry] : center->Cache()->ScheduledNotifications()) ids.push_back(id);
        return ids;
    }
    // Reads the ids from the cancel events, relying on the id being the first parameter of each
    // event.
    std::vector<std::string> Cancelled() const {
        std::vector<std::string> ids;
        for (const auto& e : env.analytics->Named("notifications:NotificationCanceled")) ids.push_back(e.parameters[0].second);
        return ids;
    }

    // Declared before the center so that it is destroyed after it: members go in reverse order,
    // and the center is gone before the environment resets the shared Android, clock and main
    // thread state.
    NotificationEnvironment env;
    std::unique_ptr<NotificationCenter> center;
};

TEST_F(NotificationCenterTest, InitializeLogsAndReportsThePermission) {
    LogCapture log;
    center = std::make_unique<NotificationCenter>();
    // Construction alone does not publish the instance; Initialize does, and destroying the center
    // clears it again.
    EXPECT_EQ(NotificationCenter::Instance(), nullptr);
    center->Initialize(std::make_shared<NotificationCenterOptions>(kGameChannels), env.analytics, env.deviceInfo,
                       nullptr, nullptr);
    EXPECT_EQ(NotificationCenter::Instance(), center.get());
    EXPECT_TRUE(log.Contains("[NotificationCenter] Initialized."));
    // The channel report comes before the permission report, so index 1 below is the permission
    // event.
    EXPECT_EQ(env.analytics->Names(),
              (std::vector<std::string>{"notifications:ChannelStatus", "notifications:PermissionStatus"}));
    EXPECT_EQ(env.analytics->events[1].parameters,
              (Attributes{{"status", "authorized"}, {"dont_ask_again", "False"}}));
    center.reset();
    EXPECT_EQ(NotificationCenter::Instance(), nullptr);
}

TEST_F(NotificationCenterTest, WithoutAuthorizationNothingIsScheduled) {
    env.Grant(false);
    auto& c = Start();
    // The refusal comes back as a failed result, not as a thrown exception, and leaves no trace in
    // the cache, the events or the system.
    const auto result = c.ScheduleLocalNotification(Make("a", 60));
    ASSERT_FALSE(result.IsSuccessful());
    EXPECT_EQ(result.Exception()->Message(),
              "Attempting to schedule local notifications without authorization, please call RequestAuthorization first.");
    EXPECT_NE(dynamic_cast<const Orvane::Platform::InvalidOperationException*>(result.Exception().get()), nullptr);
    EXPECT_TRUE(CachedIds().empty());
    EXPECT_TRUE(env.analytics->events.empty());
    EXPECT_TRUE(AndroidNotifications::SentNotifications().empty());
}

TEST_F(NotificationCenterTest, ANotificationWithoutChannelGoesToTheFirstChannel) {
    auto& c = Start();
    // Makes the system hand out an id different from the usual first one, which proves that the
    // result, the event and the file all carry the system's id.
    AndroidNotifications::SetNextId(7);
    LogCapture log;
    const auto result = c.ScheduleLocalNotification(Make("a", 3600, std::string("c1")));
    ASSERT_TRUE(result.IsSuccessful());
    EXPECT_EQ(result.Value(), "7");
    EXPECT_EQ(AndroidNotifications::SentNotifications().at(0).channel, "general");
    EXPECT_EQ(log.Infos(), std::vector<std::string>{"[NotificationCenter] Scheduling 1 notification."});
    ASSERT_EQ(env.analytics->events.size(), 1u);
    EXPECT_EQ(env.analytics->events[0].eventId, "notifications:NotificationScheduled");
    // The event gives the date in UTC, 04:00 +00:00, while the file below gives the same instant
    // in local time, 01:00-03:00. Both name the channel that was chosen, although the notification
    // itself had none.
    EXPECT_EQ(env.analytics->events[0].parameters,
              (Attributes{{"unique_id", "7"}, {"channel", "general"}, {"campaign_id", "c1"},
                          {"scheduled_date", "12/26/2025 04:00:00 +00:00"}}));
    EXPECT_EQ(engine::ReadFile(File()),
              R"({"7":{"fireDate":"2025-12-26T01:00:00-03:00","channelId":"general","campaignId":"c1"}})");
}

TEST_F(NotificationCenterTest, SeveralAreScheduledInOrderOnTheirChannels) {
    auto& c = Start();
    LogCapture log;
    const auto result = c.ScheduleLocalNotifications({Make("a", 60), Make("b", 120, std::nullopt, std::string("news"))});
    ASSERT_TRUE(result.IsSuccessful());
    // The system counts ids from 1 after a reset, and the result lists them in the order of the
    // arguments.
    EXPECT_EQ(result.Value(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(CachedIds(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(center->Cache()->ScheduledNotifications().at("2").channelId, "news");
    // A single log line covers the whole call, with the plural form for two; a call with one
    // notification logs the singular.
    EXPECT_EQ(log.Infos(), std::vector<std::string>{"[NotificationCenter] Scheduling 2 notifications."});
}

TEST_F(NotificationCenterTest, AFailureRollsBackTheCallAndStops) {
    auto& c = Start();
    c.ScheduleLocalNotification(Make("earlier", 60));  // id 1, not part of the failing call
    env.analytics->events.clear();
    // Lets one more send pass and fails the next: "a" gets id 2, "b" is refused.
    AndroidNotifications::ScriptSendFailure(1, "Channel rejected");
    LogCapture log;
    const auto result = c.ScheduleLocalNotifications({Make("a", 60), Make("b", 60), Make("c", 60)});
    ASSERT_FALSE(result.IsSuccessful());
    EXPECT_EQ(result.Exception()->Message(), "Channel rejected");
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"[NotificationCenter] Error scheduling notification: " +
                                                     result.Exception()->ToString()});
    // The two sends are "earlier" and "a".
    EXPECT_EQ(AndroidNotifications::SentNotifications().size(), 2u);  // "c" was not tried
    // The rollback reaches only what this call had scheduled. Id 2 is cancelled in the system and
    // leaves the cache and the file, while id 1 from the earlier call stays in all of them.
    EXPECT_EQ(AndroidNotifications::CancelledIds(), std::vector<int32_t>{2});
    EXPECT_EQ(CachedIds(), std::vector<std::string>{"1"});
    // "a" had already been reported as scheduled, so its rollback is reported too; "b" never got
    // that far and has no event.
    EXPECT_EQ(env.analytics->Names(), (std::vector<std::string>{"notifications:NotificationScheduled",
                                                                "notifications:NotificationCanceled"}));
    EXPECT_EQ(Cancelled(), std::vector<std::string>{"2"});
    EXPECT_EQ(engine::ReadFile(File()),
              R"({"1":{"fireDate":"2025-12-26T00:01:00-03:00","channelId":"general","campaignId":null}})");
}

TEST_F(NotificationCenterTest, WithoutChannelsSchedulingIsAnError) {
    auto& c = Start(true, {});
    // Permission is granted here, so the failure comes from the empty channel list, and it is
    // raised before anything is sent.
    const auto result = c.ScheduleLocalNotification(Make("a", 60));
    ASSERT_FALSE(result.IsSuccessful());
    EXPECT_EQ(result.Exception()->Message(),
              "Cannot schedule a notification without a channel: no notification channel is configured.");
    EXPECT_TRUE(AndroidNotifications::SentNotifications().empty());
    // With an explicit channel there is nothing to guess; the system refuses a channel it lacks.
    EXPECT_FALSE(c.ScheduleLocalNotification(Make("b", 60, std::nullopt, std::string("general"))).IsSuccessful());
    EXPECT_TRUE(CachedIds().empty());
}

TEST_F(NotificationCenterTest, CancelKeepsGoingAndListsEveryError) {
    auto& c = Start();
    c.ScheduleLocalNotifications({Make("a", 60), Make("b", 60)});
    env.analytics->events.clear();
    // Two ids that are not numbers surround two that are. A bad id does not stop the loop: "2" and
    // "99" are still handled after "abc" fails.
    const auto result = c.CancelScheduledNotifications({"abc", "2", "99", "x1"});
    ASSERT_FALSE(result.IsSuccessful());
    const std::string line = Orvane::Platform::ArgumentException("The id parameter is invalid.").ToString() + "\n";
    // The combined message holds the text of each error followed by a line break, here twice the
    // same for "abc" and "x1".
    EXPECT_EQ(result.Exception()->Message(), line + line);
    // 99 is unknown to the cache, yet it is still passed on to the system.
    EXPECT_EQ(AndroidNotifications::CancelledIds(), (std::vector<int32_t>{2, 99}));
    EXPECT_EQ(Cancelled(), std::vector<std::string>{"2"});  // 99 was never cached: no event
    EXPECT_EQ(CachedIds(), std::vector<std::string>{"1"});

    EXPECT_TRUE(c.CancelScheduledNotification("1").IsSuccessful());
    // Cancelling the last entry by id leaves a file with an empty object, unlike cancelling
    // everything at once, which deletes the file.
    EXPECT_EQ(engine::ReadFile(File()), "{}");
}

TEST_F(NotificationCenterTest, CancelAllSendsAnEventPerEntryThenDeletesTheFile) {
    auto& c = Start();
    c.ScheduleLocalNotifications({Make("a", 60), Make("b", 60), Make("c", 60)});
    ASSERT_TRUE(engine::FileExists(File()));
    env.analytics->events.clear();
    c.CancelAllScheduledNotifications();
    // The events need the ids from the cache, so they have to be sent before it is cleared.
    EXPECT_EQ(Cancelled(), (std::vector<std::string>{"1", "2", "3"}));
    // The system gets one call for everything, not one for each id.
    EXPECT_EQ(AndroidNotifications::CancelAllCount(), 1);
    EXPECT_FALSE(engine::FileExists(File()));
    EXPECT_TRUE(CachedIds().empty());
}

TEST_F(NotificationCenterTest, StartReportsWhatHappenedWhileAway) {
    // Three entries seen from 03:00 UTC: "1" was due an hour ago, "2" is due exactly now and "3"
    // is due in two hours. The file must be in place before Initialize, as must the scripted
    // statuses and the tapped intent.
    ASSERT_TRUE(engine::AtomicWrite(
        File(), R"({"1":{"fireDate":"2025-12-25T23:00:00-03:00","channelId":"store","campaignId":"c1"},)"
                R"("2":{"fireDate":"2025-12-26T03:00:00Z","channelId":"general","campaignId":null},)"
                R"("3":{"fireDate":"2025-12-26T05:00:00Z","channelId":"news","campaignId":null}})"));
    AndroidNotifications::ScriptStatus(1, platform::services::PackageNotificationStatus::Delivered);
    // "2" has expired but the system cannot confirm its delivery, so it leaves the cache without a
    // delivered event.
    AndroidNotifications::ScriptStatus(2, platform::services::PackageNotificationStatus::Unknown);
    platform::services::PackageIntent tapped{9, "general", {}};
    // Seconds, not milliseconds: 3600 less than the fixed now of 1766718000, which gives 02:00
    // UTC.
    tapped.notification.fireTime = 1766714400;
    tapped.notification.intentData = R"({"campaign_id":null,"source":"Remote"})";  // source does not matter here
    AndroidNotifications::ScriptLastIntent(tapped);

    // Start is not used here because it would throw away the very events under test.
    center = std::make_unique<NotificationCenter>();
    center->Initialize(std::make_shared<NotificationCenterOptions>(kGameChannels), env.analytics, env.deviceInfo,
                       nullptr, nullptr);

    const auto opened = env.analytics->Named("notifications:NotificationOpened");
    ASSERT_EQ(opened.size(), 1u);
    // The scheduled date is in UTC but the opened date is in local time, so 03:00 UTC shows as
    // 00:00:00 -03:00. A null campaign is left out of the parameters altogether. Id 9 is not in
    // the cache, so the event is built from the intent.
    EXPECT_EQ(opened[0].parameters,
              (Attributes{{"unique_id", "9"}, {"channel", "general"}, {"background", "True"},
                          {"scheduled_date", "12/26/2025 02:00:00 +00:00"}, {"opened_date", "12/26/2025 00:00:00 -03:00"}}));
    const auto delivered = env.analytics->Named("notifications:NotificationDelivered");
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].parameters, (Attributes{{"unique_id", "1"}, {"channel", "store"}, {"campaign_id", "c1"},
                                                   {"background", "True"}, {"scheduled_date", "12/26/2025 02:00:00 +00:00"}}));
    EXPECT_EQ(env.analytics->Names().back(), "notifications:PermissionStatus");
    // Both expired entries are gone, whether or not their delivery was confirmed. The file is
    // rewritten, which also turns the date of "3" from UTC into local time.
    EXPECT_EQ(CachedIds(), std::vector<std::string>{"3"});
    EXPECT_EQ(engine::ReadFile(File()),
              R"({"3":{"fireDate":"2025-12-26T02:00:00-03:00","channelId":"news","campaignId":null}})");
}

TEST_F(NotificationCenterTest, ALocalNotificationReceivedWhileRunning) {
    auto& c = Start();
    std::vector<std::string> listenerSaw;
    auto sub = c.NotificationReceived().Subscribe([&](const NotificationData& d) { listenerSaw.push_back(d.Id); });
    c.ScheduleLocalNotifications({Make("a", 60, std::string("c1")), Make("b", 60)});
    env.analytics->events.clear();

    ASSERT_TRUE(AndroidNotifications::Deliver(1));
    // Runs the work queued for the main thread; the listener, cache and events are checked after
    // it.
    engine::MainThread::Drain();
    EXPECT_EQ(listenerSaw, std::vector<std::string>{"1"});
    EXPECT_EQ(CachedIds(), std::vector<std::string>{"2"});
    // Receiving while the app runs sends both events, delivered first, and both say that the app
    // was not in the background.
    ASSERT_EQ(env.analytics->Names(), (std::vector<std::string>{"notifications:NotificationDelivered",
                                                                "notifications:NotificationOpened"}));
    EXPECT_EQ(env.analytics->events[0].parameters,
              (Attributes{{"unique_id", "1"}, {"channel", "general"}, {"campaign_id", "c1"}, {"background", "False"},
                          {"scheduled_date", "12/26/2025 03:01:00 +00:00"}}));
    // The background flag is at index 3 because this notification has a campaign; without one the
    // parameters after the channel would move up by one.
    EXPECT_EQ(env.analytics->events[1].parameters[3], (std::pair<std::string, std::string>{"background", "False"}));
    EXPECT_EQ(engine::ReadFile(File()),
              R"({"2":{"fireDate":"2025-12-26T00:01:00-03:00","channelId":"general","campaignId":null}})");
}

TEST_F(NotificationCenterTest, PermissionAnswerStoresTheFlagThenReportsAndRaises) {
    env.Grant(false);
    auto& c = Start();
    AndroidPermissions::ScriptAnswer(AndroidPermissions::kPostNotifications,
                                     AndroidPermissions::Answer::DenyAndDontAskAgain);
    std::vector<AuthorizationStatus> raised;
    auto sub = c.AuthorizationChanged().Subscribe([&](AuthorizationStatus s) {
        raised.push_back(s);
        // Checked inside the handler to pin the order: the analytics event must already be
        // recorded when the listeners are called.
        EXPECT_EQ(env.analytics->Names(), std::vector<std::string>{"notifications:PermissionStatus"});
    });
    LogCapture log;
    c.RequestAuthorization();
    EXPECT_EQ(log.Infos(), std::vector<std::string>{"[NotificationCenter] Authorization requested."});
    engine::MainThread::Drain();

    // The default of -1 tells a flag that was never stored from a stored 0.
    EXPECT_EQ(engine::Prefs::GetInt("Orvane.Platform.Notifications.DontAskAgain", -1), 1);
    ASSERT_EQ(env.analytics->events.size(), 1u);
    EXPECT_EQ(env.analytics->events[0].parameters, (Attributes{{"status", "denied"}, {"dont_ask_again", "True"}}));
    EXPECT_EQ(raised, std::vector<AuthorizationStatus>{AuthorizationStatus::Denied});

    // Granted later in the system settings, then asked again: the flag goes back to 0.
    env.Grant(false);
    AndroidPermissions::ScriptAnswer(AndroidPermissions::kPostNotifications, AndroidPermissions::Answer::Grant);
    // Needed for the handler above too: it expects exactly one event in the list at the second
    // answer as well.
    env.analytics->events.clear();
    c.RequestAuthorization();
    engine::MainThread::Drain();
    EXPECT_EQ(engine::Prefs::GetInt("Orvane.Platform.Notifications.DontAskAgain", -1), 0);
    EXPECT_EQ(raised.back(), AuthorizationStatus::Authorized);
}

TEST_F(NotificationCenterTest, WithAnalyticsOffTheCacheIsStillKept) {
    auto& c = Start(false);
    c.ScheduleLocalNotifications({Make("a", 60), Make("b", 60)});
    c.CancelScheduledNotification("1");
    AndroidNotifications::Deliver(2);
    engine::MainThread::Drain();
    // Turning analytics off silences the events, but the cache still loses the cancelled entry and
    // the delivered one, and the file follows.
    EXPECT_TRUE(env.analytics->events.empty());
    EXPECT_TRUE(CachedIds().empty());
    EXPECT_EQ(engine::ReadFile(File()), "{}");
}

TEST_F(NotificationCenterTest, DisposeStopsHandlingReceivedNotifications) {
    auto& c = Start();
    c.ScheduleLocalNotification(Make("a", 60));
    c.Dispose();
    AndroidNotifications::Deliver(1);
    engine::MainThread::Drain();
    // After Dispose the delivery no longer reaches the center, so the entry stays in the cache.
    EXPECT_EQ(CachedIds(), std::vector<std::string>{"1"});
}

}  // namespace
