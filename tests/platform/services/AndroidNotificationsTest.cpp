/*
 * Exercises the notification double from channel registration through sending, delivery, tapping
 * and cancelling. Sending needs a prior Initialize and a registered channel, which the fixture
 * provides along with the permission. Nothing fires by itself: a test calls Deliver or DeliverDue
 * to move a scheduled notification to the displayed ones, and received events wait for
 * MainThread::Drain. The double's state is static, so it is reset both before and after each test.
 */
#include "platform/services/AndroidNotifications.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/MainThread.h"
#include "platform/java/JavaVm.h"
#include "platform/services/AndroidPermissions.h"

namespace {

using namespace platform::services;
using Status = PackageNotificationStatus;

// Name and description are derived from the id, as in "store name", so channels with different ids
// differ in these fields too.
PackageChannel Channel(std::string id, ChannelImportance importance = ChannelImportance::Default) {
    PackageChannel c;
    c.id = id;
    c.name = id + " name";
    c.description = id + " description";
    c.importance = importance;
    return c;
}

// Fire times are small plain numbers, compared with the time a test passes to DeliverDue; no real
// clock is involved.
PackageNotification Note(std::string title, int64_t fireTime = 1000) {
    PackageNotification n;
    n.title = std::move(title);
    n.text = "body";
    n.fireTime = fireTime;
    n.number = 1;
    n.shouldAutoCancel = true;
    n.intentData = R"({"campaign_id":"spring","source":"Local"})";
    return n;
}

class AndroidNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThread::ResetForTests();
        platform::java::JavaVm::ResetForTests();
        AndroidPermissions::ResetForTests();
        AndroidNotifications::ResetForTests();
        // At API level 33 a missing grant keeps Deliver from showing anything, so tests start with
        // it given.
        AndroidPermissions::SetGranted(AndroidPermissions::kPostNotifications, true);
        AndroidNotifications::Initialize();
        AndroidNotifications::RegisterNotificationChannel(Channel("general"));
    }
    void TearDown() override { AndroidNotifications::ResetForTests(); }
    static int32_t Send(const std::string& title, int64_t fireTime = 1000) {
        return AndroidNotifications::SendNotification(Note(title, fireTime), "general");
    }
};

TEST_F(AndroidNotificationsTest, ChannelsKeepEveryFieldAndFollowAndroidsUpdateRule) {
    PackageChannel full = Channel("store", ChannelImportance::High);
    full.canBypassDnd = true;
    full.canShowBadge = false;
    full.enableLights = true;
    full.enableVibration = false;
    full.vibrationPattern = std::vector<int64_t>{0, 250, 100, 250};
    full.lockScreenVisibility = LockScreenVisibility::Secret;
    AndroidNotifications::RegisterNotificationChannel(full);
    EXPECT_EQ(AndroidNotifications::GetNotificationChannel("store"), full);

    // Registering again renames; the other settings stay as the system has them.
    PackageChannel changed = Channel("store", ChannelImportance::Low);
    changed.name = "Store";
    changed.description = "Discounts";
    AndroidNotifications::RegisterNotificationChannel(changed);
    // Built from full, not from changed: importance stays High although Low was passed, and just
    // the name and description are taken over.
    PackageChannel expected = full;
    expected.name = "Store";
    expected.description = "Discounts";
    EXPECT_EQ(AndroidNotifications::GetNotificationChannel("store"), expected);

    // Puts a channel in place without registering it, as if it had already been on the device.
    AndroidNotifications::SeedSystemChannel(Channel("legacy"));
    std::vector<std::string> ids;
    for (const auto& c : AndroidNotifications::GetNotificationChannels()) ids.push_back(c.id);
    // Channels are listed in the order they were added. Registering "store" twice neither moved
    // nor duplicated it.
    EXPECT_EQ(ids, (std::vector<std::string>{"general", "store", "legacy"}));
    AndroidNotifications::DeleteNotificationChannel("legacy");
    EXPECT_EQ(AndroidNotifications::GetNotificationChannel("legacy"), std::nullopt);
    EXPECT_EQ(AndroidNotifications::DeletedChannels(), std::vector<std::string>{"legacy"});

    EXPECT_THROW(AndroidNotifications::RegisterNotificationChannel(PackageChannel{}), NotificationPackageError);
}

TEST_F(AndroidNotificationsTest, SendGivesIdsAndRefusesWhatThePackageWould) {
    // Fixes the first id, so the numbers below are predictable. The refused send to "news" uses
    // none up, which is why "d" gets 43 right after 42.
    AndroidNotifications::SetNextId(41);
    EXPECT_EQ(Send("a"), 41);
    EXPECT_EQ(Send("b"), 42);
    EXPECT_THROW(AndroidNotifications::SendNotification(Note("c"), "news"), NotificationPackageError);

    // The number is how many sends still succeed before the failure: "d" passes, "e" throws, "f"
    // passes again with 44.
    AndroidNotifications::ScriptSendFailure(1, "invalid notification");
    EXPECT_EQ(Send("d"), 43);
    try {
        Send("e");
        // Without this the test would pass silently if nothing were thrown.
        FAIL() << "expected the scripted failure";
    } catch (const NotificationPackageError& e) {
        EXPECT_STREQ(e.what(), "invalid notification");
    }
    EXPECT_EQ(Send("f"), 44);  // the failure happens once

    auto sent = AndroidNotifications::SentNotifications();
    // The four are a, b, d and f; refused sends leave no record. The assertion also protects the
    // indexing below.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].channel, "general");
    EXPECT_EQ(sent[0].notification, Note("a"));

    AndroidNotifications::ResetForTests();
    // The channel is registered again so that the missing Initialize is the one reason left for
    // the send to throw.
    AndroidNotifications::RegisterNotificationChannel(Channel("general"));
    EXPECT_THROW(Send("before init"), NotificationPackageError);
}

TEST_F(AndroidNotificationsTest, StatusFollowsTheNotificationsLife) {
    const int32_t id = Send("a");
    EXPECT_EQ(AndroidNotifications::CheckScheduledNotificationStatus(id), Status::Scheduled);
    EXPECT_TRUE(AndroidNotifications::Deliver(id));
    EXPECT_EQ(AndroidNotifications::CheckScheduledNotificationStatus(id), Status::Delivered);
    AndroidNotifications::CancelAllDisplayedNotifications();
    // Once cleared from display, an id is reported just like one that was never given out.
    EXPECT_EQ(AndroidNotifications::CheckScheduledNotificationStatus(id), Status::Unknown);
    EXPECT_EQ(AndroidNotifications::CheckScheduledNotificationStatus(999), Status::Unknown);

    const int32_t cancelled = Send("b");
    AndroidNotifications::CancelScheduledNotification(cancelled);
    EXPECT_EQ(AndroidNotifications::CheckScheduledNotificationStatus(cancelled), Status::Unknown);
    EXPECT_FALSE(AndroidNotifications::Deliver(cancelled));
    Send("c");
    Send("d");
    AndroidNotifications::CancelAllScheduledNotifications();
    EXPECT_TRUE(AndroidNotifications::ScheduledNotifications().empty());
    // Cancelling everything raises a counter but doesn't list the ids it hit, so "c" and "d" are
    // absent here.
    EXPECT_EQ(AndroidNotifications::CancelledIds(), std::vector<int32_t>{cancelled});
    EXPECT_EQ(AndroidNotifications::CancelAllCount(), 1);
    EXPECT_EQ(AndroidNotifications::ClearDisplayedCount(), 1);

    // A scripted status overrides the tracked one; this id was Unknown a moment ago.
    AndroidNotifications::ScriptStatus(id, Status::Delivered);
    EXPECT_EQ(AndroidNotifications::CheckScheduledNotificationStatus(id), Status::Delivered);
    // The script is removed first, so that the Unavailable below comes from the API level alone.
    AndroidNotifications::ClearScriptedStatus(id);
    AndroidPermissions::SetApiLevel(22);
    EXPECT_EQ(AndroidNotifications::CheckScheduledNotificationStatus(id), Status::Unavailable);
}

TEST_F(AndroidNotificationsTest, ReceivedNotificationsReachMainOncePerFrameInOrder) {
    std::vector<std::string> received;
    auto subscription = AndroidNotifications::OnNotificationReceived().Subscribe([&](const PackageIntent& intent) {
        EXPECT_TRUE(engine::MainThread::IsMainThread());
        received.push_back(std::to_string(intent.id) + " " + intent.channel + " " + intent.notification.title);
    });
    const int32_t a = Send("late", 2000);
    const int32_t b = Send("early", 1000);
    Send("future", 5000);
    // Due notifications go out by fire time, not by id: "early" (id 2, time 1000) precedes "late"
    // (id 1, time 2000). "future" at 5000 stays scheduled.
    EXPECT_EQ(AndroidNotifications::DeliverDue(3000), (std::vector<int32_t>{b, a}));
    // Delivery just queues the event; subscribers run during Drain.
    EXPECT_TRUE(received.empty());
    engine::MainThread::Drain();
    EXPECT_EQ(received, (std::vector<std::string>{"2 general early", "1 general late"}));

    // Shown while the app is not running: nothing to hand over.
    received.clear();
    // False means the app isn't running. "future" is due by 6000 and gets displayed, making three
    // with the earlier two, but no event is raised.
    AndroidNotifications::DeliverDue(6000, false);
    engine::MainThread::Drain();
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(AndroidNotifications::DisplayedNotifications().size(), 3u);

    subscription.Unsubscribe();
    // Deliver takes an id and needs no current time, so the fire time plays no part.
    AndroidNotifications::Deliver(Send("x"));
    engine::MainThread::Drain();
    EXPECT_TRUE(received.empty());
}

TEST_F(AndroidNotificationsTest, WhatTheSystemDoesNotShow) {
    struct Case {
        std::string what;
        int32_t apiLevel;
        bool granted;
        ChannelImportance importance;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"granted on 33", 33, true, ChannelImportance::Default, true},
        {"not granted on 33", 33, false, ChannelImportance::Default, false},
        {"no runtime permission on 32", 32, false, ChannelImportance::Default, true},
        {"blocked channel", 33, true, ChannelImportance::None, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AndroidPermissions::SetApiLevel(c.apiLevel);
        AndroidPermissions::SetGranted(AndroidPermissions::kPostNotifications, c.granted);
        // Registering an existing channel keeps its importance, so without the deletion the None
        // of the last row would never take effect.
        AndroidNotifications::DeleteNotificationChannel("general");
        AndroidNotifications::RegisterNotificationChannel(Channel("general", c.importance));
        // Sending succeeds in all four rows; a missing permission or blocked channel shows up at
        // delivery.
        const int32_t id = Send(c.what);
        EXPECT_EQ(AndroidNotifications::Deliver(id), c.shown);
        // A notification that wasn't shown is Unknown, not Scheduled: the failed delivery still
        // used it up.
        EXPECT_EQ(AndroidNotifications::CheckScheduledNotificationStatus(id),
                  c.shown ? Status::Delivered : Status::Unknown);
    }
}

TEST_F(AndroidNotificationsTest, TheTappedNotificationIsTheLastIntent) {
    EXPECT_EQ(AndroidNotifications::GetLastNotificationIntent(), std::nullopt);
    const int32_t id = Send("open me");
    EXPECT_FALSE(AndroidNotifications::Tap(id));  // not shown yet
    AndroidNotifications::Deliver(id, false);
    EXPECT_TRUE(AndroidNotifications::Tap(id));
    auto intent = AndroidNotifications::GetLastNotificationIntent();
    ASSERT_TRUE(intent);
    EXPECT_EQ(intent->id, id);
    EXPECT_EQ(intent->channel, "general");
    EXPECT_EQ(intent->notification.intentData, R"({"campaign_id":"spring","source":"Local"})");
    EXPECT_TRUE(AndroidNotifications::DisplayedNotifications().empty());  // cancelled when tapped

    PackageNotification sticky = Note("sticky");
    sticky.shouldAutoCancel = false;
    const int32_t kept = AndroidNotifications::SendNotification(sticky, "general");
    AndroidNotifications::Deliver(kept);
    AndroidNotifications::Tap(kept);
    // Just the sticky one is left, since its tap doesn't dismiss it; the first was removed by its
    // own tap.
    EXPECT_EQ(AndroidNotifications::DisplayedNotifications().size(), 1u);

    // Overrides the intent left by the taps above, so a test can simulate a start without a
    // notification.
    AndroidNotifications::ScriptLastIntent(std::nullopt);
    EXPECT_EQ(AndroidNotifications::GetLastNotificationIntent(), std::nullopt);
}

TEST_F(AndroidNotificationsTest, RepeatingNotificationsAndSettings) {
    PackageNotification daily = Note("daily", 100);
    daily.repeatInterval = 86400;
    const int32_t id = AndroidNotifications::SendNotification(daily, "general");
    EXPECT_TRUE(AndroidNotifications::Deliver(id));
    auto scheduled = AndroidNotifications::ScheduledNotifications();
    ASSERT_EQ(scheduled.size(), 1u);
    // Delivering a repeating notification schedules it again one interval after its old fire time,
    // here 100 + 86400 = 86500, under the entry that was already there.
    EXPECT_EQ(scheduled[0].notification.fireTime, 100 + 86400);

    AndroidNotifications::OpenNotificationSettings();
    AndroidNotifications::OpenNotificationSettings("general");
    // Opening the settings without a channel is recorded as an empty optional, which keeps it
    // distinct from a channel id.
    EXPECT_EQ(AndroidNotifications::SettingsOpened(),
              (std::vector<std::optional<std::string>>{std::nullopt, "general"}));
    EXPECT_EQ(AndroidNotifications::InitializeCount(), 1);
}

}  // namespace
