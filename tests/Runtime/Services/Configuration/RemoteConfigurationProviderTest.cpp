#include "Runtime/Services/Configuration/RemoteConfigurationProvider.h"

#include <gtest/gtest.h>

#include <chrono>

#include "Runtime/Core/Networking/PlatformServices.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/IdentificationStub.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/RecordingNetworking.h"

namespace {

using namespace Orvane::Platform::Configuration;
using Orvane::Platform::Networking::NameValueCollection;
using Level = RecordingLogger::Level;

class FirstInstall : public Orvane::Platform::IInstallInfo {
public:
    std::shared_ptr<Orvane::Platform::IPlatformPlayer> Player() const override { return nullptr; }
    std::string PlatformVersion() const override { return "1.33.1"; }
    std::string GameVersion() const override { return "2.9"; }
    std::string GameBuildNumber() const override { return "7"; }
    std::chrono::system_clock::time_point GameInstallDate() const override {
        return std::chrono::system_clock::time_point(std::chrono::seconds(1700000000));
    }
    std::string GameInstallId() const override { return "install-1"; }
};

class Identification : public IdentificationStub {
public:
    std::shared_ptr<Orvane::Platform::IInstallInfo> FirstInstall() const override {
        return std::make_shared<::FirstInstall>();
    }
    std::int64_t SessionCount() const override { return 12; }
};

class Device : public Orvane::Platform::IPlatformDeviceInfo {
public:
    Orvane::Platform::SystemInfo System() const override {
        return {Orvane::Platform::PlatformType::Android, "13", std::nullopt};
    }
    Orvane::Platform::RegionInfo Region() const override { return {"DE", "de", "+0100"}; }
    std::string Model() const override { return "Headless HX1"; }
};

class Reachability : public IConnectionManager {
public:
    bool IsNetworkReachable() override { return reachable; }
    bool reachable = true;
};

class RemoteConfigurationProviderTest : public EngineFixture {
protected:
    engine::Task<GetScopesResponse> Fetch(const ScopeNames& names, GetScopesArguments args = GetScopesArguments()) {
        return provider.GetScopes(names, args);
    }
    // The answer to the first request.
    GetScopesResponse Answered(engine::Task<GetScopesResponse> task, int32_t status, std::optional<std::string> error,
                               std::string body) {
        networking->Answer(0, status, std::move(error), std::move(body));
        EXPECT_TRUE(task.IsCompleted());
        return task.Get();
    }

    std::shared_ptr<RecordingNetworking> networking = std::make_shared<RecordingNetworking>();
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    std::shared_ptr<Reachability> reachability = std::make_shared<Reachability>();
    RemoteConfigurationProvider provider{networking,
                                         std::make_shared<Identification>(),
                                         std::make_shared<Device>(),
                                         "production",
                                         logger,
                                         std::make_shared<ConfigurationTimestamp>(),
                                         reachability};
};

std::vector<std::pair<std::string, std::string>> Pairs(const NameValueCollection& query) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& entry : query.Entries()) {
        std::string joined;
        for (size_t i = 0; i < entry.Values.size(); ++i) joined += (i ? ", " : "") + entry.Values[i];
        pairs.emplace_back(entry.Key, joined);
    }
    return pairs;
}

TEST_F(RemoteConfigurationProviderTest, AsksTheBackendWithThePlatformFiltersThenTheScopes) {
    Orvane::Platform::Networking::PlatformServiceHosts hosts;
    hosts.ConfigurationHost = "configuration.platform.test";
    Orvane::Platform::Networking::PlatformServices::Configure(hosts);
    provider = RemoteConfigurationProvider(networking, std::make_shared<Identification>(), std::make_shared<Device>(),
                                           "production", logger, std::make_shared<ConfigurationTimestamp>(),
                                           reachability);
    Orvane::Platform::Networking::PlatformServices::ResetForTests();
    Fetch({"a", " ", std::nullopt, "b"});
    const auto requests = networking->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, Orvane::Platform::Networking::HTTPMethod::Get);
    EXPECT_EQ(requests[0].url, "https://configuration.platform.test/v1/configurations");
    EXPECT_FALSE(requests[0].body);
    EXPECT_FALSE(requests[0].hasHeaders);
    ASSERT_TRUE(requests[0].query);
    EXPECT_EQ(Pairs(*requests[0].query), (std::vector<std::pair<std::string, std::string>>{
                                             {"project", "token-1"},
                                             {"environment", "production"},
                                             {"tenantId", "token-1:production"},
                                             {"playerId", "acc-1"},
                                             {"deviceModel", "Headless HX1"},
                                             {"region", "DE"},
                                             {"deviceLanguage", "de"},
                                             {"gameVersion", "3.0"},
                                             {"osVersion", "13"},
                                             {"buildNumber", "1"},
                                             {"sessionCount", "12"},
                                             {"activateDateTimestamp", "1700000000"},
                                             {"fiu", "device-1"},
                                             {"platformType", "PLATFORM_TYPE_DEVICE"},
                                             {"platform", "android"},
                                             {"configurationScopes", "a, b"},
                                         }));
}

TEST_F(RemoteConfigurationProviderTest, AppFiltersReplacePlatformFiltersInPlaceOrFollowThem) {
    GetScopesArguments args;
    args.AppFilters = {{"REGION", "FR"}, {"cohort", "x"}, {"cohort", "y"}, {"tier", "gold"}};
    Fetch({"a"}, args);
    const auto pairs = Pairs(*networking->Requests().at(0).query);
    EXPECT_EQ(pairs[5], (std::pair<std::string, std::string>{"region", "FR"}));
    EXPECT_EQ(std::vector(pairs.end() - 3, pairs.end()), (std::vector<std::pair<std::string, std::string>>{
                                                             {"cohort", "x,y"}, {"tier", "gold"}, {"configurationScopes", "a"}}));
    EXPECT_EQ(pairs.size(), 18u);
}

TEST_F(RemoteConfigurationProviderTest, WithoutNetworkOrScopesNothingIsSent) {
    EXPECT_EQ(Fetch({}).Get().Errors(),
              std::vector<ErrorMetadata>({{"[Configuration][Source=Remote] Scopes Cannot be null or empty",
                                           "InvalidScopeArgument", "UnspecifiedScope", "Remote"}}));
    reachability->reachable = false;
    EXPECT_EQ(Fetch({"a"}).Get().Errors(),
              std::vector<ErrorMetadata>({{"[Configuration][Source=Remote] Internet not reachable",
                                           "InternetNotReachable", "UnspecifiedScope", "Remote"}}));
    EXPECT_TRUE(networking->Requests().empty());
}

TEST_F(RemoteConfigurationProviderTest, TakesTheScopesTheAnswerHoldsAndReportsEachMissingOne) {
    const auto response =
        Answered(Fetch({"a", "b", " "}), 200, std::nullopt, R"({"configurations":{"a":{"speed":3}},"other":1})");
    ASSERT_EQ(response.ScopesFound(), std::vector<std::string>{"a"});
    const auto& scope = *response.ConfigScopesMap().at("a");
    EXPECT_EQ(*scope.RawScope(), nlohmann::ordered_json::parse(R"({"speed":3})"));
    EXPECT_EQ(scope.GetConfigSource(), ConfigSource::Remote);
    EXPECT_EQ(scope.CreatedAt(), kFixedNow / 1000);
    EXPECT_EQ(response.Errors(),
              std::vector<ErrorMetadata>(
                  {{"[Configuration][Source=Remote] Scope not found on getConfigurations response: 'b'",
                    "ScopeNotFoundOnRemote", "b", "Remote"},
                   {"[Configuration][Source=Remote] Scope not found on getConfigurations response: ' '",
                    "ScopeNotFoundOnRemote", " ", "Remote"}}));
    EXPECT_EQ(logger->Texts(Level::Info), std::vector<std::string>{"[Configuration][Source=Remote] Got scope 'a' from remote"});
}

TEST_F(RemoteConfigurationProviderTest, AWholeCallFailureNamesTheScopeOnlyWhenOneWasAsked) {
    const struct {
        int32_t status;
        std::optional<std::string> error;
        std::string body;
        const char* type;
        std::string message;  // how the message begins
    } cases[] = {
        {0, "ConnectionError", "", "InternetNotReachable",
         "[Configuration][Source=Remote] Request Failed. Exception: No RawData available, probably internet isn't "
         "reachable: ConnectionError"},
        {404, "ProtocolError", R"({"code":5,"message":"no such scope"})", "RemoteRequestFailed",
         "[Configuration][Source=Remote] Request Failed. Exception: ConfigurationApiException: no such scope. "
         "Code=NotFound (5)"},
        {200, std::nullopt, "{not json", "DeserializationFailedOnRemote",
         "[Configuration][Source=Remote] Deserialization Failed: "},
        {200, std::nullopt, R"({"configurations":{"a":[1]}})", "DeserializationFailedOnRemote",
         "[Configuration][Source=Remote] Deserialization Failed: "},
        {200, std::nullopt, R"({"scopes":{}})", "RemoteBadResponse",
         "[Configuration][Source=Remote] No Configurations were found on getConfigurations response."},
    };
    for (const auto& c : cases) {
        for (const ScopeNames& names : {ScopeNames{"a"}, ScopeNames{"a", "b"}}) {
            SCOPED_TRACE(std::string(c.type) + " " + std::to_string(names.size()));
            networking = std::make_shared<RecordingNetworking>();
            provider = RemoteConfigurationProvider(networking, std::make_shared<Identification>(),
                                                   std::make_shared<Device>(), "production", logger,
                                                   std::make_shared<ConfigurationTimestamp>(), reachability);
            const auto errors = Answered(Fetch(names), c.status, c.error, c.body).Errors();
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].ErrorType, c.type);
            EXPECT_TRUE(errors[0].Message.starts_with(c.message)) << errors[0].Message;
            EXPECT_EQ(errors[0].ScopeName, names.size() == 1 ? "a" : "UnspecifiedScope");
            EXPECT_EQ(errors[0].ConfigProvider, "Remote");
        }
    }
}

}  // namespace
