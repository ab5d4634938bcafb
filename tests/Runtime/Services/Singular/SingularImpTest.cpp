#include "Runtime/Services/Singular/SingularImp.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "Runtime/Core/Identification/InstallInfo.h"
#include "engine/async/MainThread.h"
#include "platform/facebook/FacebookSdk.h"
#include "platform/singular/SingularSdk.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakePlayer.h"
#include "tests/support/IdentificationStub.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingLogger.h"

namespace {

using Orvane::Platform::DeploymentConfig;
using Orvane::Platform::IInstallInfo;
using Orvane::Platform::InstallInfo;
using Orvane::Platform::PlatformEnvironment;
using Orvane::Platform::Singular::SingularImp;
using Orvane::Platform::Singular::SingularLinkParams;
using platform::singular::SingularEventRecord;
using platform::singular::SingularSdk;

class PlayerIdentification : public IdentificationStub {
public:
    std::string DeviceId() const override { return "first-install-7"; }
    std::shared_ptr<IInstallInfo> CurrentInstall() const override {
        return std::make_shared<InstallInfo>(player, "1.33.1", "3.0", "1", "install-9", 0);
    }
};

// Dummy keys of the forms the deployment file holds.
DeploymentConfig DummyKeys() {
    DeploymentConfig config;
    config.Set(SingularImp::ProductionKeyName, "dummy_0000aaaa");
    config.Set(SingularImp::ProductionSecretName, "00000000000000000000000000000001");
    config.Set(SingularImp::NonProductionKeyName, "dummy_test_0000bbbb");
    config.Set(SingularImp::NonProductionSecretName, "00000000000000000000000000000002");
    return config;
}

class SingularImpTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SingularSdk::ResetForTests();
        platform::facebook::FacebookSdk::ResetForTests();
    }
    void TearDown() override {
        engine::MainThread::Drain();
        SingularSdk::ResetForTests();
        platform::facebook::FacebookSdk::ResetForTests();
        DeploymentConfig::ResetForTests();
        EngineFixture::TearDown();
    }

    SingularSdk& sdk = SingularSdk::Get();
    std::shared_ptr<PlayerIdentification> identification = std::make_shared<PlayerIdentification>();
};

struct EnvironmentCase {
    PlatformEnvironment environment;
    const char* key;
    const char* secret;
};

class SingularKeysByEnvironment : public SingularImpTest, public ::testing::WithParamInterface<EnvironmentCase> {};

TEST_P(SingularKeysByEnvironment, OnlyProductionUsesTheProductionPair) {
    const EnvironmentCase c = GetParam();
    SingularImp singular(identification, c.environment, DummyKeys());
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(sdk.ApiKey(), c.key);
    EXPECT_EQ(sdk.ApiSecret(), c.secret);
}

INSTANTIATE_TEST_SUITE_P(Table, SingularKeysByEnvironment, ::testing::Values(
    EnvironmentCase{PlatformEnvironment::Production, "dummy_0000aaaa", "00000000000000000000000000000001"},
    EnvironmentCase{PlatformEnvironment::Staging, "dummy_test_0000bbbb", "00000000000000000000000000000002"},
    EnvironmentCase{PlatformEnvironment::Sandbox, "dummy_test_0000bbbb", "00000000000000000000000000000002"},
    EnvironmentCase{PlatformEnvironment::Internal, "dummy_test_0000bbbb", "00000000000000000000000000000002"},
    EnvironmentCase{PlatformEnvironment::Alpha, "dummy_test_0000bbbb", "00000000000000000000000000000002"},
    EnvironmentCase{PlatformEnvironment::Development, "dummy_test_0000bbbb", "00000000000000000000000000000002"}));

TEST_F(SingularImpTest, TheProcessWideDeploymentConfigurationGivesTheKeys) {
    DeploymentConfig::SetForTests(DummyKeys());
    SingularImp singular(identification, PlatformEnvironment::Production);
    EXPECT_EQ(sdk.ApiKey(), "dummy_0000aaaa");
}

TEST_F(SingularImpTest, StartSetsTheIdsWithOverrideBeforeInitializingThenTheUserId) {
    // Left from an earlier start: replaced, not kept.
    sdk.SetGlobalProperty("iu", "old-install", true);
    const size_t before = sdk.Calls().All().size();

    SingularImp singular(identification, PlatformEnvironment::Production, DummyKeys());

    const auto all = sdk.Calls().All();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()),
              (std::vector<std::string>{"SetGlobalProperty(iu,install-9,True)",
                                        "SetGlobalProperty(fiu,first-install-7,True)", "Initialize(dummy_0000aaaa)",
                                        "UnsetCustomUserId()", "SetCustomUserId(acc-1)"}));
    EXPECT_EQ(sdk.GetGlobalProperties(),
              (std::map<std::string, std::string>{{"fiu", "first-install-7"}, {"iu", "install-9"}}));
    EXPECT_EQ(sdk.CustomUserId(), "acc-1");
}

TEST_F(SingularImpTest, EachPlayerChangeUnsetsThenSetsTheAccountId) {
    SingularImp singular(identification, PlatformEnvironment::Production, DummyKeys());
    sdk.ResetForTests();  // only the calls from here on

    identification->PlayerUpdated().Raise(std::make_shared<FakePlayer>("acc-2"));
    EXPECT_EQ(sdk.CustomUserId(), "acc-2");
    // The same id again is still unset first.
    identification->PlayerUpdated().Raise(std::make_shared<FakePlayer>("acc-2"));
    EXPECT_EQ(sdk.Calls().All(), (std::vector<std::string>{"UnsetCustomUserId()", "SetCustomUserId(acc-2)",
                                                           "UnsetCustomUserId()", "SetCustomUserId(acc-2)"}));
}

TEST_F(SingularImpTest, AGoneWrapperNoLongerFollowsThePlayer) {
    { SingularImp singular(identification, PlatformEnvironment::Production, DummyKeys()); }
    identification->PlayerUpdated().Raise(std::make_shared<FakePlayer>("acc-2"));
    EXPECT_EQ(sdk.CustomUserId(), "acc-1");
}

TEST_F(SingularImpTest, OnlyAValidFacebookAppIdIsCopied) {
    auto& facebook = platform::facebook::FacebookSdk::Get();
    { SingularImp singular(identification, PlatformEnvironment::Production, DummyKeys()); }
    EXPECT_EQ(sdk.Calls().Count("SetFacebookAppId"), 0u);

    facebook.SetAppId("1234567890");
    SingularSdk::ResetForTests();
    { SingularImp singular(identification, PlatformEnvironment::Production, DummyKeys()); }
    EXPECT_EQ(sdk.FacebookAppId(), "1234567890");
    EXPECT_EQ(sdk.Calls().All().front(), "SetFacebookAppId(1234567890)");
}

TEST_F(SingularImpTest, MissingKeysWarnWithoutShowingAnyValue) {
    LogCapture log;
    DeploymentConfig noKeys;
    SingularImp singular(identification, PlatformEnvironment::Staging, noKeys);
    EXPECT_EQ(log.Warnings(),
              std::vector<std::string>{"[Singular] No API key pair is configured for the Staging environment"});
    EXPECT_EQ(sdk.ApiKey(), "");
}

TEST_F(SingularImpTest, OperationsForwardToTheSdk) {
    SingularImp singular(identification, PlatformEnvironment::Production, DummyKeys());

    singular.SendEvent("mission_won");
    const double price = 4.99;
    singular.SendCustomRevenueEvent("gross_revenue", "USD", price);
    singular.SendCustomRevenueEvent("net_revenue", "USD", 0.7 * price);
    EXPECT_EQ(sdk.Events(), (std::vector<SingularEventRecord>{{"mission_won", std::nullopt, std::nullopt},
                                                               {"gross_revenue", "USD", price},
                                                               {"net_revenue", "USD", 0.7 * price}}));

    EXPECT_FALSE(singular.SetGlobalProperty("iu", "other", false));
    EXPECT_TRUE(singular.SetGlobalProperty("level", "12", false));
    singular.UnsetGlobalProperty("fiu");
    EXPECT_EQ(singular.GetGlobalProperties(),
              (std::map<std::string, std::string>{{"iu", "install-9"}, {"level", "12"}}));
    singular.ClearGlobalProperties();
    EXPECT_TRUE(singular.GetGlobalProperties().empty());

    singular.SetSingularLinkHandler([](const SingularLinkParams&) {});
    singular.SetDeferredDeepLinkHandler([](const std::string&) {});
    EXPECT_TRUE(sdk.ResolveLink({}));
    EXPECT_TRUE(sdk.ResolveDeferredDeepLink("orvane://deferred"));
}

TEST(SingularLinkParams, ReadsAndWritesItsJsonNames) {
    const auto j = nlohmann::ordered_json::parse(
        R"({"deeplink":"orvane://x","passthrough":"p","is_deferred":true,"url_parameters":{"a":"1"}})");
    const auto params = j.get<SingularLinkParams>();
    EXPECT_EQ(params.DeepLink, "orvane://x");
    EXPECT_EQ(params.Passthrough, "p");
    EXPECT_TRUE(params.IsDeferred);
    EXPECT_EQ(params.UrlParameters, (std::map<std::string, std::string>{{"a", "1"}}));
    EXPECT_EQ(nlohmann::ordered_json(params), j);
    EXPECT_FALSE(nlohmann::ordered_json::parse("{}").get<SingularLinkParams>().IsDeferred);
}

}  // namespace
