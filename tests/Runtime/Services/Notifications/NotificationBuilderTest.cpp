/*
 * Checks what the notification builder accepts and what it hands back. A table runs combinations
 * of title, description and trigger through Build, whose result holds either a notification or an
 * exception, and settles which error wins when several apply: length before missing text, and
 * title before description. The remaining tests cover default values, overwriting by later calls,
 * the record shared between builder and result, and building again after a failure.
 */
#include "Runtime/Services/Notifications/Notification.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

using Orvane::Platform::ConstraintException;
using Orvane::Platform::InvalidOperationException;
using namespace Orvane::Platform::Notifications;

// Counts units and not bytes, so a unit may be a character of several bytes; n of zero or less
// gives an empty string.
std::string Repeat(const std::string& unit, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += unit;
    return out;
}

struct Case {
    const char* what;
    std::optional<std::string> title;
    std::optional<std::string> description;
    bool trigger;
    const char* error;  // nullptr: success
    // Picks which of the two exception types is expected. It has no effect when error is null,
    // because the test returns before reading it.
    bool invalidOperation;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class NotificationBuildCases : public ::testing::TestWithParam<Case> {};

TEST_P(NotificationBuildCases, ChecksInOrderAndStopsAtTheFirstFailure) {
    const Case c = GetParam();
    auto builder = NotificationBuilder::Create(c.title, c.description);
    if (c.trigger) builder.WithDateTimeTrigger(DateTime{} + std::chrono::seconds(1));  // long past: still fine
    const auto result = builder.Build();
    if (c.error == nullptr) {
        ASSERT_TRUE(result.IsSuccessful()) << c.what;
        ASSERT_NE(result.Value(), nullptr);
        EXPECT_EQ(result.Value()->Title(), c.title);
        // The checks below expect a failed result and read its exception, so a successful row must
        // stop here.
        return;
    }
    ASSERT_FALSE(result.IsSuccessful()) << c.what;
    EXPECT_EQ(result.Exception()->Message(), c.error) << c.what;
    if (c.invalidOperation) {
        // The message alone would not show the type: a missing trigger is an invalid operation,
        // while bad text is a broken constraint.
        EXPECT_NE(dynamic_cast<const InvalidOperationException*>(result.Exception().get()), nullptr) << c.what;
    } else {
        EXPECT_NE(dynamic_cast<const ConstraintException*>(result.Exception().get()), nullptr) << c.what;
    }
}

// The limits are counted in UTF-16 units, as the table rows with emoji show.
const char* const kTitleSize = "Title exceeded the maximum size of 50 characters.";
const char* const kDescriptionSize = "Description exceeded the maximum size of 150 characters.";

// Lengths are tested at the limit and one past it. The two-byte row has 50 characters in 100 bytes
// but only 50 UTF-16 units, so it fits, which rules out counting bytes.
INSTANTIATE_TEST_SUITE_P(Table, NotificationBuildCases, ::testing::Values(
    Case{"limits exactly", Repeat("t", 50), Repeat("d", 150), true, nullptr, false},
    Case{"title 51", Repeat("t", 51), "d", true, kTitleSize, false},
    Case{"description 151", "t", Repeat("d", 151), true, kDescriptionSize, false},
    Case{"both too long: title wins", Repeat("t", 51), Repeat("d", 151), true, kTitleSize, false},
    Case{"title too long beats missing trigger", Repeat("t", 51), "d", false, kTitleSize, false},
    // U+1F600 is two UTF-16 units: 25 of them fill the title, 26 overflow it though only 26 characters.
    Case{"surrogate pairs at the limit", Repeat("\xF0\x9F\x98\x80", 25), "d", true, nullptr, false},
    Case{"surrogate pairs over the limit", Repeat("\xF0\x9F\x98\x80", 26), "d", true, kTitleSize, false},
    Case{"50 two-byte characters fit", Repeat("\xC3\xA9", 50), "d", true, nullptr, false},
    Case{"long description beats missing title", std::nullopt, Repeat("d", 151), true, kDescriptionSize, false},
    Case{"missing title", std::nullopt, "d", true, "Title cannot be null or empty.", false},
    Case{"empty title", "", "d", true, "Title cannot be null or empty.", false},
    Case{"missing description", "t", std::nullopt, true, "Description cannot be null or empty.", false},
    Case{"empty title before empty description", "", "", true, "Title cannot be null or empty.", false},
    Case{"no trigger", "t", "d", false, "Cannot create notification without a trigger", true}));

TEST(NotificationBuilder, FreshNotificationDefaults) {
    auto builder = NotificationBuilder::Create("t", "d");
    const auto result = builder.WithDateTimeTrigger(DateTime{}).Build();
    ASSERT_TRUE(result.IsSuccessful());
    const auto& n = *result.Value();
    // The app icon starts as an empty string that is present, unlike the other optional fields,
    // which start without a value.
    EXPECT_EQ(n.AppIconId(), std::optional<std::string>(""));
    EXPECT_FALSE(n.AdditionalIconId().has_value());
    EXPECT_FALSE(n.ChannelId().has_value());
    EXPECT_FALSE(n.CampaignId().has_value());
    EXPECT_EQ(n.Color(), NotificationColor{});
    // A default DateTime still counts as a trigger: Build asks whether one was set, not whether
    // its value makes sense.
    EXPECT_EQ(n.FireTime(), DateTime{});
}

TEST(NotificationBuilder, CallsChainOverwriteAndKeepChangingTheBuiltRecord) {
    const NotificationColor red{1, 0, 0, 1};
    const DateTime when = DateTime{} + std::chrono::hours(1000000);
    auto builder = NotificationBuilder::Create("t", "d");
    // The channel is set twice on purpose; the later call wins, so "energy" is expected below.
    builder.WithCustomChannel("a").WithCustomChannel("energy").WithCampaign("c").WithAppIcon("icon", red)
        .WithAdditionalIcon("big").WithDateTimeTrigger(when);
    const auto first = builder.Build();
    ASSERT_TRUE(first.IsSuccessful());
    EXPECT_EQ(first.Value()->ChannelId(), std::optional<std::string>("energy"));
    EXPECT_EQ(first.Value()->CampaignId(), std::optional<std::string>("c"));
    EXPECT_EQ(first.Value()->AppIconId(), std::optional<std::string>("icon"));
    EXPECT_EQ(first.Value()->Color(), red);
    EXPECT_EQ(first.Value()->AdditionalIconId(), std::optional<std::string>("big"));
    EXPECT_EQ(first.Value()->FireTime(), when);

    // The result holds the builder's own record.
    builder.WithAppIcon("other");
    // first was built before this change and still shows it, so a caller who needs a fixed record
    // must not go on using the builder.
    EXPECT_EQ(first.Value()->AppIconId(), std::optional<std::string>("other"));
    // Setting an icon without a color puts the color back to its default, so the earlier red is
    // not kept.
    EXPECT_EQ(first.Value()->Color(), NotificationColor{});
}

TEST(NotificationBuilder, StaysUsableAfterAFailure) {
    auto builder = NotificationBuilder::Create("t", "d");
    // Fails for want of a trigger. The title and description survive the failure, so adding the
    // trigger is all the next Build needs.
    EXPECT_FALSE(builder.Build().IsSuccessful());
    EXPECT_TRUE(builder.WithDateTimeTrigger(DateTime{}).Build().IsSuccessful());
}

}  // namespace
