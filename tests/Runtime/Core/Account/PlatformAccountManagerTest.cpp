/*
 * Runs account creation and authentication end to end: the manager talks through the real
 * networking class to a local HTTP backend and keeps its account in a temporary file. With no
 * stored account it posts to /accounts, and with a stored one for the same player it posts to
 * /accounts:authenticate. Tests script the backend's answers, start the flow and pump the main
 * queue until the callback has run. They then compare requests, events, counters, headers, log
 * lines and the file. Fixture state that is static, such as the clock and the service hosts, is
 * reset around each test.
 */
#include "Runtime/Core/Account/PlatformAccountManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Runtime/Core/Networking/PlatformServices.h"
#include "Runtime/Core/Persistency/JsonSerializer.h"
#include "engine/loop/Clock.h"
#include "platform/backend/LocalHttpBackend.h"
#include "platform/java/JavaVm.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakePlayer.h"
#include "tests/support/IdentificationStub.h"
#include "tests/support/NetworkingFakes.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/RecordingTelemetry.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace Orvane::Platform;
using namespace Orvane::Platform::Account;
using namespace networking_test;
using platform::backend::LocalHttpBackend;
using platform::backend::RouteScript;

constexpr const char* kCreated = "orvane.platform.sdk.account_manager.authentication.accounts_created";
constexpr const char* kCreationFailures = "orvane.platform.sdk.account_manager.authentication.account_creation_failures";
constexpr const char* kAuthenticated = "orvane.platform.sdk.account_manager.authentication.accounts_authenticated";
constexpr const char* kAuthenticationFailures =
    "orvane.platform.sdk.account_manager.authentication.account_authentication_failures";

// Fixes the region and language so that they do not depend on the machine running the tests. They
// appear as "US" and "en" in the expected device record.
class Device : public AndroidDeviceInfo {
public:
    RegionInfo Region() const override { return {"US", "en", "+0000"}; }
};

// Binary mode keeps the bytes as they are, which the test for an unreadable file needs when it
// compares the whole content. A missing file gives an empty string.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary that closes at the end of the statement, so the file is complete
// before the manager looks at it.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The device record the manager is expected to send and store. It is compared as text, so the
// order of the keys matters too.
const char* kDeviceData =
    R"({"fiu":"device-1","bundleId":"com.orvaneworks.game","platform":"android","buildNumber":"1",)"
    R"("deviceType":"Headless HX1","clientVersion":"3.0","language":"en","osVersion":"13","region":"US"})";

// The device id "old" shows whether the device record is replaced, and the real lastLogin date
// shows whether a stored date is kept.
std::string AccountJson(const std::string& id, const std::string& token) {
    return R"({"tenantId":"P:production","id":")" + id + R"(","securityToken":")" + token +
           R"(","bannedUntil":"0001-01-01T00:00:00","banReason":null,"lastLogin":"2026-12-01T10:00:00.0000000Z",)"
           R"("createdAt":"0001-01-01T00:00:00","updatedAt":"0001-01-01T00:00:00","accountData":{"fiu":"old"}})";
}

// The manager against a local account backend, with the real HTTP client and the account file in
// a temporary folder.
class PlatformAccountManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::java::JavaVm::ResetForTests();
        engine::Clock::SetNowForTests(1766700000000);
        // The backend has to be running before its BaseUrl is used, both for the trusted origin
        // and in Make. Start returns 0 on failure.
        ASSERT_NE(backend.Start(), 0);
        Networking::PlatformServices::ResetForTests();
        Networking::PlatformServiceHosts hosts;
        hosts.AuthenticationHost = "127.0.0.1";
        Networking::PlatformServices::Configure(hosts);
        // Comes after the reset and the host configuration, so that it applies to the settings
        // this test runs with.
        ASSERT_TRUE(Networking::PlatformServices::TrustOrigin(backend.BaseUrl()));
        identification->gameTokenId = "P";
        // This id has to match the stored account's id, or the manager drops the stored account
        // and creates a new one.
        identification->player = std::make_shared<FakePlayer>("player-1");
        Make(filePath);
    }
    void TearDown() override {
        // The manager goes first, while the backend and the static settings it was built on still
        // exist.
        manager.reset();
        backend.Stop();
        Networking::PlatformServices::ResetForTests();
        engine::Clock::ResetForTests();
        platform::java::JavaVm::ResetForTests();
        EngineFixture::TearDown();
    }

    // Can be called again to act out an app restart: the new manager starts with no account in
    // memory but shares the key folder, networking, logger and telemetry. Counters, log lines and
    // request counts therefore keep adding up across managers.
    void Make(const std::string& path) {
        PlatformAccountManager::Services services;
        services.networking = networking;
        services.identification = identification;
        services.deviceInfo = std::make_shared<Device>();
        services.telemetry = telemetry;
        services.logger = logger;
        services.persistence = std::make_shared<Orvane::Persistency::FilePersistency>(
            path, std::make_shared<Orvane::Persistency::Json::JsonSerializer>());
        services.keyFolder = folder.Path();
        services.baseUrl = backend.BaseUrl();
        manager = std::make_shared<PlatformAccountManager>(std::move(services));
        // Services is given no networkingInternal here, so this call is what ties the platform
        // headers to the manager. It must be repeated for each new manager.
        networking->HookToAccountManager(*manager);
    }

    // Runs CreateOrAuthenticate and pumps until its callback has run.
    std::shared_ptr<IPlatformAccountError> Run(std::shared_ptr<IPlatformPlayer>* player = nullptr) {
        bool done = false;
        std::shared_ptr<IPlatformAccountError> error;
        // The lambda captures locals by reference, so Run must not return before the callback has
        // run, and the pump below waits for that.
        manager->CreateOrAuthenticate([&](const IPlatformAuthenticationResult& result) {
            done = true;
            error = result.Error();
            if (player) *player = result.Player();
        });
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void. If the
        // callback never comes, the test fails here even though the returned error is null, which
        // otherwise means success.
        EXPECT_TRUE(PumpUntil([&] { return done; }, Pump::MainQueue));
        return error;
    }
    // Returns an empty list for a counter that is not registered, so a check for no additions also
    // passes when the name is misspelled.
    std::vector<RecordingTelemetry::Observation> Additions(const char* name) const {
        auto counter = telemetry->CounterNamed(name);
        return counter ? counter->Additions() : std::vector<RecordingTelemetry::Observation>{};
    }
    // Compares the header's own Name and not the key of the map.
    std::optional<std::string> Header(std::string_view name) const {
        for (const auto& [key, header] : networking->GetPlatformHeaders()) {
            if (header.Name == name) return header.Value;
        }
        return std::nullopt;
    }

    TempFolder folder;
    std::string filePath = folder / "platform_account_manager.json";
    LocalHttpBackend backend;
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    std::shared_ptr<RecordingTelemetry> telemetry = std::make_shared<RecordingTelemetry>();
    // Records the waits between retries, which the failure table checks.
    std::shared_ptr<RecordingThreading> threading = std::make_shared<RecordingThreading>();
    std::shared_ptr<IdentificationStub> identification = std::make_shared<IdentificationStub>();
    // Members are initialized in the order they are declared, so threading and identification must
    // stay above this one, just as folder must stay above filePath.
    std::shared_ptr<Networking::PlatformNetworking> networking = std::make_shared<Networking::PlatformNetworking>(
        threading, identification, std::make_shared<Device>(), std::nullopt, std::make_shared<RecordingBinding>());
    std::shared_ptr<PlatformAccountManager> manager;
};

TEST_F(PlatformAccountManagerTest, RegistersTheEightCounters) {
    // No account call has been made yet, so the counters are registered when the manager is built.
    // The names are listed in alphabetical order.
    EXPECT_EQ(telemetry->CounterNames(),
              (std::vector<std::string>{"orvane.platform.sdk.account_manager.account_recovery_failures",
                                        "orvane.platform.sdk.account_manager.accounts_recovered",
                                        "orvane.platform.sdk.account_manager.associated_providers",
                                        kAuthenticationFailures, kCreationFailures, kAuthenticated, kCreated,
                                        "orvane.platform.sdk.account_manager.provider_association_failures"}));
    EXPECT_EQ(telemetry->CounterNamed(kCreated)->description, "Account Manager SDK created accounts");
    EXPECT_EQ(telemetry->CounterNamed(kCreated)->unit, "");
    EXPECT_EQ(manager->GetAuthenticationStatus(), AuthenticationStatus::Unauthenticated);
}

TEST_F(PlatformAccountManagerTest, FirstStartCreatesTheAccountAndKeepsItsTokenProtected) {
    backend.SetRoute("POST", "/accounts",
                     RouteScript::Reply(200, R"({"account":)" +
                                                 AccountJson("player-1", "tok-secret").insert(1, R"("extra":7,)") +
                                                 "}"));
    std::vector<std::string> order;
    auto received = manager->OnPlayerAccountDataReceived().Subscribe([&](const IPlayerAccount& account) {
        // The file check runs inside the handler and so shows that the account was saved before
        // the event was raised.
        order.push_back("received " + account.Id() + " file=" + std::to_string(std::ifstream(filePath).good()));
    });
    auto authenticated = manager->OnAuthenticated().Subscribe([&] {
        order.push_back("authenticated status=" + std::to_string(static_cast<int>(manager->GetAuthenticationStatus())) +
                        " counted=" + std::to_string(Additions(kCreated).size()));
    });
    bool done = false;
    manager->CreateOrAuthenticate([&](const IPlatformAuthenticationResult& result) {
        done = true;
        order.push_back("callback status=" + std::to_string(static_cast<int>(manager->GetAuthenticationStatus())) +
                        " error=" + std::to_string(result.Error() != nullptr));
    });
    ASSERT_TRUE(PumpUntil([&] { return done; }, Pump::MainQueue));

    // Pins the order of a successful start. The account is saved and announced first, the callback
    // then runs while the status is still 1, and the event follows once the status is 2. The
    // counter goes up after that event, so the handler still sees 0 additions.
    EXPECT_EQ(order, (std::vector<std::string>{"received player-1 file=1", "callback status=1 error=0",
                                               "authenticated status=2 counted=0"}));
    EXPECT_EQ(manager->GetAuthenticationStatus(), AuthenticationStatus::Authenticated);
    ASSERT_EQ(Additions(kCreated).size(), 1u);
    // A success is counted without tags, whereas failures carry a status_code.
    EXPECT_FALSE(Additions(kCreated)[0].tags.has_value());

    ASSERT_EQ(backend.RequestCount(), 1u);
    const auto sent = backend.Requests()[0];
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.path, "/accounts");
    EXPECT_EQ(sent.body, std::string(R"({"tenantId":"P:production","id":"player-1","accountData":)") + kDeviceData + "}");

    // The file holds the account without the unknown key and with the token protected.
    const std::string stored = ReadText(filePath);
    EXPECT_EQ(stored.find("tok-secret"), std::string::npos);
    EXPECT_EQ(stored.find("extra"), std::string::npos);
    const auto json = nlohmann::ordered_json::parse(stored);
    // rfind with position 0 makes this a prefix test: a protected token starts with "pv1:".
    EXPECT_EQ(json["securityToken"].get<std::string>().rfind("pv1:", 0), 0u);
    EXPECT_EQ(json["id"], "player-1");

    ASSERT_NE(manager->Account(), nullptr);
    // Protection applies to the file alone; the account in memory and the request header hold the
    // token as the service sent it.
    EXPECT_EQ(manager->Account()->SecurityToken(), "tok-secret");
    EXPECT_EQ(Header("Orvane-Platform-Player-Id"), "player-1");
    EXPECT_EQ(Header("Orvane-Platform-Player-Token"), "tok-secret");
    EXPECT_EQ(logger->Texts(PlatformLogLevel::Info).at(0), "Player account not found. Creating a new account.");
    // Goes through the log lines at every level, so that no message gives away the token.
    for (const auto& line : logger->Lines()) EXPECT_EQ(line.text.find("tok-secret"), std::string::npos) << line.text;
}

TEST_F(PlatformAccountManagerTest, LaterStartAuthenticatesAPlainTokenAndStoresItProtected) {
    // The token is stored without the "pv1:" prefix, so the manager has to accept a plain token on
    // reading. Its next save then replaces it with a protected one.
    WriteText(filePath, AccountJson("player-1", "legacy-token"));
    backend.SetRoute("POST", "/accounts:authenticate", RouteScript::Reply(200, "this is not json"));

    std::shared_ptr<IPlatformPlayer> player;
    EXPECT_EQ(Run(&player), nullptr);  // the reply's body is never needed
    EXPECT_EQ(player, identification->player);
    EXPECT_EQ(manager->GetAuthenticationStatus(), AuthenticationStatus::Authenticated);
    EXPECT_EQ(Additions(kAuthenticated).size(), 1u);
    EXPECT_EQ(logger->Texts(PlatformLogLevel::Info).at(0), "Player account found. Authenticating account.");

    ASSERT_EQ(backend.RequestCount(), 1u);
    EXPECT_EQ(backend.Requests()[0].body, std::string(R"({"tenantId":"P:production","accountId":"player-1",)") +
                                              R"("securityToken":"legacy-token","accountData":)" + kDeviceData + "}");

    const std::string stored = ReadText(filePath);
    EXPECT_EQ(stored.find("legacy-token"), std::string::npos);
    const auto json = nlohmann::ordered_json::parse(stored);
    // The stored device record, {"fiu":"old"}, has been replaced by the current one, while
    // lastLogin keeps the value from the file.
    EXPECT_EQ(json["accountData"].dump(), kDeviceData);
    EXPECT_EQ(json["lastLogin"], "2026-12-01T10:00:00.0000000Z");

    // Once authenticated, a new call answers at once and sends nothing.
    bool answered = false;
    manager->CreateOrAuthenticate([&](const IPlatformAuthenticationResult& result) {
        answered = true;
        EXPECT_EQ(result.Player(), identification->player);
    });
    // Checked without pumping, since the callback runs before CreateOrAuthenticate returns.
    EXPECT_TRUE(answered);
    EXPECT_EQ(backend.RequestCount(), 1u);

    // A new manager reads the protected token back.
    Make(filePath);
    EXPECT_EQ(Run(), nullptr);
    ASSERT_EQ(backend.RequestCount(), 2u);
    EXPECT_NE(backend.Requests()[1].body.find(R"("securityToken":"legacy-token")"), std::string::npos);
}

TEST_F(PlatformAccountManagerTest, AStoredAccountOfAnotherIdIsDeletedAndANewOneCreated) {
    // The stored id differs from the current player's, player-1. The single request therefore goes
    // to /accounts and not to /accounts:authenticate, and the file ends up with the new account.
    WriteText(filePath, AccountJson("someone-else", "t"));
    backend.SetRoute("POST", "/accounts", RouteScript::Reply(200, R"({"account":)" + AccountJson("player-1", "n") + "}"));
    EXPECT_EQ(Run(), nullptr);
    ASSERT_EQ(backend.RequestCount(), 1u);
    EXPECT_EQ(backend.Requests()[0].path, "/accounts");
    EXPECT_NE(backend.Requests()[0].body.find(R"("id":"player-1")"), std::string::npos);
    EXPECT_EQ(nlohmann::ordered_json::parse(ReadText(filePath))["id"], "player-1");
}

// One row of the table: the route that fails, the answers it gives in turn, the number of requests
// expected, the waits between them, the code to be reported, and the counter that must go up once.
struct FailureCase {
    std::string route;
    std::vector<RouteScript> answers;
    size_t sends;
    std::vector<std::int32_t> waits;
    std::int32_t code;
    const char* counter;
};

class FailureCases : public PlatformAccountManagerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureCases, AreRetriedOnceExceptClientErrorsAndReportedWithTheStatus) {
    const auto& c = GetParam();
    // The stored account is what steers the manager to the authenticate route. Without it the
    // manager would try to create one.
    if (c.route == "/accounts:authenticate") WriteText(filePath, AccountJson("player-1", "t"));
    backend.SetRouteSequence("POST", c.route, c.answers);
    std::vector<std::string> order;
    auto failed = manager->OnFailedToAuthenticate().Subscribe([&](const std::shared_ptr<IPlatformAccountError>& e) {
        // The status is read inside the handler, where it is expected to be 0 already, so
        // listeners see the final state.
        order.push_back("event " + std::to_string(e->Code()) + " status=" +
                        std::to_string(static_cast<int>(manager->GetAuthenticationStatus())));
    });
    const auto error = Run();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->Code(), c.code);
    // "{message} ({status})", the message being the HTTP client's.
    const std::string suffix = " (" + std::to_string(c.code) + ")";
    // The message must hold something before the suffix. This also keeps the subtraction below
    // from wrapping around, since size() is unsigned.
    ASSERT_GT(error->Message().size(), suffix.size());
    EXPECT_EQ(error->Message().substr(error->Message().size() - suffix.size()), suffix);
    EXPECT_EQ(order, std::vector<std::string>{"event " + std::to_string(c.code) + " status=0"});
    EXPECT_EQ(backend.RequestCount(), c.sends);
    EXPECT_EQ(threading->Waits(), c.waits);
    EXPECT_EQ(manager->GetAuthenticationStatus(), AuthenticationStatus::Unauthenticated);
    EXPECT_EQ(manager->Account(), nullptr);
    const auto additions = Additions(c.counter);
    // A retried request still counts as one failure: two answers of 500 give a single addition.
    ASSERT_EQ(additions.size(), 1u);
    EXPECT_EQ(additions[0].tags, (RecordingTelemetry::Tags{{"status_code", std::to_string(c.code)}}));
}

// Server errors, 500 and 503, are sent twice with one wait of 2000 in between. Client errors, 409
// and 403, are sent once with no wait. Both routes have a row of each kind.
INSTANTIATE_TEST_SUITE_P(
    Table, FailureCases,
    ::testing::Values(FailureCase{"/accounts", {RouteScript::Reply(500, "{}"), RouteScript::Reply(500, "{}")}, 2,
                                  {2000}, 500, kCreationFailures},
                      FailureCase{"/accounts", {RouteScript::Reply(409, "{}")}, 1, {}, 409, kCreationFailures},
                      FailureCase{"/accounts:authenticate",
                                  {RouteScript::Reply(503, "{}"), RouteScript::Reply(503, "{}")},
                                  2,
                                  {2000},
                                  503,
                                  kAuthenticationFailures},
                      FailureCase{"/accounts:authenticate", {RouteScript::Reply(403, "{}")}, 1, {}, 403,
                                  kAuthenticationFailures}));

TEST_F(PlatformAccountManagerTest, ACreateReplyWithoutAnAccountIsAFailureAndNothingIsStored) {
    // The three bodies share one manager. A failure leaves it unauthenticated, so the next Run
    // starts a new creation, and the failure counter reaches 3.
    for (const char* body : {"{}", R"({"account":null})", "garbage"}) {
        SCOPED_TRACE(body);
        backend.SetRoute("POST", "/accounts", RouteScript::Reply(200, body));
        const auto error = Run();
        ASSERT_NE(error, nullptr);
        // The HTTP status was 200, so the 500 is the manager's own code for a reply it cannot use.
        EXPECT_EQ(error->Code(), 500);
        EXPECT_EQ(error->Message(), "Failed to deserialize server response. Account was not persisted.");
        EXPECT_FALSE(std::ifstream(filePath).good());
        EXPECT_EQ(manager->GetAuthenticationStatus(), AuthenticationStatus::Unauthenticated);
    }
    EXPECT_EQ(Additions(kCreationFailures).size(), 3u);
    EXPECT_TRUE(Additions(kCreated).empty());
}

TEST_F(PlatformAccountManagerTest, AnUnreadableAccountFileFailsWithoutSendingAndIsKept) {
    // Breaks off after a comma, so it does not parse, yet it holds a readable token that must not
    // reach the log.
    const std::string broken = R"({"id":"player-1","securityToken":"plain-secret",)";
    WriteText(filePath, broken);
    std::vector<std::int32_t> codes;
    auto failed = manager->OnFailedToAuthenticate().Subscribe(
        [&](const std::shared_ptr<IPlatformAccountError>& e) { codes.push_back(e->Code()); });
    const auto error = Run();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->Code(), 500);
    EXPECT_EQ(codes, std::vector<std::int32_t>{500});
    EXPECT_EQ(backend.RequestCount(), 0u);
    // The content stays the same byte for byte. The manager does not take a broken file for a
    // missing one, which would lead it to create a new account over it.
    EXPECT_EQ(ReadText(filePath), broken);
    EXPECT_EQ(logger->Texts(PlatformLogLevel::Error),
              std::vector<std::string>{"[Account Manager] Failed to read the stored player account; the file is kept."});
    for (const auto& line : logger->Lines()) EXPECT_EQ(line.text.find("plain-secret"), std::string::npos);
}

TEST_F(PlatformAccountManagerTest, AuthenticateWithoutAStoredAccountFailsWith400) {
    std::shared_ptr<IPlatformAccountAuthenticationError> error;
    // Success must not be reported here, so that callback fails the test if it runs.
    manager->Authenticate([](const IAuthenticateResponse&) { ADD_FAILURE(); },
                          [&](std::shared_ptr<IPlatformAccountAuthenticationError> e) {
                              error = e;
                              // The failure callback runs while the status is still
                              // Authenticating, and the status goes back to Unauthenticated by the
                              // time the call returns. Code that reads the status inside this
                              // callback sees the earlier value.
                              EXPECT_EQ(manager->GetAuthenticationStatus(), AuthenticationStatus::Authenticating);
                          });
    // Nothing is sent, so the error is already there when Authenticate returns and no pumping is
    // needed. The 400 is the manager's own code.
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->Code(), 400);
    EXPECT_EQ(error->Message(), "Account not found in device, it must be created prior to authentication.");
    EXPECT_EQ(manager->GetAuthenticationStatus(), AuthenticationStatus::Unauthenticated);
    EXPECT_EQ(Additions(kAuthenticationFailures).at(0).tags, (RecordingTelemetry::Tags{{"status_code", "400"}}));
    EXPECT_EQ(backend.RequestCount(), 0u);
}

TEST_F(PlatformAccountManagerTest, AFailedSaveIsLoggedAndTheAccountStaysInUse) {
    // The folder in this path does not exist, so saving fails while the request itself still
    // works.
    Make(folder / "missing-folder/platform_account_manager.json");
    backend.SetRoute("POST", "/accounts", RouteScript::Reply(200, R"({"account":)" + AccountJson("player-1", "n") + "}"));
    // A null error means success: the player is authenticated with the account in memory, even
    // though nothing was saved for the next start.
    EXPECT_EQ(Run(), nullptr);
    ASSERT_EQ(logger->Texts(PlatformLogLevel::Error).size(), 1u);
    // Compares just the fixed start of the message, as the text of the IO error follows it.
    EXPECT_EQ(logger->Texts(PlatformLogLevel::Error)[0].rfind(
                  "[Account Manager] Failed to save player account data due to IO error: ", 0),
              0u);
    ASSERT_NE(manager->Account(), nullptr);
    EXPECT_EQ(manager->Account()->Id(), "player-1");
    EXPECT_EQ(manager->GetAuthenticationStatus(), AuthenticationStatus::Authenticated);
}

TEST_F(PlatformAccountManagerTest, ProviderCountersCarryTheProviderAndErrorCode) {
    manager->IncrementProviderCounter(PlatformAccountManager::IncrementType::AssociationFail,
                                      ProviderType::GooglePlayGames, 1103);
    // With no error code the addition carries the provider tag alone. The call above gives 1103
    // and so gets error_code "1103" as a second tag.
    manager->IncrementProviderCounter(PlatformAccountManager::IncrementType::Recovery, ProviderType::Facebook,
                                      std::nullopt);
    EXPECT_EQ(Additions("orvane.platform.sdk.account_manager.provider_association_failures").at(0).tags,
              (RecordingTelemetry::Tags{{"provider", "googleplay"}, {"error_code", "1103"}}));
    EXPECT_EQ(Additions("orvane.platform.sdk.account_manager.accounts_recovered").at(0).tags,
              (RecordingTelemetry::Tags{{"provider", "facebook"}}));
}

}  // namespace
