// The game's road through the platform SDK: built with the game's options, the account created
// on a local account backend, the game-server connection up on the loopback game server, a
// request through the game's gateway, and the restart the game makes after a connection reset.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "Runtime/Core/Networking/PlatformServices.h"
#include "Runtime/Core/OrvanePlatform.h"
#include "Runtime/Core/OrvanePlatformBuilder.h"
#include "Runtime/Core/Utilities/AndroidActivityAccessor.h"
#include "Runtime/Services/Quelmo/MainQueueDispatcher.h"
#include "Runtime/Services/Quelmo/StaticQuelmoBinding.h"
#include "engine/async/MainThread.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "game/meta/ServerWrapper.h"
#include "game/mission/App.h"
#include "platform/adjust/AdjustSdk.h"
#include "platform/backend/LocalHttpBackend.h"
#include "platform/java/JavaVm.h"
#include "platform/quelmo/LoopbackGameServer.h"
#include "platform/quelmo/QuelmoLibrary.h"
#include "platform/services/AndroidNotifications.h"
#include "platform/services/AndroidPermissions.h"
#include "platform/singular/SingularSdk.h"
#include "protobuf/core.pb.h"
#include "tests/e2e/SdkRoad.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeTrackingTransparency.h"
#include "tests/support/PlatformSdkState.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/RecordingAnalyticsLogger.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestDeployment.h"

namespace {

using namespace Orvane::Platform;
using platform::backend::CapturedRequest;
using platform::backend::LocalHttpBackend;
using platform::backend::RouteScript;

// The real account manager, noting when authentication is asked for.
class NotingAccountManager : public Account::PlatformAccountManager {
public:
    // The list is borrowed from the factory by reference, so the notes of this manager fall in
    // line with the factory's own and one list shows the order of both.
    NotingAccountManager(Services services, std::vector<std::string>& steps)
        : PlatformAccountManager(std::move(services)), steps(steps) {}
    void CreateOrAuthenticate(std::function<void(const Account::IPlatformAuthenticationResult&)> callback) override {
        // The step is noted before the real call, so anything that call sets off at once is listed
        // after it.
        steps.push_back("CreateOrAuthenticate");
        PlatformAccountManager::CreateOrAuthenticate(std::move(callback));
    }
    std::vector<std::string>& steps;
};

// The SDK's own services, noting the order of the ones the game's road depends on; the account
// manager talks to the local account backend.
class NotingFactory : public PlatformServiceFactory {
public:
    NotingFactory(std::string accountsUrl, std::shared_ptr<RecordingAnalyticsLogger> events)
        : accountsUrl(std::move(accountsUrl)), events(std::move(events)) {}

    // The phone's consent prompt, already answered: ad tracking denied.
    std::shared_ptr<TrackingTransparency::ITrackingTransparency> CreateTrackingTransparency(
        std::shared_ptr<Threading::IPlatformThreading>, const TrackingTransparencyOptions&) override {
        // The answer is set before the SDK receives the object, so no start-up step waits for a
        // prompt. This creation is not noted, which is why the expected order of steps does not
        // list it.
        auto tracking = std::make_shared<FakeTrackingTransparency>();
        tracking->Resolve(TrackingTransparency::TrackingTransparencyStatus::Denied);
        return tracking;
    }
    // This override and the ones below note their name first and then let the base build the real
    // service. Only the account manager and the analytics are altered on the way.
    std::shared_ptr<PlayerConsent::IPlayerConsent> CreatePlayerConsent(std::shared_ptr<Logging::IPlatformLogger> logger,
                                                                       bool disabled) override {
        steps.push_back("PlayerConsent");
        return PlatformServiceFactory::CreatePlayerConsent(std::move(logger), disabled);
    }
    std::shared_ptr<Account::PlatformAccountManager> CreateAccountManager(AccountManagerArguments arguments) override {
        steps.push_back("AccountManager");
        // The base derives the usual services from the arguments; only the address is replaced,
        // before the manager is constructed, so its requests go to the local backend from the
        // first one on.
        auto services = AccountManagerServices(std::move(arguments));
        services.baseUrl = accountsUrl;
        return std::make_shared<NotingAccountManager>(std::move(services), steps);
    }
    std::shared_ptr<Analytics::IAnalytics> CreateAnalytics(
        std::shared_ptr<Analytics::IAnalyticsOptions> options, std::shared_ptr<IPlatformIdentification> identification,
        std::shared_ptr<TrackingTransparency::ITrackingTransparency> trackingTransparency,
        std::shared_ptr<Telemetry::IPlatformTelemetry> telemetry) override {
        steps.push_back("Analytics");
        auto analytics = PlatformServiceFactory::CreateAnalytics(std::move(options), std::move(identification),
                                                                 std::move(trackingTransparency), std::move(telemetry));
        // The recording logger is attached before the SDK gets the analytics object, so events
        // sent during the build, such as the initialization event, are captured as well.
        analytics->AddLogger(events);
        return analytics;
    }
    std::shared_ptr<Singular::ISingular> CreateSingular(std::shared_ptr<IPlatformIdentification> identification,
                                                        PlatformEnvironment environment) override {
        steps.push_back("Singular");
        return PlatformServiceFactory::CreateSingular(std::move(identification), environment);
    }
    std::shared_ptr<Notifications::NotificationCenter> CreateNotificationCenter() override {
        steps.push_back("Notifications");
        return PlatformServiceFactory::CreateNotificationCenter();
    }
    std::shared_ptr<Adjust::IAdjust> CreateAdjust(const Adjust::AdjustOptions& options,
                                                  std::shared_ptr<IPlatformIdentification> identification,
                                                  std::shared_ptr<TrackingTransparency::ITrackingTransparency> tracking,
                                                  std::shared_ptr<Logging::IPlatformLogger> logger,
                                                  std::shared_ptr<Threading::IPlatformThreading> threading) override {
        steps.push_back("Adjust");
        return PlatformServiceFactory::CreateAdjust(options, std::move(identification), std::move(tracking),
                                                    std::move(logger), std::move(threading));
    }
    std::shared_ptr<Metagame::IMetagameConnection> CreateMetagameConnection(
        std::shared_ptr<Account::PlatformAccountManager> accountManager, std::shared_ptr<IPlatformDeviceInfo> deviceInfo,
        std::shared_ptr<IPlatformIdentification> identification, std::shared_ptr<Logging::IPlatformLogger> logger,
        std::shared_ptr<Threading::IPlatformThreading> threading, std::shared_ptr<Telemetry::IPlatformTelemetry> telemetry,
        const Metagame::MetagameConnectionOptions& options) override {
        steps.push_back("MetagameConnection");
        return PlatformServiceFactory::CreateMetagameConnection(std::move(accountManager), std::move(deviceInfo),
                                                                std::move(identification), std::move(logger),
                                                                std::move(threading), std::move(telemetry), options);
    }
    std::shared_ptr<Purchases::Purchases> CreatePurchases(std::shared_ptr<IPlatformIdentification> identification,
                                                          std::shared_ptr<Logging::IPlatformLogger> logger,
                                                          std::shared_ptr<Analytics::IAnalytics> analytics) override {
        steps.push_back("Purchases");
        return PlatformServiceFactory::CreatePurchases(std::move(identification), std::move(logger),
                                                       std::move(analytics));
    }

    // The steps gather over the life of one factory. A build makes a new factory, so the list
    // covers a single build.
    std::vector<std::string> steps;

private:
    std::string accountsUrl;
    std::shared_ptr<RecordingAnalyticsLogger> events;
};

// Joins the SDK to two local servers: an HTTP backend for accounts and a loopback game server for
// the connection. Tests build and connect through the helpers that follow the game's steps, then
// compare what the servers received with the fixture's event counters and recorded analytics.
class PlatformSdkRoadTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetWorld();
        auto config = DeploymentConfig::Load(SourcePath("config/deploy.json"));
        ASSERT_TRUE(config.has_value());
        // A config without this setting leaves the id empty instead of failing here.
        projectId = config->String(OrvanePlatformBuilder::ProjectIdSetting).value_or("");

        // The helper may fail an assertion, which ends only the helper, so the check after it
        // stops the set-up as well.
        sdk_road::ServeAccounts(accounts);
        if (HasFatalFailure()) return;

        sdk_road::ServeStartupData(server);
    }
    void TearDown() override {
        // A test may end without a facade or without a connection, so both are checked. The shared
        // instance is used because after a restart it is the rebuilt platform.
        if (auto facade = OrvanePlatform::SharedInstance()) {
            if (auto connection = facade->MetagameConnection()) connection->Disconnect(false);
            // The frames between disconnecting and disposing let work queued by the disconnect run
            // while the facade still exists.
            Settle();
            facade->Dispose();
        }
        // Outstanding web requests are drained while the account backend still runs; stopping it
        // first would end them as failures.
        DrainWebRequests();
        // The game keeps the facade and the ready flag in statics, which would otherwise carry
        // over into the next test.
        App::ResetForTests();
        ServerWrapper::ResetForTests();
        accounts.Stop();
        ResetWorld();
        EngineFixture::TearDown();
    }

    static void ResetWorld() { sdk_road::ResetState(); }

    // The game's set-up: its options, in its call order, against the loopback game server.
    std::shared_ptr<IOrvanePlatform> BuildLikeTheGame() {
        // The factory is new for this build while the event recorder is shared by all builds of
        // the test, so steps start empty but recorded events add up: two builds give two
        // initialization events.
        factory = std::make_shared<NotingFactory>(accounts.BaseUrl(), events);
        OrvanePlatformBuilder builder(std::make_shared<OrvanePlatformOptions>(projectId, PlatformEnvironment::Production));
        // The environment is the production one, as in the game; it is this factory that points
        // the account manager at the local backend.
        builder.WithServiceFactory(factory);
        builder.WithAnalytics("android-" + projectId)
            .WithAdjust("road-adjust-token")
            .WithNotificationCenter(Notifications::NotificationCenterOptions(
                {Notifications::NotificationChannel("general", "General", "General game notifications"),
                 Notifications::NotificationChannel("store", "Store", "Notifications about discounts and promotions"),
                 Notifications::NotificationChannel("news", "News", "News and updates")}))
            .WithPurchases(Purchases::PurchasesOptions({}, nullptr, 8))
            .WithLoggerOptions(PlatformLoggerOptions(PlatformLogLevel::Error))
            .WithSingular()
            .WithMetagameConnection(server.Host(), server.Port(), stack);
        return builder.Build();
    }

    // What the game does once built: keeps the facade, listens to the connection and connects.
    void ConnectLikeTheGame(const std::shared_ptr<IOrvanePlatform>& platform) {
        // The game's static takes the facade before connecting, so code that looks the connection
        // up through App finds the new one when the connected event arrives.
        App::OrvanePlatform = platform;
        auto connection = platform->MetagameConnection();
        ASSERT_NE(connection, nullptr);
        // Both listeners are attached before Connect, so an early event is not missed. After a
        // restart these assignments replace the subscriptions to the old connection.
        connectedSubscription = connection->OnConnected().Subscribe([this] { ++connectedEvents; });
        disconnectedSubscription =
            connection->OnDisconnected().Subscribe([this](Metagame::MetagameConnectionErrorPtr) { ++disconnectedEvents; });
        // The wait compares against the count so far, as it runs over the whole test: on a restart
        // it is already 1, and a plain check for more than 0 would pass before the new connection
        // is up.
        const int connectedBefore = connectedEvents;
        connection->Connect().Forget();
        // The connected event reaches the main thread a frame after the client is up.
        ASSERT_TRUE(PumpUntil([&] { return connectedEvents > connectedBefore; }));
        ASSERT_TRUE(connection->IsConnected());
        // The gateway's ready flag is set by hand, and only once the connection is up, because
        // this fixture connects without the game's own boot.
        ServerWrapper::ServerReady = true;
    }

    // The restart after a connection reset: drop the connection's subscriptions, disconnect,
    // dispose (a failure is logged), build again and connect.
    void RestartLikeTheGame() {
        // These local copies keep the old platform and its connection alive until the function
        // ends, even after App has been given the new one.
        auto platform = App::OrvanePlatform;
        auto connection = platform->MetagameConnection();
        // Subscriptions are dropped before the disconnect, so a wanted restart does not reach the
        // listeners as a lost connection.
        connection->ClearAllSubscriptions();
        connection->Disconnect(false);
        ServerWrapper::ServerReady = false;
        // A throwing Dispose must not stop the restart. Its message is kept, so a test can still
        // demand that there was none.
        try {
            platform->Dispose();
        } catch (const std::exception& e) {
            disposeFailure = e.what();
            engine::Log::Error("{0}", disposeFailure);
        }
        ConnectLikeTheGame(BuildLikeTheGame());
    }

    static void Settle(int frames = 5) { sdk_road::Settle(frames); }

    // Sends the start-up request through the game's gateway and waits for its reply.
    std::optional<protos::ProtoCoreResponse> StartupRoundTrip() {
        protos::ProtoCoreMetadata metadata;
        metadata.set_client_major_version(3);
        metadata.set_client_minor_version(0);
        metadata.set_locale("en");
        std::optional<protos::ProtoCoreResponse> reply;
        bool failed = false;
        // One of the two callbacks ends the wait. On a failure the reply stays empty, so callers
        // check has_value before reading it.
        ServerWrapper::ServerCall<protos::ProtoCoreResponse>(
            "core", "getStartupData", metadata, [&](const protos::ProtoCoreResponse& r) { reply = r; },
            [&](const ServerWrapper::Error&) { failed = true; });
        EXPECT_TRUE(PumpUntil([&] { return reply.has_value() || failed; }));
        EXPECT_FALSE(failed);
        return reply;
    }

    // The id the account backend was asked to create.
    std::string CreatedAccountId() const {
        for (const auto& request : accounts.Requests()) {
            // The match is exact, so a request to "/accounts:authenticate" is passed over. The
            // first creation decides the result, also when a later one repeats it.
            if (request.path != "/accounts") continue;
            const auto body = nlohmann::json::parse(request.body, nullptr, false);
            return body.value("id", std::string());
        }
        // An empty id means that no creation has reached the backend.
        return {};
    }

    TempFolder folder;
    LocalHttpBackend accounts;
    platform::quelmo::LoopbackGameServer server;
    std::shared_ptr<RecordingAnalyticsLogger> events = std::make_shared<RecordingAnalyticsLogger>();
    std::shared_ptr<NotingFactory> factory;
    std::string projectId;
    // The game's server stack, as it hands it to the builder.
    const std::string stack = "green-stack";
    // Stays empty unless Dispose throws during a restart.
    std::string disposeFailure;
    // Both counters run over the whole test and are not reset by a restart, so tests compare
    // totals: one connect and one reconnect make 2.
    int connectedEvents = 0;
    int disconnectedEvents = 0;
    engine::Subscription connectedSubscription;
    engine::Subscription disconnectedSubscription;
};

TEST_F(PlatformSdkRoadTest, TheGamesBuildAuthenticatesFirstThenStartsItsServices) {
    auto platform = BuildLikeTheGame();
    // The list is compared right after Build, with no frame in between, so authentication is asked
    // for during the build itself and ahead of the analytics. Comparing the whole list also
    // catches an extra or a missing service.
    EXPECT_EQ(factory->steps,
              (std::vector<std::string>{"PlayerConsent", "AccountManager", "CreateOrAuthenticate", "Analytics", "Singular",
                                        "Notifications", "Adjust", "MetagameConnection", "Purchases"}));

    const auto initialized = events->Named("PlatformSDKInitialized");
    ASSERT_EQ(initialized.size(), 1u);
    EXPECT_FALSE(initialized[0].oneTime);
    // The parameters are compared in order and in full. The fifteen enabled services do not
    // include Purchases, although the build creates it last.
    EXPECT_EQ(initialized[0].parameters,
              (std::vector<std::pair<std::string, std::string>>{
                  {"enabled_services",
                   "AccountManager;CloudSave;DeviceInfo;Identification;Logging;Networking;PlayerConsent;PlayerProfile;"
                   "Telemetry;TrackingTransparency;Analytics;Singular;Notifications;Adjust;MetagameConnection"},
                  {"sdk_version", "1.33.1"}}));

    // The account is created on the backend once the frame loop runs.
    ASSERT_TRUE(PumpUntil([&] { return accounts.RequestCount() > 0; }));
    EXPECT_EQ(accounts.Requests()[0].path, "/accounts");
}

TEST_F(PlatformSdkRoadTest, DisposingWhileTheBackendHoldsARequestReleasesTheSdk) {
    // The account backend holds the account's creation until it stops.
    auto held = RouteScript::Reply(200, sdk_road::AccountReply("held-account"));
    // A minute is far longer than the test needs, so the request is still open when the platform
    // is disposed.
    held.delay = std::chrono::minutes(1);
    accounts.SetRoute("POST", "/accounts", held);

    // Weak pointers watch the objects without owning them, so at the end they show whether
    // anything else still holds on to the SDK.
    std::weak_ptr<IOrvanePlatform> weakPlatform;
    std::weak_ptr<IPlatformNetworking> weakNetwork;
    std::weak_ptr<Account::IPlatformAccountManager> weakAccounts;
    {
        // The platform lives in its own block: once the block closes, the test holds no strong
        // reference. The game's static is not set here either, as this test never connects.
        auto platform = BuildLikeTheGame();
        weakPlatform = platform;
        weakNetwork = platform->NetworkClient();
        weakAccounts = platform->Account();
        // The creation must have reached the backend before the disposal, or no request would be
        // in flight.
        ASSERT_TRUE(PumpUntil([&] { return accounts.RequestCount() > 0; }));
        // A call from another thread waits in the main-thread queue for the next frame.
        std::thread([network = platform->NetworkClient(), url = accounts.BaseUrl()] {
            network->SendRequest<protos::ProtoCoreResponse>(Networking::HTTPMethod::Get, url + "/status");
        }).join();
        // The thread has been joined and no frame has run since, so its call must still be
        // waiting; otherwise the disposal would not meet a queued call.
        ASSERT_GT(engine::MainThread::Pending(), 0u);
        platform->Dispose();
    }
    // The queued call is dropped unrun, the held request ends with the backend and the retries
    // it schedules go with the engine's reset.
    engine::MainThread::ResetForTests();
    // Stopping the backend ends the held request, draining lets its completion run, and the engine
    // reset comes last so that it also removes what that completion scheduled.
    accounts.Stop();
    DrainWebRequests();
    engine::Engine::ResetForTests();

    // With the queue, the requests and the engine's schedule emptied, a pointer that is still
    // alive here means a reference cycle or a forgotten owner.
    EXPECT_TRUE(weakNetwork.expired());
    EXPECT_TRUE(weakAccounts.expired());
    EXPECT_TRUE(weakPlatform.expired());
}

TEST_F(PlatformSdkRoadTest, TheConnectionCarriesTheStackAndAStartupRequestRoundTrips) {
    ConnectLikeTheGame(BuildLikeTheGame());
    // A single Connect must raise a single event; a doubled subscription or a second login would
    // show up here.
    EXPECT_EQ(connectedEvents, 1);
    EXPECT_EQ(App::GameServerConnection(), App::OrvanePlatform->MetagameConnection());

    const auto handshake = server.LastHandshake();
    EXPECT_EQ(handshake.at("stack"), "green-stack");
    // The id in the game server's handshake is the one the SDK asked the account backend to
    // create, which ties the two servers together.
    EXPECT_EQ(handshake.at("accountID"), CreatedAccountId());
    EXPECT_EQ(handshake.at("securityToken"), "road-token");

    const auto reply = StartupRoundTrip();
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->player_unlocks(), 300);
    // The server's own count shows that the request was sent once, which the reply alone would not
    // prove.
    ASSERT_EQ(server.Requests("metagame.core.getStartupData").size(), 1u);
}

TEST_F(PlatformSdkRoadTest, ARestartRebuildsWithoutADisconnectionEventAndKeepsServing) {
    ConnectLikeTheGame(BuildLikeTheGame());
    // Holding the first platform keeps its memory in use, so the later inequality compares two
    // living objects and cannot be upset by a reused address.
    auto first = App::OrvanePlatform;
    const auto accountId = CreatedAccountId();
    auto firstConnection = first->MetagameConnection();
    int disconnectsOfTheFirst = 0;
    // A second listener sits on the first connection itself, so the test sees an event there even
    // though the fixture's own subscriptions move on to the new connection.
    auto watch = firstConnection->OnDisconnected().Subscribe(
        [&](Metagame::MetagameConnectionErrorPtr) { ++disconnectsOfTheFirst; });

    RestartLikeTheGame();
    // A few more frames give a late disconnection event the chance to arrive before the counts are
    // expected to be 0.
    Settle();

    EXPECT_EQ(disconnectsOfTheFirst, 0);
    EXPECT_EQ(disconnectedEvents, 0);
    EXPECT_EQ(disposeFailure, "");
    EXPECT_NE(App::OrvanePlatform, first);
    // The shared instance must have moved to the rebuilt platform; the cast is needed because App
    // holds it through the interface.
    EXPECT_EQ(OrvanePlatform::SharedInstance(), std::dynamic_pointer_cast<OrvanePlatform>(App::OrvanePlatform));
    // One handshake for the first connection and one for the restart.
    EXPECT_EQ(server.Handshakes().size(), 2u);
    EXPECT_EQ(server.LastHandshake().at("stack"), "green-stack");
    // The stored account is authenticated again, not created anew.
    EXPECT_EQ(server.LastHandshake().at("accountID"), accountId);
    EXPECT_EQ(accounts.Requests().back().path, "/accounts:authenticate");
    // One start-up event per build.
    EXPECT_EQ(events->Named("PlatformSDKInitialized").size(), 2u);

    const auto reply = StartupRoundTrip();
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->player_unlocks(), 300);
}

// ---- faults on the start-up road ----

// What the account backend does to the first `times` creations of the account before it answers
// them normally.
struct AccountFault {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    // Builds the faulty answer; it gets the requested account id because a slow but valid answer
    // has to name that account.
    RouteScript (*fault)(const std::string& accountId);
    size_t times;
    // A fault that forces a retry gives times + 1 creations; one that only delays a valid answer
    // gives 1.
    size_t creations;  // how many creations reach the backend in all
};

class AccountFaults : public PlatformSdkRoadTest, public ::testing::WithParamInterface<AccountFault> {};

TEST_P(AccountFaults, TheRoadEndsConnectedWithOneAccountAndOneStartupReply) {
    const AccountFault& c = GetParam();
    size_t calls = 0;
    accounts.SetHandler("POST", "/accounts", [&c, &calls](const CapturedRequest& request) {
        const auto body = nlohmann::json::parse(request.body, nullptr, false);
        const std::string id = body.value("id", std::string());
        // The counter goes up with each creation. With times at 1, the first call sees 0 and gets
        // the fault, the second sees 1 and is answered normally.
        if (calls++ < c.times) return c.fault(id);
        return RouteScript::Reply(200, sdk_road::AccountReply(id));
    });
    ConnectLikeTheGame(BuildLikeTheGame());
    EXPECT_EQ(connectedEvents, 1);
    size_t creations = 0;
    // The comparison adds 1 for a creation and 0 for any other path, authentication included.
    for (const auto& request : accounts.Requests()) creations += request.path == "/accounts";
    EXPECT_EQ(creations, c.creations);
    // The right side is the id of the first creation. After a retry the two are equal only if the
    // retry asked for the same account again.
    EXPECT_EQ(server.LastHandshake().at("accountID"), CreatedAccountId());

    const auto reply = StartupRoundTrip();
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(server.Requests("metagame.core.getStartupData").size(), 1u);
}

// The id is not needed: the body carries no account, so the SDK has to ask again.
RouteScript ServerError(const std::string&) { return RouteScript::Reply(503, "{}"); }
RouteScript ClosedConnection(const std::string&) {
    RouteScript script;
    // The connection closes in place of a usable answer, so the client meets a transport failure,
    // not an HTTP status.
    script.closeConnection = true;
    return script;
}
RouteScript SlowBody(const std::string& accountId) {
    // The answer's body arrives in two parts, the second a moment later.
    RouteScript script = RouteScript::Reply(200, sdk_road::AccountReply(accountId));
    script.stallAfter = 20;
    // The pause splits a reply that is complete in the end, so the client should wait for the rest
    // and not create the account again.
    script.stallFor = std::chrono::milliseconds(300);
    return script;
}

// The first two rows fail one creation and expect 2 in all. The slow row also applies its fault
// once, but that answer counts, so 1 is expected.
INSTANTIATE_TEST_SUITE_P(Table, AccountFaults,
                         ::testing::Values(AccountFault{"ServerError", &ServerError, 1, 2},
                                           AccountFault{"ClosedConnection", &ClosedConnection, 1, 2},
                                           AccountFault{"SlowBody", &SlowBody, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlatformSdkRoadTest, AStartupRequestWhoseSendIsRefusedFailsOnceAndTheNextIsAnsweredOnce) {
    ConnectLikeTheGame(BuildLikeTheGame());
    // Sends are refused only after the connection is up, so the fault hits the request and not the
    // login.
    server.RefuseSends(true);
    protos::ProtoCoreMetadata metadata;
    int replies = 0;
    int failures = 0;
    ServerWrapper::ServerCall<protos::ProtoCoreResponse>(
        "core", "getStartupData", metadata, [&](const protos::ProtoCoreResponse&) { ++replies; },
        [&](const ServerWrapper::Error&) { ++failures; });
    // The wait ends with the first callback of either kind; the frames after it leave room for a
    // second one, which the exact counts would then reveal.
    ASSERT_TRUE(PumpUntil([&] { return replies + failures > 0; }));
    Settle();
    EXPECT_EQ(replies, 0);
    EXPECT_EQ(failures, 1);

    server.RefuseSends(false);
    const auto reply = StartupRoundTrip();
    ASSERT_TRUE(reply.has_value());
    Settle();
    // The count is 1 although two calls were made: the refused one never reached the server and
    // was not sent again later.
    EXPECT_EQ(server.Requests("metagame.core.getStartupData").size(), 1u);
}

TEST_F(PlatformSdkRoadTest, ADroppedConnectionIsReportedOnceAndAReconnectServesTheStartupRequestOnce) {
    ConnectLikeTheGame(BuildLikeTheGame());
    server.Drop("connection lost", "by the test");
    ASSERT_TRUE(PumpUntil([&] { return disconnectedEvents > 0; }));
    // Twenty frames are allowed here, more than the default 5, so a repeated report or a reconnect
    // nobody asked for has time to show.
    Settle(20);
    EXPECT_EQ(disconnectedEvents, 1);
    auto connection = App::OrvanePlatform->MetagameConnection();
    EXPECT_FALSE(connection->IsConnected());

    // The same connection object is used again without a rebuild, so the fixture's subscriptions
    // still hold and the connected count goes from 1 to 2.
    connection->Connect().Forget();
    ASSERT_TRUE(PumpUntil([&] { return connectedEvents == 2; }));
    const auto reply = StartupRoundTrip();
    ASSERT_TRUE(reply.has_value());
    Settle();
    EXPECT_EQ(server.Requests("metagame.core.getStartupData").size(), 1u);
    // The first login and the reconnect make two handshakes; a third would mean that the SDK had
    // also reconnected by itself.
    EXPECT_EQ(server.Handshakes().size(), 2u);
}

}  // namespace
