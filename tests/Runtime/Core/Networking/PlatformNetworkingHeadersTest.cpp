#include "Runtime/Core/Networking/PlatformNetworking.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <ostream>

#include "Runtime/Core/Networking/PlatformServices.h"
#include "engine/loop/Clock.h"
#include "platform/java/AndroidDevice.h"
#include "platform/java/JavaVm.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NetworkingFakes.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/ScriptedAccountManager.h"
#include "tests/support/TestDeployment.h"

namespace {

using namespace Orvane::Platform;
using namespace Orvane::Platform::Networking;
using namespace networking_test;
using Headers = std::vector<std::pair<std::string, std::string>>;

struct Reply {
    std::string name;
};
void from_json(const nlohmann::ordered_json& j, Reply& r) { r.name = j.value("name", ""); }

struct QueryCase {
    std::vector<std::pair<std::string, std::string>> params;
    std::string query;
};

void PrintTo(const QueryCase& c, std::ostream* os) { *os << '"' << c.query << '"'; }

class QueryCases : public ::testing::TestWithParam<QueryCase> {};

TEST_P(QueryCases, LastKeyFirstValuesJoinedAndPercentEncoded) {
    NameValueCollection params;
    for (const auto& [k, v] : GetParam().params) params.Add(k, v);
    EXPECT_EQ(PlatformNetworking::BuildQuery(params), GetParam().query);
}

INSTANTIATE_TEST_SUITE_P(Table, QueryCases, ::testing::Values(
    QueryCase{{{"a", "1"}, {"b", "2"}, {"c", "3"}}, "c=3&b=2&a=1"},
    QueryCase{{{"q", "x y"}}, "q=x%20y"},
    QueryCase{{{"ids", "1"}, {"ids", "2"}}, "ids=1%2C%202"},
    QueryCase{{{"name", "caf\xC3\xA9"}, {"k&=", "a-._~/?"}}, "k%26%3D=a-._~%2F%3F&name=caf%C3%A9"},
    QueryCase{{}, ""}));

TEST(CreateRequestUri, QueryOfTheAddressIsReplacedByTheParameters) {
    EXPECT_EQ(PlatformNetworking::CreateRequestUri("https://Api.Example.com/v1/x?old=1", std::nullopt)->ToString(),
              "https://api.example.com/v1/x");
    EXPECT_EQ(PlatformNetworking::CreateRequestUri("https://api.example.com:8443/v1?old=1#f",
                                                   NameValueCollection{{"a", "1"}})->ToString(),
              "https://api.example.com:8443/v1?a=1#f");
    EXPECT_EQ(PlatformNetworking::CreateRequestUri("https://api.example.com", std::nullopt)->ToString(),
              "https://api.example.com/");
    for (const char* bad : {"", "api.example.com/v1", "https:///v1", "https://host:99999/", "1http://host/"}) {
        EXPECT_FALSE(PlatformNetworking::CreateRequestUri(bad, std::nullopt).has_value()) << bad;
    }
}

// A client over a fake request object, with the maker's hosts set to test names.
class PlatformNetworkingHeadersTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::java::JavaVm::ResetForTests();
        PlatformServices::ResetForTests();
        PlatformServiceHosts hosts;
        hosts.CloudSaveHost = "CloudSave.test";  // configured hosts compare in lower case
        hosts.AuthenticationHost = "auth.test";
        hosts.TelemetryHost = "telemetry.test";
        hosts.ClanRecommendationHost = "clanrec.test";
        PlatformServices::Configure(hosts);
        request->response.statusCode = 200;
        request->response.data = R"({"name":"ok"})";
        networking->SetLogger(logger);
        networking->UseSharedIWebRequest(request);
        networking->HookToAccountManager(accounts);
    }
    void TearDown() override {
        PlatformServices::ResetForTests();
        platform::java::JavaVm::ResetForTests();
        EngineFixture::TearDown();
    }

    // Sends and waits for the answer; gives the headers the request went out with.
    Headers Send(HTTPMethod method, const std::string& url, std::optional<NameValueCollection> headers = std::nullopt) {
        bool done = false;
        networking->SendRequest<Reply>(method, url, std::nullopt, nullptr, std::nullopt, std::move(headers),
                                       [&](IPlatformNetworkResponse<Reply>&) { done = true; });
        EXPECT_TRUE(PumpUntil([&] { return done; }, Pump::MainQueue));
        return request->sentHeaders.empty() ? Headers{} : request->sentHeaders.back();
    }

    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    std::shared_ptr<RecordingBinding> binding = std::make_shared<RecordingBinding>();
    std::shared_ptr<FakeWebRequest> request = std::make_shared<FakeWebRequest>();
    ScriptedAccountManager accounts;
    std::shared_ptr<PlatformNetworking> networking = std::make_shared<PlatformNetworking>(
        std::make_shared<Threading::PlatformThreading>(), std::make_shared<TestIdentification>(),
        std::make_shared<AndroidDeviceInfo>(), std::nullopt, binding);
};

const Headers kConstructionHeaders = {
    {"Orvane-Platform-SDK-Version", "1.33.1"}, {"Orvane-Platform-Bundle-Id", "com.orvaneworks.game"},
    {"Orvane-Platform-Tenant-Id", "P:production"}, {"Orvane-Platform-Player-Id", "player-1"},
    {"Orvane-Platform-Runtime-Platform", "Android"}};

TEST_F(PlatformNetworkingHeadersTest, ServiceHostGetsEveryPlatformHeaderSetSoFar) {
    Headers expected = {{"Content-Type", "application/json; charset=UTF-8"}};
    expected.insert(expected.end(), kConstructionHeaders.begin(), kConstructionHeaders.end());
    EXPECT_EQ(Send(HTTPMethod::Get, "https://cloudsave.test/v1/documents"), expected);

    accounts.Receive("acc-2", "tok-2");
    expected[4].second = "acc-2";
    expected.emplace_back("Orvane-Platform-Player-Token", "tok-2");
    EXPECT_EQ(Send(HTTPMethod::Get, "https://cloudsave.test/v1/documents"), expected);
    EXPECT_EQ(logger->Lines().back().text,
              "[Networking] Request headers Orvane-Platform-Player-Id and Orvane-Platform-Player-Token were updated.");
    EXPECT_EQ(binding->calls.back(),
              (std::vector<std::string>{"Orvane-Platform-Player-Id", "Orvane-Platform-Player-Token"}));

    accounts.Receive("acc-3", "tok-3");
    const Headers third = Send(HTTPMethod::Post, "https://auth.test/v1/authenticate");
    EXPECT_EQ(third[4], (std::pair<std::string, std::string>{"Orvane-Platform-Player-Id", "acc-3"}));
    EXPECT_EQ(third.back(), (std::pair<std::string, std::string>{"Orvane-Platform-Player-Token", "tok-3"}));
}

TEST_F(PlatformNetworkingHeadersTest, OtherAddressesGetNoPlatformHeaders) {
    accounts.Receive("acc-2", "tok-2");
    const Headers onlyContentType = {{"Content-Type", "application/json; charset=UTF-8"}};
    for (const char* url : {"https://telemetry.test/v1/metrics", "https://clanrec.test/v1/recommend",
                            "https://elsewhere.test/", "https://cloudsave.test.evil.test/",
                            // The token never goes out in the clear nor to a port nobody vouched for.
                            "http://cloudsave.test/v1", "https://cloudsave.test:8443/v1",
                            "http://cloudsave.test:443/v1"}) {
        EXPECT_EQ(Send(HTTPMethod::Get, url), onlyContentType) << url;
    }
    EXPECT_EQ(Send(HTTPMethod::Get, "https://CloudSave.test:443/v1").size(), 7u);
}

TEST_F(PlatformNetworkingHeadersTest, OnlyHttpsAndLoopbackOriginsCanBeTrusted) {
    EXPECT_FALSE(PlatformServices::TrustOrigin("http://cloudsave.test"));
    EXPECT_FALSE(PlatformServices::TrustOrigin("not an origin"));
    EXPECT_TRUE(PlatformServices::TrustOrigin("https://cloudsave.test:8443"));
    EXPECT_EQ(Send(HTTPMethod::Get, "https://cloudsave.test:8443/v1").size(), 6u);
    EXPECT_EQ(Send(HTTPMethod::Get, "http://cloudsave.test/v1").size(), 1u);
}

TEST_F(PlatformNetworkingHeadersTest, CallerHeadersReservedNamesRefusedOthersLastValueStands) {
    NameValueCollection caller;
    caller.Add("Orvane-Platform-Tenant-Id", "forged");
    caller.Add("X-Trace", "1");
    caller.Add("X-Trace", "2");
    caller.Add("Content-Type", "text/plain");
    const Headers sent = Send(HTTPMethod::Get, "https://cloudsave.test/v1", caller);
    Headers expected = {{"Content-Type", "text/plain"}, {"X-Trace", "2"}};
    expected.insert(expected.end(), kConstructionHeaders.begin(), kConstructionHeaders.end());
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(logger->Texts(PlatformLogLevel::Warn), std::vector<std::string>{
                              "[Networking] Platform default header 'Orvane-Platform-Tenant-Id' cannot be overwritten."});

    // Off the allow-list the forged value is still refused.
    EXPECT_EQ(Send(HTTPMethod::Get, "https://elsewhere.test/", caller),
              (Headers{{"Content-Type", "text/plain"}, {"X-Trace", "2"}}));
}

TEST_F(PlatformNetworkingHeadersTest, SettingAHeaderReplacesTheEntryOfTheSameLowerCaseName) {
    networking->SetPlatformHeader("orvane-platform-player-id", "p-9");
    NameValueCollection many;
    many.Add("X-Multi", "a");
    many.Add("X-Multi", "b");
    networking->SetPlatformHeader(many, false);

    const auto map = networking->GetPlatformHeaders();
    ASSERT_EQ(map.size(), 6u);
    EXPECT_EQ(map[3].first, "orvane-platform-player-id");
    EXPECT_EQ(map[3].second, (PlatformHeader{"orvane-platform-player-id", "p-9"}));
    EXPECT_EQ(map[5].second, (PlatformHeader{"X-Multi", "a,b"}));
    EXPECT_EQ(binding->calls.size(), 2u);  // construction and the single header; not the non-native one

    networking->RemovePlatformHeader("X-MULTI");
    EXPECT_EQ(networking->GetPlatformHeaders().size(), 5u);
    const Headers sent = Send(HTTPMethod::Get, "https://cloudsave.test/v1");
    EXPECT_EQ(sent[4], (std::pair<std::string, std::string>{"orvane-platform-player-id", "p-9"}));
}

TEST_F(PlatformNetworkingHeadersTest, AFailingJavaSideIsAWarningWithoutTheToken) {
    binding->failWith = "bridge down for {\"Orvane-Platform-Player-Token\":\"tok-secret\"}";
    accounts.Receive("acc-2", "tok-secret");
    EXPECT_EQ(logger->Texts(PlatformLogLevel::Warn), std::vector<std::string>{
                              "[Networking] Platform headers (Orvane-Platform-Player-Id, Orvane-Platform-Player-Token) "
                              "could not be set on native layers. Error: bridge down for "
                              "{\"Orvane-Platform-Player-Token\":\"***\"}"});
    // The map took the new values anyway.
    EXPECT_EQ(Send(HTTPMethod::Get, "https://cloudsave.test/v1").back().second, "tok-secret");
}

TEST_F(PlatformNetworkingHeadersTest, BodyIsUploadedAsJsonOnlyWhenThereIsOne) {
    bool done = false;
    networking->SendRequest<Reply>(HTTPMethod::Post, "https://cloudsave.test/v1", std::nullopt,
                                   nlohmann::ordered_json{{"name", "n"}, {"count", 2}}, std::nullopt, std::nullopt,
                                   [&](IPlatformNetworkResponse<Reply>&) { done = true; });
    ASSERT_TRUE(PumpUntil([&] { return done; }, Pump::MainQueue));
    ASSERT_EQ(request->sentBodies.size(), 1u);
    EXPECT_EQ(request->sentBodies[0], R"({"name":"n","count":2})");

    Send(HTTPMethod::Post, "https://cloudsave.test/v1");
    EXPECT_EQ(request->sentBodies.back(), std::nullopt);
    EXPECT_EQ(request->disposals, 2);
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->timeout, 30);
}

struct Refusal {
    HTTPMethod method;
    bool withBody;
    std::string message;
};

void PrintTo(const Refusal& c, std::ostream* os) {
    *os << static_cast<int>(c.method) << (c.withBody ? " with body" : "");
}

class Refusals : public PlatformNetworkingHeadersTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(Refusals, AnsweredAtOnceWithMinusOneAndNothingSent) {
    std::optional<PlatformNetworkResponse<Reply>> got;
    const auto callback = [&](IPlatformNetworkResponse<Reply>& r) { got = r; };
    if (GetParam().withBody) {
        networking->SendRequest<Reply>(GetParam().method, "https://cloudsave.test/v1", std::nullopt,
                                       nlohmann::ordered_json{{"a", 1}}, std::nullopt, std::nullopt, callback);
    } else {
        networking->SendRequest<Reply>(GetParam().method, "https://cloudsave.test/v1", std::nullopt, nullptr,
                                       std::nullopt, std::nullopt, callback);
    }
    ASSERT_TRUE(got.has_value());  // on the calling thread, before returning
    EXPECT_EQ(got->StatusCode, -1);
    ASSERT_TRUE(got->Error.has_value());
    EXPECT_EQ(got->Error->Message, GetParam().message);
    EXPECT_EQ(got->Data.name, "");
    EXPECT_FALSE(got->RawData.has_value());
    EXPECT_EQ(got->DeserializationException, nullptr);
    engine::MainThread::Drain();
    EXPECT_EQ(request->sends, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, Refusals, ::testing::Values(
    Refusal{HTTPMethod::Get, true, "GET method does not allow payload"},
    Refusal{HTTPMethod::Unknown, false, "Invalid HTTP method"},
    Refusal{HTTPMethod::Unknown, true, "Invalid HTTP method"},
    Refusal{static_cast<HTTPMethod>(9), false, "Invalid HTTP method"}));

TEST_F(PlatformNetworkingHeadersTest, RefusalWithoutCallbackAndBadAddressDoNothingElse) {
    networking->SendRequest<Reply>(HTTPMethod::Get, "https://cloudsave.test/v1", std::nullopt,
                                   nlohmann::ordered_json{{"a", 1}});
    std::optional<PlatformNetworkResponse<Reply>> got;
    networking->SendRequest<Reply>(HTTPMethod::Get, "no address", std::nullopt, nullptr, std::nullopt, std::nullopt,
                                   [&](IPlatformNetworkResponse<Reply>& r) { got = r; });
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->StatusCode, -1);
    EXPECT_EQ(got->Error->Message, "Invalid request URL");
    engine::MainThread::Drain();
    EXPECT_EQ(request->sends, 0);
}

TEST(ParseHTTPMethodEnum, MethodTexts) {
    EXPECT_EQ(ParseHTTPMethodEnum(HTTPMethod::Get), "GET");
    EXPECT_EQ(ParseHTTPMethodEnum(HTTPMethod::Post), "POST");
    EXPECT_EQ(ParseHTTPMethodEnum(HTTPMethod::Patch), "PATCH");
    EXPECT_EQ(ParseHTTPMethodEnum(HTTPMethod::Put), "PUT");
    EXPECT_EQ(ParseHTTPMethodEnum(HTTPMethod::Unknown), "");
}

// The Java side over the bridge.
class AndroidBindingTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::java::JavaVm::ResetForTests();
    }
    void TearDown() override {
        platform::java::JavaVm::ResetForTests();
        EngineFixture::TearDown();
    }
};

TEST_F(AndroidBindingTest, HeadersOfConstructionAndAccountGoToJavaAsOneJsonObject) {
    auto logger = std::make_shared<RecordingLogger>();
    auto networking = std::make_shared<PlatformNetworking>(std::make_shared<Threading::PlatformThreading>(),
                                                           std::make_shared<TestIdentification>(),
                                                           std::make_shared<AndroidDeviceInfo>());
    networking->SetLogger(logger);
    auto& device = platform::java::AndroidDevice::Get();
    ASSERT_EQ(device.HeaderJsonTexts().size(), 1u);
    EXPECT_EQ(device.HeaderJsonTexts()[0],
              R"({"Orvane-Platform-SDK-Version":"1.33.1","Orvane-Platform-Bundle-Id":"com.orvaneworks.game",)"
              R"("Orvane-Platform-Tenant-Id":"P:production","Orvane-Platform-Player-Id":"player-1",)"
              R"("Orvane-Platform-Runtime-Platform":"Android"})");

    NameValueCollection many;
    many.Add("X-Multi", "first");
    many.Add("X-Multi", "second");
    networking->SetPlatformHeader(many, true);
    EXPECT_EQ(device.HeaderJsonTexts().back(), R"({"X-Multi":"first"})");
    ASSERT_FALSE(logger->Lines().empty());
    EXPECT_EQ(logger->Lines().back().text,
              "Header $X-Multi contains multiple values, only the first one will be passed into the native layer.");

    // Without the Java class the header is still kept, with a warning.
    platform::java::JavaVm::Get().SetClassLoadFailure(platform::java::classes::PlatformNetworking, true);
    networking->SetPlatformHeader("X-Late", "v");
    EXPECT_EQ(networking->GetPlatformHeaders().back().second, (PlatformHeader{"X-Late", "v"}));
    EXPECT_EQ(logger->Lines().back().text.rfind(
                  "[Networking] Platform headers (X-Late) could not be set on native layers. Error: ", 0),
              0u);
}

TEST(PlatformServiceHosts, ReadFromTheDeployFileShape) {
    const auto hosts = PlatformServiceHosts::FromDeployJson(
        R"({"platform_services":{"cloud_save_host":"cs.example","telemetry_host":"t.example","wallet_host":5}})");
    ASSERT_TRUE(hosts.has_value());
    EXPECT_EQ(hosts->CloudSaveHost, "cs.example");
    EXPECT_EQ(hosts->TelemetryHost, "t.example");
    EXPECT_EQ(hosts->WalletHost, "");
    EXPECT_FALSE(PlatformServiceHosts::FromDeployJson("[]").has_value());
    EXPECT_FALSE(PlatformServiceHosts::FromDeployJson("{\"other\":{}}").has_value());
}

TEST(PlatformServiceHosts, RepositoryDeployFileNamesTwelveHeaderHostsWithoutTelemetryOrRecommendation) {
    PlatformServices::ResetForTests();
    ASSERT_TRUE(PlatformServices::LoadDeployConfig(SourcePath("config/deploy.json")));
    const auto hosts = PlatformServices::CurrentHosts();
    const auto allowed = PlatformServices::Hosts();
    EXPECT_EQ(allowed.size(), 12u);
    EXPECT_FALSE(allowed.contains(hosts.TelemetryHost));
    EXPECT_FALSE(allowed.contains(hosts.ClanRecommendationHost));
    EXPECT_TRUE(allowed.contains(hosts.CloudSaveHost));
    PlatformServices::ResetForTests();
}

}  // namespace
