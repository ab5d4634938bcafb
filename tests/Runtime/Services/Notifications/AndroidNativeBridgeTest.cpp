/*
 * Exercises the Android notification bridge against service classes whose channels, permission
 * answers and deliveries the tests control. Building the bridge already reads and changes the
 * registered channels, so tests seed channels before they call Make. Scheduling turns a built
 * notification into a system record with campaign and source packed into its intent data, and a
 * tap or delivery is read back from there. Tests of listeners drain the main thread before they
 * look at what was raised.
 */
#include "Runtime/Services/Notifications/AndroidNativeBridge.h"

#include <gtest/gtest.h>

#include "Runtime/Services/Notifications/ExtensionMethods.h"
#include "tests/Runtime/Services/Notifications/NotificationTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Orvane::Platform::Notifications;
using Orvane::Platform::Notifications::Android::ExtensionMethods;
using platform::services::AndroidNotifications;
using platform::services::AndroidPermissions;
namespace pkg = platform::services;

// The order matters: tests take general and store by index 0 and 1, and compare whole lists of
// ids.
const std::vector<NotificationChannel> kGameChannels = {
    NotificationChannel("general", "General", "General game notifications"),
    NotificationChannel("store", "Store", "Notifications about discounts and promotions"),
    NotificationChannel("news", "News", "News and updates"),
};

class AndroidNativeBridgeTest : public ::testing::Test {
protected:
    // Call this only after seeding channels, because the constructor registers them. The bridge
    // reports through env.analytics, so tests can read its events there.
    std::unique_ptr<AndroidNativeBridge> Make(bool analyticsOn = true) {
        const NotificationCenterOptions options(analyticsOn, kGameChannels);
        return std::make_unique<AndroidNativeBridge>(options, env.deviceInfo,
                                                     std::make_shared<NotificationAnalytics>(env.analytics), nullptr);
    }

    // A fixture member outlives the locals of a test body, so the environment is still there when
    // a bridge is destroyed.
    NotificationEnvironment env;
};

TEST_F(AndroidNativeBridgeTest, StartRemovesStaleChannelsRegistersTheOptionsAndReportsThem) {
    // A channel the options don't know, which must be deleted and not come back.
    pkg::PackageChannel old;
    old.id = "legacy";
    old.name = "Legacy";
    pkg::PackageChannel changed = ExtensionMethods::ToPackageChannel(kGameChannels[1]);
    // High differs from the Default importance in the options, so store must be deleted and
    // registered again.
    changed.importance = pkg::ChannelImportance::High;
    AndroidNotifications::SeedSystemChannel(old);
    AndroidNotifications::SeedSystemChannel(changed);
    AndroidNotifications::SeedSystemChannel(ExtensionMethods::ToPackageChannel(kGameChannels[0]));  // unchanged: kept

    // Must exist before Make, since both log lines are written while the bridge is being built.
    LogCapture log;
    auto bridge = Make();

    // general is missing from this list because its seeded form equals the one in the options.
    EXPECT_EQ(AndroidNotifications::DeletedChannels(), (std::vector<std::string>{"legacy", "store"}));
    std::vector<std::string> ids;
    for (const auto& c : AndroidNotifications::GetNotificationChannels()) ids.push_back(c.id);
    // general keeps its place, store returns in its new form, and news is added for the first
    // time.
    EXPECT_EQ(ids, (std::vector<std::string>{"general", "store", "news"}));
    EXPECT_EQ(AndroidNotifications::GetNotificationChannel("store")->importance, pkg::ChannelImportance::Default);
    ASSERT_EQ(env.analytics->Names(), std::vector<std::string>{"notifications:ChannelStatus"});
    // One parameter for each of the three channels, all in a single event.
    EXPECT_EQ(env.analytics->events[0].parameters.size(), 3u);
    EXPECT_EQ(log.Infos(), (std::vector<std::string>{"[Notification] Android notification bridge initialized.",
                                                     "[Notification] Android channels registered."}));
}

TEST_F(AndroidNativeBridgeTest, AChannelWithAVibrationPatternIsAlwaysRegisteredAfresh) {
    NotificationChannel buzzing("general", "General", "General game notifications");
    buzzing.VibrationPattern = std::vector<int64_t>{0, 100};
    // Seeded from the same object that goes into the options, so the two differ in nothing. The
    // channel is still deleted and registered again, so the vibration pattern alone rules out
    // keeping it.
    AndroidNotifications::SeedSystemChannel(ExtensionMethods::ToPackageChannel(buzzing));
    const NotificationCenterOptions options(false, {buzzing});
    // With analytics off the bridge is given no analytics object, and construction must cope with
    // the null.
    AndroidNativeBridge bridge(options, env.deviceInfo, nullptr, nullptr);
    EXPECT_EQ(AndroidNotifications::DeletedChannels(), std::vector<std::string>{"general"});
    EXPECT_TRUE(AndroidNotifications::GetNotificationChannel("general").has_value());
}

// One row of the authorization table: the API level and permission grant that go in, and the
// status that must come out.
struct AuthCase {
    int32_t apiLevel;
    bool granted;
    AuthorizationStatus status;
};

class BridgeAuthorizationCases : public AndroidNativeBridgeTest, public ::testing::WithParamInterface<AuthCase> {};

TEST_P(BridgeAuthorizationCases, StatusFromApiLevelAndPermission) {
    // Level and grant are set before the bridge exists, so the status is checked for a bridge that
    // starts in that state.
    env.SetApiLevel(GetParam().apiLevel);
    env.Grant(GetParam().granted);
    auto bridge = Make();
    EXPECT_EQ(bridge->AuthorizationStatus(), GetParam().status);
}

// At 32 the missing grant is ignored, from 33 on it decides, and the row for 34 shows that the
// rule is not tied to one level.
INSTANTIATE_TEST_SUITE_P(Table, BridgeAuthorizationCases, ::testing::Values(
    AuthCase{32, false, AuthorizationStatus::Authorized},  // no runtime permission below 33
    AuthCase{33, false, AuthorizationStatus::Denied},
    AuthCase{33, true, AuthorizationStatus::Authorized},
    AuthCase{34, false, AuthorizationStatus::Denied}));

TEST_F(AndroidNativeBridgeTest, RequestWhenAuthorizedDoesNothing) {
    // Level 32 needs no runtime permission, so the bridge is authorized without a grant and has
    // nothing to ask for.
    env.SetApiLevel(32);
    auto bridge = Make();
    int raised = 0;
    auto sub = bridge->AuthorizationChanged().Subscribe([&](AuthorizationStatus, bool) { ++raised; });
    bridge->RequestAuthorization();
    // Runs whatever may be pending, so that a count of zero means nothing was raised and not that
    // it had yet to run.
    engine::MainThread::Drain();
    EXPECT_EQ(AndroidPermissions::RequestCount(AndroidPermissions::kPostNotifications), 0);
    EXPECT_EQ(raised, 0);
}

// Pairs the user's answer with the status and the second event argument, the don't-ask-again flag,
// that listeners must receive.
struct AnswerCase {
    AndroidPermissions::Answer answer;
    AuthorizationStatus status;
    bool dontAskAgain;
};

class PermissionAnswerCases : public AndroidNativeBridgeTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(PermissionAnswerCases, EachAnswerRaisesItsStatusAndFlag) {
    // Scripted before the request, so the dialog is answered without a further call; the test that
    // scripts nothing has to answer its open dialog by hand.
    AndroidPermissions::ScriptAnswer(AndroidPermissions::kPostNotifications, GetParam().answer);
    auto bridge = Make();
    std::vector<std::pair<AuthorizationStatus, bool>> seen;
    auto sub = bridge->AuthorizationChanged().Subscribe([&](AuthorizationStatus s, bool d) { seen.emplace_back(s, d); });
    bridge->RequestAuthorization();
    engine::MainThread::Drain();
    // The whole list is compared, so an event raised twice fails as surely as a wrong one.
    EXPECT_EQ(seen, (std::vector<std::pair<AuthorizationStatus, bool>>{{GetParam().status, GetParam().dontAskAgain}}));
}

// Both refusals give Denied; only the flag tells a plain refusal from one that rules out asking
// again.
INSTANTIATE_TEST_SUITE_P(Table, PermissionAnswerCases, ::testing::Values(
    AnswerCase{AndroidPermissions::Answer::Grant, AuthorizationStatus::Authorized, false},
    AnswerCase{AndroidPermissions::Answer::Deny, AuthorizationStatus::Denied, false},
    AnswerCase{AndroidPermissions::Answer::DenyAndDontAskAgain, AuthorizationStatus::Denied, true}));

TEST_F(AndroidNativeBridgeTest, AnAnswerAfterTheBridgeIsGoneIsDropped) {
    auto bridge = Make();
    bridge->RequestAuthorization();  // the dialog stays open
    bridge.reset();
    // The true result shows that a dialog was still open, so the answer really does arrive after
    // the bridge is destroyed.
    EXPECT_TRUE(AndroidPermissions::AnswerOpenDialogs(AndroidPermissions::kPostNotifications,
                                                      AndroidPermissions::Answer::Grant));
    engine::MainThread::Drain();  // nothing left to call: must not crash
}

TEST_F(AndroidNativeBridgeTest, TheScheduledRecordCarriesTheFixedFieldsAndIntentData) {
    env.Grant();
    auto bridge = Make();
    auto built = NotificationBuilder::Create(std::string("Energy full"), std::string("Come back"))
                     .WithDateTimeTrigger(DateTime(std::chrono::seconds(1766721600)))
                     .WithCustomChannel(std::string("store"))
                     .WithCampaign(std::string("c1"))
                     .WithAppIcon(std::string("icon_small"), NotificationColor{1, 0.5f, 0, 1})
                     .WithAdditionalIcon(std::string("icon_large"))
                     .Build();
    ASSERT_TRUE(built.IsSuccessful());
    // Fixes the next system id, which the bridge hands back as decimal text: 41 becomes "41".
    AndroidNotifications::SetNextId(41);
    EXPECT_EQ(bridge->ScheduleLocalNotification(*built.Value()), "41");

    const auto sent = AndroidNotifications::SentNotifications();
    ASSERT_EQ(sent.size(), 1u);
    // The channel travels beside the notification and not inside it, so it is compared separately.
    EXPECT_EQ(sent[0].channel, "store");
    pkg::PackageNotification expected;
    expected.title = "Energy full";
    expected.text = "Come back";
    // The fire time is in whole Unix seconds, the same number the trigger was built from.
    expected.fireTime = 1766721600;
    // The builder was never given this or shouldAutoCancel; the conversion sets both by itself.
    expected.number = 1;
    expected.shouldAutoCancel = true;
    expected.color = pkg::NotificationColor{1, 0.5f, 0, 1};
    expected.smallIcon = "icon_small";
    expected.largeIcon = "icon_large";
    // The source is written by its name, and the text must match character for character, key
    // order included.
    expected.intentData = R"({"campaign_id":"c1","source":"Local"})";
    EXPECT_EQ(sent[0].notification, expected);

    // Without a campaign the key is still written, with a JSON null, where it might have been left
    // out.
    built.Value()->SetCampaignId(std::nullopt);
    EXPECT_EQ(ExtensionMethods::ToAndroidNotification(*built.Value()).intentData,
              R"({"campaign_id":null,"source":"Local"})");
}

TEST_F(AndroidNativeBridgeTest, TheTappedNotificationComesBackWithItsCampaign) {
    env.Grant();
    auto bridge = Make();
    NotificationData data;
    // Before any tap the call returns false and the output still equals a default record.
    EXPECT_FALSE(bridge->TryToGetLastInteractedNotification(data));
    EXPECT_EQ(data, NotificationData{});

    auto built = NotificationBuilder::Create(std::string("T"), std::string("D"))
                     .WithDateTimeTrigger(DateTime(std::chrono::seconds(1766718000)))
                     .WithCustomChannel(std::string("general"))
                     .WithCampaign(std::string("c1"))
                     .Build();
    const std::string id = bridge->ScheduleLocalNotification(*built.Value());
    // The bridge gives ids as text while the system side takes integers, hence the conversion.
    // Delivery comes first, then the tap.
    ASSERT_TRUE(AndroidNotifications::Deliver(std::stoi(id), false));
    ASSERT_TRUE(AndroidNotifications::Tap(std::stoi(id)));

    ASSERT_TRUE(bridge->TryToGetLastInteractedNotification(data));
    EXPECT_EQ(data.Id, id);
    EXPECT_EQ(data.ChannelId, "general");
    EXPECT_EQ(data.Title, "T");
    EXPECT_EQ(data.Description, "D");
    // Campaign and source are not fields of the system record; they return by way of the intent
    // data written at scheduling.
    EXPECT_EQ(data.CampaignId, "c1");
    EXPECT_EQ(data.Source, NotificationSource::Local);
    EXPECT_EQ(data.FireDate, DateTime(std::chrono::seconds(1766718000)));
}

struct IntentCase {
    // Used as the test name by the generator at the end of the table, so it must be unique and
    // contain no spaces or punctuation.
    const char* what;
    const char* intentData;
    std::optional<std::string> campaign;
    NotificationSource source;
};

class IntentDataCases : public ::testing::TestWithParam<IntentCase> {};

TEST_P(IntentDataCases, CampaignAndSourceFromTheIntentData) {
    // The id, channel and otherwise empty notification stay the same for every row, so the intent
    // data alone decides campaign and source.
    pkg::PackageIntent intent{12, "news", {}};
    intent.notification.intentData = GetParam().intentData;
    const auto data = ExtensionMethods::ToNotificationData(intent);
    EXPECT_EQ(data.Id, "12");
    EXPECT_EQ(data.CampaignId, GetParam().campaign);
    EXPECT_EQ(data.Source, GetParam().source);
}

// The source is read by exact name or by a number in a string, as "2" gives Remote. An unreadable
// source also discards a valid campaign: in NotStrings, UnknownName and UndefinedNumber "c1" is
// present, yet no campaign is expected.
INSTANTIATE_TEST_SUITE_P(Table, IntentDataCases, ::testing::Values(
    IntentCase{"Empty", "", std::nullopt, NotificationSource::Unknown},
    IntentCase{"Local", R"({"campaign_id":"c1","source":"Local"})", "c1", NotificationSource::Local},
    IntentCase{"NullCampaign", R"({"campaign_id":null,"source":"Local"})", std::nullopt, NotificationSource::Local},
    IntentCase{"ByNumber", R"({"source":"2"})", std::nullopt, NotificationSource::Remote},
    IntentCase{"NoKeys", R"({"other":"x"})", std::nullopt, NotificationSource::Unknown},
    // Unreadable data from the system: no campaign, source Unknown, instead of a failure.
    IntentCase{"NotJson", "{campaign", std::nullopt, NotificationSource::Unknown},
    IntentCase{"NotAnObject", R"(["c1"])", std::nullopt, NotificationSource::Unknown},
    IntentCase{"NotStrings", R"({"campaign_id":"c1","source":1})", std::nullopt, NotificationSource::Unknown},
    IntentCase{"UnknownName", R"({"campaign_id":"c1","source":"local"})", std::nullopt, NotificationSource::Unknown},
    IntentCase{"UndefinedNumber", R"({"campaign_id":"c1","source":"7"})", std::nullopt, NotificationSource::Unknown}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(AndroidNativeBridgeTest, IdsThatAreNotSystemIdsAreRefused) {
    auto bridge = Make();
    // An id must be a whole decimal number that fits the system's 32-bit ids. "12x" has trailing
    // text, and 4294967296 is 2 to the power 32, which would wrap to 0 if it were cut down to 32
    // bits.
    for (const char* bad : {"abc", "", "12x", "4294967296"}) {
        const auto result = bridge->CancelScheduledNotification(bad);
        ASSERT_FALSE(result.IsSuccessful()) << bad;
        EXPECT_EQ(result.Exception()->Message(), "The id parameter is invalid.");
        // The same bad id is reported in two ways: cancelling returns a failed result, while the
        // status check throws.
        EXPECT_THROW(bridge->CheckNotificationStatus(bad), std::invalid_argument);
    }
    // None of the refused ids got as far as the system, so 17 is the only one in the list
    // afterwards.
    EXPECT_TRUE(AndroidNotifications::CancelledIds().empty());
    EXPECT_TRUE(bridge->CancelScheduledNotification("17").IsSuccessful());
    EXPECT_EQ(AndroidNotifications::CancelledIds(), std::vector<int32_t>{17});
}

TEST_F(AndroidNativeBridgeTest, ReceivedNotificationsReachListenersUntilDisposed) {
    env.Grant();
    auto bridge = Make();
    std::vector<NotificationData> seen;
    auto sub = bridge->NotificationReceived().Subscribe([&](const NotificationData& d) { seen.push_back(d); });
    auto built = NotificationBuilder::Create(std::string("T"), std::string("D"))
                     .WithDateTimeTrigger(DateTime(std::chrono::seconds(1766718000)))
                     .WithCustomChannel(std::string("general"))
                     .Build();
    const int id = std::stoi(bridge->ScheduleLocalNotification(*built.Value()));
    AndroidNotifications::Deliver(id);
    // Listeners are checked only after the drain, which runs the work waiting for the main thread.
    engine::MainThread::Drain();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Source, NotificationSource::Local);

    bridge->Dispose();
    // Scheduling still works after Dispose and the delivery is asserted to succeed, so the
    // unchanged count comes from listeners being cut off and not from a notification that was
    // never delivered.
    const int second = std::stoi(bridge->ScheduleLocalNotification(*built.Value()));
    ASSERT_TRUE(AndroidNotifications::Deliver(second));
    engine::MainThread::Drain();
    EXPECT_EQ(seen.size(), 1u);
}

}  // namespace
