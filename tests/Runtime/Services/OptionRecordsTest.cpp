/*
 * Pins the defaults and small rules of the option and record types that callers pass to the
 * services: channels, purchases, configuration, metagame connection, AB tests, store and audience.
 * The tests are independent and mostly build a value and read it back. Some go further and check a
 * conversion, a JSON round trip or whether a copy shares its contents with the source. Only the
 * audience endpoint test changes process-wide state, and it puts the test configuration back at
 * its end.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "Runtime/Services/ABTest/ABTestOptions.h"
#include "Runtime/Services/Audience/AudienceOptions.h"
#include "Runtime/Services/Configuration/ConfigurationOptions.h"
#include "Runtime/Services/Metagame/MetagameConnectionOptions.h"
#include "Runtime/Services/Notifications/NotificationCenterOptions.h"
#include "Runtime/Services/Purchases/PurchasesOptions.h"
#include "Runtime/Services/Store/StoreOptions.h"
#include "tests/support/TestDeployment.h"

namespace {

using namespace Orvane::Platform;

TEST(NotificationChannel, DefaultsAndEnabled) {
    using namespace Notifications;
    const NotificationChannel channel("energy", "Energy", "Energy is full");
    EXPECT_EQ(channel.Id, "energy");
    EXPECT_EQ(channel.Name, "Energy");
    EXPECT_EQ(channel.Description, "Energy is full");
    EXPECT_EQ(channel.NotificationImportance, NotificationImportance::Default);
    // The casts pin the numeric values as well as the names; they match Android's own constants
    // for default importance and public visibility, so renumbering the enums would break that
    // match.
    EXPECT_EQ(static_cast<int>(channel.NotificationImportance), 3);
    EXPECT_TRUE(channel.CanShowBadge);
    EXPECT_TRUE(channel.EnableVibration);
    EXPECT_FALSE(channel.VibrationPattern.has_value());
    EXPECT_FALSE(channel.EnableLights);
    EXPECT_FALSE(channel.CanBypassDnd);
    EXPECT_EQ(channel.LockScreenVisibility, LockScreenVisibility::Public);
    EXPECT_EQ(static_cast<int>(channel.LockScreenVisibility), 1);
    EXPECT_TRUE(channel.Enabled());

    // Importance None is what makes a channel disabled; Low still counts as enabled.
    EXPECT_FALSE(NotificationChannel("a", "b", "c", NotificationImportance::None).Enabled());
    EXPECT_TRUE(NotificationChannel("a", "b", "c", NotificationImportance::Low).Enabled());
}

// The flag depends on the constructor: a channel list alone turns analytics on, an explicit bool
// decides for itself, and the default constructor leaves it off with no channels.
TEST(NotificationCenterOptions, AnalyticsFlagByConstructor) {
    using namespace Notifications;
    const std::vector<NotificationChannel> channels{{"a", "b", "c"}};
    EXPECT_TRUE(NotificationCenterOptions(channels).SendNotificationAnalytics());
    EXPECT_EQ(NotificationCenterOptions(channels).ChannelData().size(), 1u);
    EXPECT_FALSE(NotificationCenterOptions(false, channels).SendNotificationAnalytics());
    // The std::string wrapper matters. A bare literal converts to bool more readily than to
    // std::string, so it could pick the flag overload and pass this check without testing the text
    // one.
    EXPECT_TRUE(NotificationCenterOptions(std::string("push"), channels).SendNotificationAnalytics());
    const NotificationCenterOptions empty;
    EXPECT_FALSE(empty.SendNotificationAnalytics());
    EXPECT_TRUE(empty.ChannelData().empty());
}

TEST(PurchasesOptions, DefaultsRetryTextsAndTimeout) {
    using namespace Purchases;
    const PurchasesOptions options({ProductConfiguration("gems_100", ProductType::ConsumableInAppPurchase)});
    EXPECT_EQ(options.StartPurchaseTimeoutInSeconds(), 8);
    EXPECT_EQ(options.ProductConfigs().at(0).Sku(), "gems_100");
    EXPECT_FALSE(options.PurchasesInitialized());
    // A retry popup with standard texts exists even if the caller gives none.
    ASSERT_NE(options.GetRetryPopupConfig(), nullptr);
    EXPECT_EQ(options.GetRetryPopupConfig()->ToString(),
              "Title: Retry purchase; Message: Purchase was not completed due to an internal error. Please try "
              "again.; Retry Button Title: Try again; Cancel Button Title: Cancel");

    auto custom = std::make_shared<RetryPopupConfig>();
    custom->Title = "Again?";
    const PurchasesOptions withConfig({}, custom, nullptr, 20);
    // Compares pointers: the caller's object is kept, not a copy, and none of the default texts
    // are merged into it.
    EXPECT_EQ(withConfig.GetRetryPopupConfig(), custom);
    EXPECT_EQ(withConfig.StartPurchaseTimeoutInSeconds(), 20);
}

TEST(ConfigurationOptions, Defaults) {
    const Configuration::ConfigurationOptions options;
    // Compared as a float, unlike the whole-second timeouts of the purchase and metagame options.
    EXPECT_FLOAT_EQ(options.DefaultTimeoutInSeconds(), 3.0f);
    EXPECT_FALSE(options.DisableFetchOnInit());
    EXPECT_FALSE(options.DefaultScope().has_value());
    EXPECT_FALSE(options.Initialized());
}

TEST(MetagameConnectionOptions, DefaultsAndSharedHandshakeMap) {
    Metagame::MetagameConnectionOptions options;
    // The map is created with the options, so callers can add to it without a null check.
    ASSERT_NE(options.HandshakeParameters, nullptr);
    EXPECT_TRUE(options.HandshakeParameters->empty());
    EXPECT_EQ(options.ConnectionTimeoutInSeconds, 4);
    EXPECT_TRUE(options.IsAutomaticReconnectionEnabled);
    EXPECT_EQ(options.ConnectionRetries, 0);
    EXPECT_FALSE(options.RemoveCanceledQueuedRequests);
    EXPECT_EQ(options.CustomQueueServerErrorHandler, nullptr);

    options.SetHost("game.example");
    options.SetPort(3014);
    options.CertificateName = "cert";
    // This and the next two values differ from the defaults checked above (true, 4 and 0), so a
    // field that the conversion forgot would be noticed.
    options.IsAutomaticReconnectionEnabled = false;
    options.ConnectionTimeoutInSeconds = 9;
    options.ConnectionRetries = 2;
    const auto client = options.ToMetagameClientOptions();
    EXPECT_EQ(client->Host(), "game.example");
    EXPECT_EQ(client->Port(), 3014);
    EXPECT_EQ(client->CertificateName(), "cert");
    EXPECT_FALSE(client->EnableReconnect());
    EXPECT_EQ(client->ConnectionTimeout(), 9);
    EXPECT_EQ(client->ConnectionRetries(), 2);

    // The builder adds "stack" after deriving: the client sees it.
    (*options.HandshakeParameters)["stack"] = "blue";
    EXPECT_EQ(client->HandshakeParameters()->at("stack"), "blue");
}

// Burning marks a test by making its version negative, and versions of zero or below are not
// tracked. The sign change is one-way: 5 becomes -5, and a second Burn leaves it at -5 instead of
// flipping it back. Zero has no negative form and stays 0, which is untracked anyway.
TEST(ABTestTest, BurnTrackableAndText) {
    ABTest::ABTestTest test;
    test.name = "t";
    test.version = 3;
    test.group = "B";
    // The text form is name, version and group, as in t:3=B.
    EXPECT_EQ(test.ToString(), "t:3=B");
    EXPECT_TRUE(test.IsTrackable());

    test.version = 5;
    test.Burn();
    EXPECT_EQ(test.version, -5);
    test.Burn();
    EXPECT_EQ(test.version, -5);
    EXPECT_FALSE(test.IsTrackable());

    ABTest::ABTestTest zero;
    zero.Burn();
    EXPECT_EQ(zero.version, 0);
    EXPECT_FALSE(zero.IsTrackable());
    EXPECT_EQ(zero.FormattedGroup(), "(undef)");
    zero.group = "";
    EXPECT_EQ(zero.FormattedGroup(), "(undef)");
}

TEST(ABTestTest, StatesThatStopTracking) {
    ABTest::ABTestTest test;
    // A positive version, so that the state alone decides the results below.
    test.version = 1;
    for (const char* state : {"noanalytics", "finished"}) {
        test.state = state;
        EXPECT_FALSE(test.IsTrackable()) << state;
    }
    // Relies on "finished" being the last state in the loop, since the test still holds it here.
    EXPECT_TRUE(test.IsFinished());
    test.state = "running";
    EXPECT_TRUE(test.IsTrackable());
    EXPECT_FALSE(test.IsFinished());
}

TEST(ABTestConfig, JsonRoundTripKeepsMissingTexts) {
    // The input has an unknown member, "extra", and no group, to show that the first is ignored
    // and the second stays nullopt instead of becoming a text.
    const auto j = nlohmann::ordered_json::parse(
        R"({"tests":[{"name":"t","version":2,"state":"running","isKivraExperiment":true,"extra":1}],
            "KivraTracking":{"trackingKey":"k"}})");
    const auto config = j.get<ABTest::ABTestConfig>();
    ASSERT_TRUE(config.tests.has_value());
    const auto& test = config.tests->at(0);
    EXPECT_EQ(test.name, std::optional<std::string>("t"));
    EXPECT_FALSE(test.group.has_value());
    EXPECT_TRUE(test.isKivraExperiment);
    EXPECT_EQ(config.KivraTracking->trackingKey, "k");
    EXPECT_EQ(config.KivraTracking->trackingValue, "");
    // Writing the config and reading it again must give equal tests, so a missing group has to
    // survive the trip as missing.
    const auto back = nlohmann::ordered_json(config).get<ABTest::ABTestConfig>();
    EXPECT_EQ(back.tests, config.tests);
}

TEST(StoreOptions, CopyIsIndependent) {
    // The adapter interfaces belong to the store service; a token pointer stands in, never used.
    static int token = 0;
    const auto keepAlive = std::make_shared<int>(0);
    Store::StoreOptions source(12);
    // This shared_ptr constructor takes ownership from keepAlive but points at the token.
    // Releasing the last copy therefore frees the int and never runs a destructor on the token.
    // The pointer may be compared but must not be dereferenced.
    source.ContentGiver = std::shared_ptr<Store::IContentGiver>(keepAlive, reinterpret_cast<Store::IContentGiver*>(&token));
    int calls = 0;
    source.StoreInitialized = [&calls](const auto&, const auto&) { ++calls; };
    Store::StoreOptions copy(source);
    EXPECT_EQ(copy.StartPurchaseTimeoutInSeconds(), 12);
    EXPECT_EQ(copy.ContentGiver, source.ContentGiver);
    // Called through the copy, yet it raises the counter captured in the source's handler, so the
    // handler was carried over.
    copy.StoreInitialized(nullptr, std::nullopt);
    EXPECT_EQ(calls, 1);

    // Clearing the copy's members must leave the source's untouched; this would fail if both
    // shared one set of fields.
    copy.ContentGiver = nullptr;
    copy.StoreInitialized = nullptr;
    EXPECT_NE(source.ContentGiver, nullptr);
    EXPECT_TRUE(source.StoreInitialized);
    EXPECT_EQ(Store::StoreOptions().StartPurchaseTimeoutInSeconds(), 0);
}

TEST(AudienceOptions, TheDefaultEndpointByEnvironmentComesFromTheDeployment) {
    DeploymentConfig config;
    config.Set("audience.production_url", "https://prod.example/audience");
    config.Set("audience.staging_url", "https://staging.example/audience");
    // Replaces the configuration for the whole process, so the defaults below are looked up from
    // it.
    DeploymentConfig::SetForTests(config);
    EXPECT_EQ(Audience::AudienceOptions::DefaultApiUrl(PlatformEnvironment::Production), "https://prod.example/audience");
    // Each environment other than Production in this list uses the staging address, so Sandbox and
    // Development have none of their own.
    for (auto env : {PlatformEnvironment::Sandbox, PlatformEnvironment::Development, PlatformEnvironment::Staging}) {
        EXPECT_EQ(Audience::AudienceOptions::DefaultApiUrl(env), "https://staging.example/audience");
    }
    // With nothing configured the lookup still returns a value instead of throwing.
    DeploymentConfig::SetForTests({});
    EXPECT_EQ(Audience::AudienceOptions::DefaultApiUrl(PlatformEnvironment::Production), "");
    // Puts the shared test configuration back for the tests that run later in the same process.
    InstallTestDeploymentConfig();
}

TEST(Audience, JsonNames) {
    const Audience::Audience a(42, true);
    // ordered_json keeps the members in the order they were written, so the exact text can be
    // compared.
    EXPECT_EQ(nlohmann::ordered_json(a).dump(), R"({"id":42,"is_default":true})");
    // A missing is_default is read as false rather than rejected.
    EXPECT_EQ(nlohmann::ordered_json::parse(R"({"id":7})").get<Audience::Audience>(), Audience::Audience(7, false));
}

}  // namespace
