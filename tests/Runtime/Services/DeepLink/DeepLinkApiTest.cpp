#include "Runtime/Services/DeepLink/DeepLinkApi.h"

#include <gtest/gtest.h>

#include <functional>

#include "Runtime/Core/Networking/PlatformNetworking.h"
#include "Runtime/Core/Networking/PlatformServices.h"
#include "platform/java/JavaVm.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NetworkingFakes.h"
#include "tests/support/PlatformServiceBackend.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/RecordingNetworking.h"

namespace {

using namespace Orvane::Platform;
using namespace Orvane::Platform::DeepLink;
using namespace networking_test;
using platform::backend::RouteScript;

template <class T>
Result<T> Finish(const engine::Task<Result<T>>& task) {
    EXPECT_TRUE(PumpUntil([&] { return task.IsCompleted(); }, Pump::MainQueue));
    return task.Get();
}

constexpr const char* LinkJson =
    R"({"short_id":"abc","action_id":"friendsinvitetoken","creator_account_id":"acc-9",)"
    R"("platform_project_id":"P","platform_environment":"production","domain":"links.survivor.test",)"
    R"("payload":"{\"token\":\"t-1\"}","short_link":"https://links.survivor.test/abc","expiration_timestamp":1767225600})";

const DeepLinkData Link{"abc", "friendsinvitetoken", "acc-9", "P", PlatformEnvironment::Production,
                        "links.survivor.test", R"({"token":"t-1"})", "https://links.survivor.test/abc", 1767225600};

// The client over the real HTTP client against a local backend that counts as the deep-link
// service.
class DeepLinkApiTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::java::JavaVm::ResetForTests();
        ASSERT_TRUE(backend.StartAs(&Networking::PlatformServiceHosts::DeepLinkHost));
        api = std::make_unique<DeepLinkApi>(networking, backend.BaseUrl());
    }
    void TearDown() override {
        backend.Stop();
        platform::java::JavaVm::ResetForTests();
        EngineFixture::TearDown();
    }

    PlatformServiceBackend backend;
    std::shared_ptr<TestIdentification> identification = std::make_shared<TestIdentification>();
    std::shared_ptr<Networking::PlatformNetworking> networking = std::make_shared<Networking::PlatformNetworking>(
        std::make_shared<RecordingThreading>(), identification, std::make_shared<AndroidDeviceInfo>(), std::nullopt,
        std::make_shared<RecordingBinding>());
    std::unique_ptr<DeepLinkApi> api;
};

TEST_F(DeepLinkApiTest, EachCallUsesItsRouteAndReadsAnAnswerOfAny2xx) {
    struct Case {
        const char* name;
        const char* method;
        std::string route;  // as it arrives, escapes and all
        int32_t status;
        std::string reply;
        std::function<void()> call;  // sends and checks the answer
        std::string body;            // "" for none
    };
    const Case cases[] = {
        {"create", "POST", "/deeplink", 201, std::string(R"({"deep_link":)") + LinkJson + "}",
         [&] {
             const auto created = Finish(api->CreateDeepLink(
                 {"links.survivor.test", "P", "production", "acc-1", "friendsinvitetoken", R"({"token":"t-1"})", 0}));
             ASSERT_TRUE(created.IsSuccessful());
             EXPECT_EQ(created.Value().DeepLinkData, Link);
         },
         R"({"domain":"links.survivor.test","platform_project_id":"P","platform_environment":"production",)"
         R"("player_account_id":"acc-1","action_id":"friendsinvitetoken","payload":"{\"token\":\"t-1\"}",)"
         R"("seconds_to_expire":0})"},
        {"get, the id one escaped segment", "GET", "/deeplink/a%2Fb%20c", 200,
         std::string(R"({"deep_link":)") + LinkJson + "}",
         [&] {
             const auto found = Finish(api->GetDeepLink("a/b c"));
             ASSERT_TRUE(found.IsSuccessful());
             EXPECT_EQ(found.Value().DeepLinkData, Link);
         },
         ""},
        {"get, a dot segment stays a name", "GET", "/deeplink/%2E%2E", 200, "{}",
         [&] { EXPECT_TRUE(Finish(api->GetDeepLink("..")).IsSuccessful()); }, ""},
        {"install", "POST", "/install", 202,
         std::string(R"({"install_event":{"id":"i-1","account_id":"acc-1","timestamp":1767000000},)") +
             R"("originating_deeplink":)" + LinkJson + "}",
         [&] {
             const auto recorded = Finish(api->CreateInstallEvent({"abc", "device-1", "P", "production", "acc-1"}));
             ASSERT_TRUE(recorded.IsSuccessful());
             EXPECT_EQ(recorded.Value().Event.Id, "i-1");  // the name matches without regard to case
             EXPECT_EQ(recorded.Value().Event.Timestamp, 1767000000);
             EXPECT_EQ(recorded.Value().OriginatingDeepLink, Link);
         },
         R"({"originating_deeplink_short_id":"abc","device_id":"device-1","platform_project_id":"P",)"
         R"("platform_environment":"production","account_id":"acc-1"})"},
        {"list", "GET", "/installs/abc", 200,
         R"({"installs":[{"Id":"i-1","originating_deeplink_short_id":"abc","account_id":"acc-2",)"
         R"("platform_project_id":"P","platform_environment":5,"timestamp":1767000000},)"
         R"({"Id":"i-2","platform_environment":"Staging","unknown":true}]})",
         [&] {
             const auto listed = Finish(api->ListInstalls("abc"));
             ASSERT_TRUE(listed.IsSuccessful());
             using Orvane::Platform::Attribution::InstallEvent;
             EXPECT_EQ(listed.Value().Installs,
                       (std::vector<InstallEvent>{
                           {"i-1", "abc", "acc-2", "P", PlatformEnvironment::Production, 1767000000},
                           {"i-2", "", "", "", PlatformEnvironment::Staging, 0}}));
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.ClearRequests();
        backend.SetRoute(c.method, c.route, RouteScript::Reply(c.status, c.reply));
        c.call();
        ASSERT_EQ(backend.RequestCount(), 1u);
        const auto sent = backend.Requests()[0];
        EXPECT_EQ(sent.method, c.method);
        EXPECT_EQ(sent.path, c.route);
        EXPECT_EQ(sent.body, c.body);
        EXPECT_TRUE(sent.Header(std::string(Networking::PlatformServices::TenantIdHeader)).has_value());
    }
}

TEST_F(DeepLinkApiTest, AFailedCallCarriesTheNetworkErrorsMessage) {
    backend.SetRoute("GET", "/deeplink/gone", RouteScript::Reply(404, R"({"error":"not found"})"));
    const auto found = Finish(api->GetDeepLink("gone"));
    ASSERT_FALSE(found.IsSuccessful());
    EXPECT_EQ(found.Exception()->Message(), "ProtocolError");
    EXPECT_EQ(found.Value().DeepLinkData, DeepLinkData{});
}

TEST_F(DeepLinkApiTest, ALinkWithoutInstallsListsNone) {
    for (const char* reply : {"{}", R"({"installs":[]})", R"({"installs":null})", ""}) {
        SCOPED_TRACE(reply);
        backend.SetRoute("GET", "/installs/abc", RouteScript::Reply(200, reply));
        const auto listed = Finish(api->ListInstalls("abc"));
        ASSERT_TRUE(listed.IsSuccessful());
        EXPECT_TRUE(listed.Value().Installs.empty());
    }
}

TEST(DeepLinkApi, SendsToTheDeploymentsHostAndFaultsWhenSendingThrows) {
    Networking::PlatformServiceHosts hosts;
    hosts.DeepLinkHost = "deep-link.example.test";
    Networking::PlatformServices::Configure(hosts);
    auto networking = std::make_shared<RecordingNetworking>();
    DeepLinkApi api(networking);
    Networking::PlatformServices::ResetForTests();

    auto pending = api.ListInstalls("abc");
    ASSERT_EQ(networking->Requests().size(), 1u);
    EXPECT_EQ(networking->Requests()[0].url, "https://deep-link.example.test/installs/abc");
    EXPECT_FALSE(networking->Requests()[0].body.has_value());

    networking->failSerialization = "cannot write";
    const auto faulted = api.CreateInstallEvent({});
    ASSERT_TRUE(faulted.IsFaulted());
    EXPECT_THROW(faulted.Get(), std::runtime_error);
}

}  // namespace
