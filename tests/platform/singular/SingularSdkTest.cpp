/*
 * Tests the attribution SDK double, a singleton that stores settings, records events and revenue,
 * and passes resolved links to handlers. Events count just after Initialize; earlier ones are
 * dropped. A call log keeps the order of the start-up calls, and links reach their handlers when
 * MainThread::Drain runs. The singleton is reset around each test because its properties, handlers
 * and log would otherwise persist.
 */
#include "platform/singular/SingularSdk.h"

#include <gtest/gtest.h>

#include "engine/async/MainThread.h"

namespace {

using namespace platform::singular;

class SingularSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThread::ResetForTests();
        SingularSdk::ResetForTests();
    }
    void TearDown() override { SingularSdk::ResetForTests(); }
};

TEST_F(SingularSdkTest, GlobalPropertiesHonourTheReplaceFlagAndTheLimit) {
    auto& sdk = SingularSdk::Get();
    EXPECT_TRUE(sdk.SetGlobalProperty("iu", "install-1", true));
    // The last argument allows replacing an existing value. Without it the call returns false and
    // the old value stays.
    EXPECT_FALSE(sdk.SetGlobalProperty("iu", "install-2", false));
    EXPECT_EQ(sdk.GetGlobalProperties().at("iu"), "install-1");
    EXPECT_TRUE(sdk.SetGlobalProperty("iu", "install-3", true));
    EXPECT_EQ(sdk.GetGlobalProperties().at("iu"), "install-3");

    // Together with "iu" these four fill the five places the limit allows.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(sdk.SetGlobalProperty("k" + std::to_string(i), "v", false));
    // The replace flag doesn't help here: the key is new, so it would need a place of its own.
    EXPECT_FALSE(sdk.SetGlobalProperty("sixth", "v", true));
    EXPECT_EQ(sdk.GetGlobalProperties().size(), SingularSdk::kMaxGlobalProperties);

    sdk.UnsetGlobalProperty("k0");
    EXPECT_EQ(sdk.GetGlobalProperties().count("k0"), 0u);
    sdk.ClearGlobalProperties();
    EXPECT_TRUE(sdk.GetGlobalProperties().empty());
}

TEST_F(SingularSdkTest, StartUpOrderIsRecordedAndTheSecretIsNotLogged) {
    auto& sdk = SingularSdk::Get();
    sdk.SetFacebookAppId("123456789012345");
    (void)sdk.SetGlobalProperty("iu", "install-1", true);
    (void)sdk.SetGlobalProperty("fiu", "device-7", true);
    // The log entry expected below holds just the key; the second argument can be read back
    // through ApiSecret but isn't written to the log.
    sdk.Initialize("kestro_1a2b3c4d", "0123456789abcdef0123456789abcdef");
    sdk.UnsetCustomUserId();
    sdk.SetCustomUserId("account-9");

    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(sdk.ApiKey(), "kestro_1a2b3c4d");
    EXPECT_EQ(sdk.ApiSecret(), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(sdk.FacebookAppId(), "123456789012345");
    EXPECT_EQ(sdk.CustomUserId(), "account-9");
    // Comparing the whole list pins the order of the calls and shows that nothing else was logged.
    EXPECT_EQ(sdk.Calls().All(),
              (std::vector<std::string>{"SetFacebookAppId(123456789012345)", "SetGlobalProperty(iu,install-1,True)",
                                        "SetGlobalProperty(fiu,device-7,True)", "Initialize(kestro_1a2b3c4d)",
                                        "UnsetCustomUserId()", "SetCustomUserId(account-9)"}));
    sdk.UnsetCustomUserId();
    EXPECT_FALSE(sdk.CustomUserId());
}

TEST_F(SingularSdkTest, EventsAreSentOnlyOnceInitialized) {
    auto& sdk = SingularSdk::Get();
    sdk.Event("StartHeroOne");
    // The early event is counted and discarded, not queued: the list below has one StartHeroOne,
    // the one sent after Initialize.
    EXPECT_EQ(sdk.DroppedEvents(), 1);

    sdk.Initialize("k", "s");
    sdk.Event("StartHeroOne");
    sdk.CustomRevenue("gross_revenue", "USD", 9.99);
    // The expectation repeats this same product, so the doubles compare equal without a tolerance.
    sdk.CustomRevenue("net_revenue", "USD", 0.7 * 9.99);
    EXPECT_EQ(sdk.Events(), (std::vector<SingularEventRecord>{{"StartHeroOne", std::nullopt, std::nullopt},
                                                               {"gross_revenue", "USD", 9.99},
                                                               {"net_revenue", "USD", 0.7 * 9.99}}));
    EXPECT_EQ(sdk.Calls().Of("CustomRevenue").front(), "CustomRevenue(gross_revenue,USD,9.99)");
}

TEST_F(SingularSdkTest, ResolvedLinksReachTheirHandlersOnTheMainThread) {
    auto& sdk = SingularSdk::Get();
    // With no handler set, resolving reports false and the link isn't delivered.
    EXPECT_FALSE(sdk.ResolveLink({}));
    EXPECT_FALSE(sdk.ResolveDeferredDeepLink("x"));

    std::vector<std::string> seen;
    sdk.SetSingularLinkHandler([&](const SingularLinkParams& p) {
        seen.push_back(p.DeepLink + "|" + p.Passthrough + "|" + (p.IsDeferred ? "deferred" : "direct") + "|" +
                       p.UrlParameters.at("utm"));
    });
    sdk.SetDeferredDeepLinkHandler([&](const std::string& link) { seen.push_back("ddl:" + link); });
    EXPECT_TRUE(sdk.ResolveLink({"kestro://store", "pt", true, {{"utm", "fb"}}}));
    EXPECT_TRUE(sdk.ResolveDeferredDeepLink("kestro://inbox"));
    // A true result means the link was accepted; the handlers haven't run yet. Drain then calls
    // them in the order the links were resolved.
    EXPECT_TRUE(seen.empty());
    engine::MainThread::Drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"kestro://store|pt|deferred|fb", "ddl:kestro://inbox"}));
}

}  // namespace
