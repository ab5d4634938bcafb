/*
 * Pins the date layouts and the analytics events sent for notifications. The date tests fix an
 * offset or time zone, format known instants and parse them back. The event tests call a sender
 * wired to the recording analytics of a NotificationEnvironment, then compare event ids and
 * complete attribute lists, where order counts. That environment puts local time three hours west
 * of UTC, so one instant reads 03:00 in UTC and 00:00 locally.
 */
#include "Runtime/Services/Notifications/NotificationAnalytics.h"

#include <gtest/gtest.h>

#include "Runtime/Services/Notifications/NotificationDates.h"
#include "tests/Runtime/Services/Notifications/NotificationTestSupport.h"
#include "tests/support/ScopedTimeZone.h"

namespace {

using namespace Orvane::Platform::Notifications;
using Attributes = std::vector<std::pair<std::string, std::string>>;

DateTime At(int64_t unixMs) { return DateTime(std::chrono::milliseconds(unixMs)); }

class NotificationAnalyticsTest : public ::testing::Test {
protected:
    NotificationEnvironment env;
    // Must stay below env: members are initialised in declaration order, and this one reads
    // env.analytics.
    NotificationAnalytics sender{env.analytics};
};

TEST(NotificationDates, LayoutsOfTheFileAndTheEvents) {
    NotificationEnvironment env;  // three hours west of UTC
    const DateTime whole = At(NotificationEnvironment::kNowMs);
    // 123400 microseconds are 0.1234 seconds. The ISO layout drops trailing zeros, and leaves the
    // fraction out altogether for a whole second.
    const DateTime fraction = whole + std::chrono::microseconds(123400);
    EXPECT_EQ(FormatLocalIso(whole), "2025-12-26T00:00:00-03:00");
    EXPECT_EQ(FormatLocalIso(fraction), "2025-12-26T00:00:00.1234-03:00");
    EXPECT_EQ(FormatUtcAnalytics(whole), "12/26/2025 03:00:00 +00:00");
    EXPECT_EQ(FormatLocalAnalytics(whole), "12/26/2025 00:00:00 -03:00");

    // The offset is in minutes: 330 is +05:30, which turns 03:00 UTC into 08:30. The UTC layout
    // must not move with it.
    engine::Clock::SetBaseUtcOffsetForTests(330);
    EXPECT_EQ(FormatLocalIso(whole), "2025-12-26T08:30:00+05:30");
    EXPECT_EQ(FormatUtcAnalytics(whole), "12/26/2025 03:00:00 +00:00");

    // Both zone forms read back to the same instant, fractions included.
    EXPECT_EQ(ParseIso("2025-12-26T00:00:00.1234-03:00"), fraction);
    // Both inputs name their own zone, so the +05:30 now in force has no influence on the instant.
    EXPECT_EQ(ParseIso("2025-12-26T03:00:00Z"), whole);
    EXPECT_EQ(ParseIso(FormatLocalIso(fraction)), fraction);
    // A date in another layout gives an empty result.
    EXPECT_FALSE(ParseIso("26/12/2025"));
}

TEST(NotificationDates, LocalTimesCarryTheOffsetInForceAtThatInstantDaylightSavingIncluded) {
    ScopedTimeZone zone(ScopedTimeZone::Berlin);
    const DateTime winter = At(1736942400000);  // 2025-01-15T12:00:00Z
    const DateTime summer = At(1752580800000);  // 2025-07-15T12:00:00Z
    const DateTime autumnChange = At(1761440400000);  // 2025-10-26T01:00:00Z: 03:00 summer time is 02:00
    EXPECT_EQ(FormatLocalIso(winter), "2025-01-15T13:00:00+01:00");
    EXPECT_EQ(FormatLocalIso(summer), "2025-07-15T14:00:00+02:00");
    // 30 minutes before the change is 00:30 UTC, plus two hours 02:30; 30 minutes after it is
    // 01:30 UTC, plus one hour again 02:30. Only the printed offset keeps the two apart.
    EXPECT_EQ(FormatLocalIso(autumnChange - std::chrono::minutes(30)), "2025-10-26T02:30:00+02:00");
    EXPECT_EQ(FormatLocalIso(autumnChange + std::chrono::minutes(30)), "2025-10-26T02:30:00+01:00");
    EXPECT_EQ(FormatLocalAnalytics(winter), "01/15/2025 13:00:00 +01:00");
    EXPECT_EQ(FormatLocalAnalytics(summer), "07/15/2025 14:00:00 +02:00");
    EXPECT_EQ(FormatUtcAnalytics(summer), "07/15/2025 12:00:00 +00:00");

    // The two 02:30 of the autumn night read back apart; a date without a zone is local time.
    EXPECT_EQ(ParseIso(FormatLocalIso(autumnChange - std::chrono::minutes(30))), autumnChange - std::chrono::minutes(30));
    EXPECT_EQ(ParseIso(FormatLocalIso(autumnChange + std::chrono::minutes(30))), autumnChange + std::chrono::minutes(30));
    // The offset comes from the date being parsed: 14:00 in July less two hours and 13:00 in
    // January less one hour both give 12:00 UTC.
    EXPECT_EQ(ParseIso("2025-07-15T14:00:00"), summer);
    EXPECT_EQ(ParseIso("2025-01-15T13:00:00"), winter);

    // The opened date is the device's own clock at that moment.
    engine::Clock::SetNowForTests(1752580800000);
    EXPECT_EQ(FormatLocalAnalytics(LocalNow()), "07/15/2025 14:00:00 +02:00");
    // The clock is shared by the whole process, so the fixed time is lifted before other tests
    // run.
    engine::Clock::ResetForTests();
}

TEST_F(NotificationAnalyticsTest, EventsCarryTheirAttributesInOrder) {
    // One hour after the environment's fixed time of 03:00 UTC, hence 04:00:00 in each
    // scheduled_date below.
    const DateTime fire = At(NotificationEnvironment::kNowMs + 3600000);
    sender.NotificationScheduled("7", std::string("general"), std::string("c1"), fire);
    // Without a campaign the attribute is left out entirely and not sent empty, as the second
    // event shows.
    sender.NotificationScheduled("8", std::string("store"), std::nullopt, fire);
    // The last argument becomes the background attribute, written as the text True or False.
    sender.NotificationDelivered("7", std::string("general"), std::string("c1"), fire, true);
    sender.NotificationOpened("7", std::string("general"), std::nullopt, fire, false);
    sender.NotificationCanceled("8");

    const auto& e = env.analytics->events;
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].eventId, "notifications:NotificationScheduled");
    EXPECT_EQ(e[0].parameters, (Attributes{{"unique_id", "7"}, {"channel", "general"}, {"campaign_id", "c1"},
                                           {"scheduled_date", "12/26/2025 04:00:00 +00:00"}}));
    EXPECT_EQ(e[1].parameters, (Attributes{{"unique_id", "8"}, {"channel", "store"},
                                           {"scheduled_date", "12/26/2025 04:00:00 +00:00"}}));
    EXPECT_EQ(e[2].eventId, "notifications:NotificationDelivered");
    EXPECT_EQ(e[2].parameters, (Attributes{{"unique_id", "7"}, {"channel", "general"}, {"campaign_id", "c1"},
                                           {"background", "True"}, {"scheduled_date", "12/26/2025 04:00:00 +00:00"}}));
    EXPECT_EQ(e[3].eventId, "notifications:NotificationOpened");
    // The two dates use different zones: the scheduled one is in UTC, while the opened one is the
    // current local time with its offset.
    EXPECT_EQ(e[3].parameters,
              (Attributes{{"unique_id", "7"}, {"channel", "general"}, {"background", "False"},
                          {"scheduled_date", "12/26/2025 04:00:00 +00:00"}, {"opened_date", "12/26/2025 00:00:00 -03:00"}}));
    EXPECT_EQ(e[4].eventId, "notifications:NotificationCanceled");
    EXPECT_EQ(e[4].parameters, (Attributes{{"unique_id", "8"}}));
    // None of these events may be marked one-time, since each can happen again for other
    // notifications.
    for (const auto& sent : e) EXPECT_FALSE(sent.oneTime);
}

TEST_F(NotificationAnalyticsTest, ChannelStatusIsFalseOnlyForImportanceNone) {
    // Channel ids serve as attribute names, in the order given. Low importance still reports True;
    // only None turns a channel to False.
    sender.ChannelStatus({NotificationChannel("general", "General", "g"),
                          NotificationChannel("store", "Store", "s", NotificationImportance::None),
                          NotificationChannel("news", "News", "n", NotificationImportance::Low)});
    ASSERT_EQ(env.analytics->events.size(), 1u);
    EXPECT_EQ(env.analytics->events[0].eventId, "notifications:ChannelStatus");
    EXPECT_EQ(env.analytics->events[0].parameters,
              (Attributes{{"general", "True"}, {"store", "False"}, {"news", "True"}}));
}

struct PermissionCase {
    AuthorizationStatus status;
    // The stored don't-ask-again value; a negative number means that nothing is stored.
    int32_t pref;
    const char* statusText;
    const char* dontAskAgain;
};

class PermissionStatusCases : public NotificationAnalyticsTest, public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(PermissionStatusCases, StatusTextAndTheStoredFlag) {
    const auto c = GetParam();
    // Written before the event is sent, because the sender looks the flag up itself and takes only
    // the status as an argument.
    if (c.pref >= 0) engine::Prefs::SetInt(NotificationAnalytics::DontAskAgainKey, c.pref);
    sender.PermissionStatus(c.status);
    ASSERT_EQ(env.analytics->events.size(), 1u);
    EXPECT_EQ(env.analytics->events[0].eventId, "notifications:PermissionStatus");
    EXPECT_EQ(env.analytics->events[0].parameters,
              (Attributes{{"status", c.statusText}, {"dont_ask_again", c.dontAskAgain}}));
}

// A missing value and 0 read as False, while 1 and 2 both read as True. For Authorized the stored
// 1 is ignored and False is sent.
INSTANTIATE_TEST_SUITE_P(Table, PermissionStatusCases, ::testing::Values(
    PermissionCase{AuthorizationStatus::NotDetermined, -1, "unknown", "False"},  // preference missing
    PermissionCase{AuthorizationStatus::NotDetermined, 1, "unknown", "True"},
    PermissionCase{AuthorizationStatus::Denied, 0, "denied", "False"},
    PermissionCase{AuthorizationStatus::Denied, 2, "denied", "True"},
    PermissionCase{AuthorizationStatus::Authorized, 1, "authorized", "False"}));

}  // namespace
