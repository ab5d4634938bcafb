#include "Runtime/Services/RemoteConfig/RemoteConfig.h"

#include <gtest/gtest.h>

#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "Runtime/Core/Environment/OrvanePlatformOptions.h"
#include "Runtime/Core/Utilities/AndroidActivityAccessor.h"
#include "Runtime/Services/RemoteConfig/RemoteConfigLifecycleListener.h"
#include "engine/io/Prefs.h"
#include "engine/loop/Engine.h"
#include "platform/backend/LocalHttpBackend.h"
#include "platform/java/BridgeServices.h"
#include "platform/java/JavaVm.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeInstallInfo.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NetworkingFakes.h"
#include "tests/support/OfflineSafeDateTime.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestDeployment.h"

namespace {

using namespace Orvane::Platform;
using namespace Orvane::Platform::RemoteConfig;
using Orvane::Platform::Networking::NameValueCollection;
using platform::java::BridgeServices;

// A JSON record type for roots.
struct Box {
    int size = 0;
};
void from_json(const nlohmann::ordered_json& j, Box& box) { box.size = j.at("size").get<int>(); }

class InstalledIdentification : public IdentificationStub {
public:
    std::shared_ptr<IInstallInfo> FirstInstall() const override {
        return std::make_shared<FakeInstallInfo>("install-1", 1709294400, "3.0", "1");  // 2024-03-01
    }
    std::string AdId() const override { return "ad-1"; }
    std::string GameBuildNumber() const override { return build; }
    std::string build = "57";
};

// One download the service asked for, answered by the test.
struct Download {
    std::string url, path, login, password;
    NameValueCollection query;
    std::function<void(bool, const std::string&)> completion;
};

class RemoteConfigTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::java::JavaVm::ResetForTests();
        AndroidActivityAccessor::ResetForTests();
    }
    void TearDown() override {
        services.clear();
        RemoteConfigLifecycleListener::Dispose();
        AndroidActivityAccessor::ResetForTests();
        platform::java::JavaVm::ResetForTests();
        EngineFixture::TearDown();
    }

    std::shared_ptr<RemoteConfigOptions> Options(PlatformEnvironment environment) {
        auto options = std::make_shared<RemoteConfigOptions>();
        options->Options = std::make_shared<OrvanePlatformOptions>("P", environment);
        return options;
    }

    Orvane::Platform::RemoteConfig::RemoteConfig& Make(PlatformEnvironment environment = PlatformEnvironment::Production,
                                     std::vector<Download>* into = nullptr) {
        std::vector<Download>* sink = into ? into : &downloads;
        services.push_back(std::make_unique<Orvane::Platform::RemoteConfig::RemoteConfig>(
            Options(environment), nullptr, deviceInfo, identification,
            [sink](const std::string& url, const std::string& path, const std::string& login,
                   const std::string& password, std::function<void(bool, const std::string&)> completion,
                   const NameValueCollection& query) {
                sink->push_back({url, path, login, password, query, std::move(completion)});
            }));
        return *services.back();
    }

    // The service's first frame, which starts the first download.
    static void FirstFrame() { engine::Engine::Tick(0.0f); }

    static std::vector<std::string> JavaData() { return BridgeServices::Get().RemoteConfigData(); }

    TempFolder folder;
    OfflineSafeDateTime trustedClock;
    std::shared_ptr<networking_test::AndroidDeviceInfo> deviceInfo = std::make_shared<networking_test::AndroidDeviceInfo>();
    std::shared_ptr<InstalledIdentification> identification = std::make_shared<InstalledIdentification>();
    std::vector<Download> downloads;
    std::vector<std::unique_ptr<Orvane::Platform::RemoteConfig::RemoteConfig>> services;
};

TEST_F(RemoteConfigTest, QueryDescribesTheDeviceInstallAndPlayerThenTheCustomCollections) {
    auto& service = Make();
    auto shared = std::make_shared<NameValueCollection>(NameValueCollection{{"abt[x]", "1"}, {"REGION", "EU"}});
    service.AddCustomParameters(shared);
    service.AddCustomParameters(shared);  // the same object again: ignored
    service.AddCustomParameters(std::make_shared<NameValueCollection>(NameValueCollection{{"abt[x]", "1"}}));
    service.AddCustomParameters(std::make_shared<NameValueCollection>());  // empty: ignored

    const NameValueCollection query = service.GetQueryParameters();
    EXPECT_EQ(query.AllKeys(),
              (std::vector<std::string>{"region", "language", "os_v", "device_type", "adid", "activation_date", "fiu",
                                        "fresh_install", "platform", "lib_v", "game_v", "bundle_id", "build_n",
                                        "player_id", "project_id", "project_environment", "abt[x]"}));
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"os_v", "13"},          {"device_type", "Headless HX1"}, {"adid", "ad-1"},     {"activation_date", "2024-03-01"},
        {"fiu", "device-1"},     {"fresh_install", "True"},       {"platform", "android"}, {"lib_v", "1.33.1"},
        {"game_v", "3.0"},       {"bundle_id", "com.orvaneworks.game"}, {"build_n", "57"}, {"player_id", "acc-1"},
        {"project_id", "token-1"}, {"project_environment", "production"}};
    for (const auto& [key, value] : expected) EXPECT_EQ(query.GetValues(key), std::vector<std::string>{value}) << key;
    // Names compare without case: a repeated name gets one more value under the first spelling.
    EXPECT_EQ(query.GetValues("region"), (std::vector<std::string>{"", "EU"}));
    EXPECT_EQ(query.GetValues("abt[x]"), (std::vector<std::string>{"1", "1"}));

    identification->build = "0";
    EXPECT_EQ(service.GetQueryParameters().GetValues("build_n"), std::vector<std::string>{"1"});
}

TEST_F(RemoteConfigTest, CredentialsFollowTheEnvironment) {
    for (const auto& [environment, production] :
         std::vector<std::pair<PlatformEnvironment, bool>>{{PlatformEnvironment::Production, true},
                                                           {PlatformEnvironment::Alpha, true},
                                                           {PlatformEnvironment::Staging, false},
                                                           {PlatformEnvironment::Development, false},
                                                           {PlatformEnvironment::Sandbox, false}}) {
        const auto credentials = RemoteConfigApiCredentials::DefaultCredentials(*Options(environment));
        EXPECT_EQ(credentials.Endpoint, production ? "https://remote-config.platform.test/"
                                                   : "https://remote-config.stag.platform.test/");
        EXPECT_EQ(credentials.User, "rcuser");
        EXPECT_EQ(credentials.Password, production ? "ProductionPasswd" : "stagpass");
    }
}

TEST_F(RemoteConfigTest, DownloadAtFirstFrameStoresANewDocumentAndHandsItToJava) {
    auto& service = Make();
    std::vector<std::string> events;
    auto s1 = service.DownloadStarted().Subscribe([&] { events.push_back("started"); });
    auto s2 = service.ConfigChanged().Subscribe([&] { events.push_back("changed"); });
    auto s3 = service.ConfigUnchanged().Subscribe([&] { events.push_back("unchanged"); });
    auto s4 = service.DownloadFinished().Subscribe([&] { events.push_back("finished"); });
    EXPECT_EQ(BridgeServices::Get().RemoteConfigInitCount(), 1);
    EXPECT_TRUE(downloads.empty());

    FirstFrame();
    ASSERT_EQ(downloads.size(), 1u);
    EXPECT_EQ(downloads[0].url, "https://remote-config.platform.test/");
    EXPECT_EQ(downloads[0].path, "/config");
    EXPECT_EQ(downloads[0].login, "rcuser");
    EXPECT_EQ(downloads[0].password, "ProductionPasswd");
    EXPECT_TRUE(JavaData().empty());  // nothing stored yet

    const std::string document = R"({"box":{"size":3}})";
    downloads[0].completion(true, document);
    EXPECT_EQ(engine::Prefs::GetString("RemoteConfig.CacheData.Production"), document);
    EXPECT_EQ(JavaData(), std::vector<std::string>{document});
    const auto box = service.Get<Box>("box");
    EXPECT_EQ(box->size, 3);

    // After a forced update the same text is a change (the stored one was emptied); then the
    // same text again changes nothing and keeps the parsed roots.
    service.ForceUpdate();
    downloads[1].completion(true, document);
    const auto parsed = service.Get<Box>("box");
    service.UpdateLocalConfig(document);
    EXPECT_EQ(service.Get<Box>("box"), parsed);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "changed", "finished", "started", "changed", "finished",
                                                "unchanged"}));
}

TEST_F(RemoteConfigTest, AStoredDocumentIsReadAtOnceAndHandedToJavaAtTheFirstFrame) {
    engine::Prefs::SetString("RemoteConfig.CacheData.Staging", R"({"box":{"size":7}})");
    auto& service = Make(PlatformEnvironment::Staging);
    EXPECT_EQ(service.Get<Box>("box")->size, 7);
    FirstFrame();
    EXPECT_EQ(JavaData(), std::vector<std::string>{R"({"box":{"size":7}})"});
    EXPECT_EQ(downloads.size(), 1u);
    EXPECT_EQ(downloads[0].url, "https://remote-config.stag.platform.test/");
}

TEST_F(RemoteConfigTest, LookupsFallBackToTheDefaultAndCacheIt) {
    auto& service = Make();
    auto fallback = std::make_shared<Box>(Box{9});
    // No document: the default, not cached.
    EXPECT_EQ(service.Get<Box>("box", fallback), fallback);
    EXPECT_EQ(service.Get<Box>("box")->size, 0);

    service.UpdateLocalConfig(R"({"other":{"size":1},"nil":null,"bad":{"size":"x"}})");
    const auto missing = service.Get<Box>("box", fallback);
    EXPECT_EQ(missing, fallback);
    EXPECT_EQ(service.Get<Box>("box", std::make_shared<Box>(Box{4})), fallback);  // the cached one
    EXPECT_EQ(service.Get<Box>("nil", fallback), fallback);                          // JSON null: the default
    EXPECT_EQ(service.Get<Box>("other")->size, 1);

    LogCapture log;
    EXPECT_EQ(service.Get<Box>("bad")->size, 0);
    service.UpdateLocalConfig("not json");
    EXPECT_EQ(service.Get<Box>("other")->size, 0);
    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 2u);
    for (const auto& error : errors) {
        EXPECT_TRUE(error.starts_with("[RemoteConfig] Could not deserialize server response. Error=")) << error;
    }
}

TEST_F(RemoteConfigTest, OneDownloadAtATimeAndAForcedUpdateDuringOneRepeatsIt) {
    auto& service = Make();
    service.UpdateLocalConfig(R"({"box":{"size":1}})");
    FirstFrame();
    service.ForceUpdate();
    EXPECT_EQ(downloads.size(), 1u);
    EXPECT_EQ(service.Get<Box>("box")->size, 0);  // emptied at once

    downloads[0].completion(true, R"({"box":{"size":2}})");  // dropped: a new download starts
    ASSERT_EQ(downloads.size(), 2u);
    EXPECT_EQ(service.Get<Box>("box")->size, 0);
    downloads[1].completion(true, R"({"box":{"size":3}})");
    EXPECT_EQ(service.Get<Box>("box")->size, 3);
}

TEST_F(RemoteConfigTest, AFailedDownloadKeepsTheDocumentEvenAfterAForcedUpdate) {
    auto& service = Make();
    std::vector<std::string> failures;
    auto sub = service.DownloadFailed().Subscribe([&](const std::string& text) { failures.push_back(text); });
    FirstFrame();
    downloads[0].completion(true, R"({"box":{"size":5}})");
    EXPECT_EQ(service.Get<Box>("box")->size, 5);

    service.ForceUpdate();
    EXPECT_EQ(service.Get<Box>("box")->size, 0);
    downloads[1].completion(false, "Service Unavailable");
    EXPECT_EQ(failures, std::vector<std::string>{"Service Unavailable"});
    EXPECT_EQ(service.Get<Box>("box")->size, 5);
    EXPECT_EQ(engine::Prefs::GetString("RemoteConfig.CacheData.Production"), R"({"box":{"size":5}})");
}

TEST_F(RemoteConfigTest, AResumeDownloadsAgainOnlyAfterMoreThan660Seconds) {
    auto& service = Make();
    FirstFrame();
    downloads[0].completion(true, "{}");
    engine::Engine::Tick(600.0f);
    service.OnPause(false);
    EXPECT_EQ(downloads.size(), 1u);
    engine::Engine::Tick(61.0f);
    service.OnPause(true);
    EXPECT_EQ(downloads.size(), 1u);
    service.OnPause(false);
    EXPECT_EQ(downloads.size(), 2u);
}

TEST_F(RemoteConfigTest, ASecondServiceWarnsAndTheFirstKeepsTheListener) {
    std::vector<Download> second;
    LogCapture log;
    Make();
    Make(PlatformEnvironment::Production, &second);
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"A RemoteConfig Listener has already been created"});
    FirstFrame();
    EXPECT_EQ(downloads.size(), 1u);
    EXPECT_TRUE(second.empty());
}

TEST_F(RemoteConfigTest, DisposeRemovesTheListenerAndAGoneServiceIgnoresItsDownload) {
    auto& service = Make();
    service.Dispose();
    FirstFrame();
    EXPECT_TRUE(downloads.empty());

    service.ForceUpdate();
    ASSERT_EQ(downloads.size(), 1u);
    auto completion = downloads[0].completion;
    services.clear();
    completion(true, "{}");  // the service is gone: nothing happens
    EXPECT_EQ(engine::Prefs::GetString("RemoteConfig.CacheData.Production"), "");
}

// The default client over a local server standing for the remote-configuration service.
TEST_F(RemoteConfigTest, TheDefaultClientSendsBasicAuthenticationAndTheEscapedQuery) {
    platform::backend::LocalHttpBackend backend;
    backend.Start();
    backend.SetRoute("GET", "/config", platform::backend::RouteScript::Reply(200, R"({"box":{"size":8}})"));
    auto config = TestDeploymentConfig();
    config.Set(RemoteConfigApiCredentials::ProductionEndpointSetting, backend.BaseUrl());
    DeploymentConfig::SetForTests(config);
    identification->build = "0";

    LogCapture log;
    Orvane::Platform::RemoteConfig::RemoteConfig service(Options(PlatformEnvironment::Production), nullptr, deviceInfo, identification);
    service.AddCustomParameters(std::make_shared<NameValueCollection>(NameValueCollection{{"abt[x]", "2"}}));
    bool finished = false;
    auto sub = service.DownloadFinished().Subscribe([&] { finished = true; });
    FirstFrame();
    ASSERT_TRUE(PumpUntil([&] { return finished; }));
    EXPECT_EQ(service.Get<Box>("box")->size, 8);

    const auto request = backend.Requests().at(0);
    EXPECT_EQ(request.Header("Authorization"), "Basic cmN1c2VyOlByb2R1Y3Rpb25QYXNzd2Q=");
    EXPECT_EQ(request.query,
              "os_v=13&device_type=Headless%20HX1&adid=ad-1&activation_date=2024-03-01&fiu=device-1&fresh_install=True&"
              "platform=android&lib_v=1.33.1&game_v=3.0&bundle_id=com.orvaneworks.game&build_n=1&player_id=acc-1&"
              "project_id=token-1&project_environment=production&abt%5Bx%5D=2");
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.text.find("cmN1c2Vy"), std::string::npos) << entry.text;
        EXPECT_EQ(entry.text.find("ProductionPasswd"), std::string::npos) << entry.text;
    }
    backend.Stop();
}

}  // namespace
