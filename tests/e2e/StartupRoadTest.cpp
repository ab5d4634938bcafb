// The game's start-up road: the platform set-up object builds the SDK with the game's options
// (the legacy login file read on the way), the gateway holder connects to the loopback game
// server, the login makes the gateway ready, the start-up request goes through the gateway, and a
// kick is only a kick. Under faults (a failing or never-answered start-up request, a dropped
// connection) the game's own start-up request is sent again until one reply is taken.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Core/Runtime/GameInitializer.h"
#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "Runtime/Core/Networking/PlatformServices.h"
#include "Runtime/Core/OrvanePlatform.h"
#include "Runtime/Core/OrvanePlatformBuilder.h"
#include "Runtime/Core/Utilities/AndroidActivityAccessor.h"
#include "Runtime/Services/Quelmo/MainQueueDispatcher.h"
#include "Runtime/Services/Quelmo/StaticQuelmoBinding.h"
#include "engine/async/MainThread.h"
#include "engine/core/Object.h"
#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "engine/loop/Engine.h"
#include "game/meta/AdsWrapper.h"
#include "game/meta/EnvironmentData.h"
#include "game/meta/Server.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "platform/adjust/AdjustSdk.h"
#include "platform/ads/AdsSdk.h"
#include "platform/backend/LocalHttpBackend.h"
#include "platform/java/JavaVm.h"
#include "platform/quelmo/LoopbackGameServer.h"
#include "platform/quelmo/QuelmoLibrary.h"
#include "platform/services/AndroidNotifications.h"
#include "platform/services/AndroidPermissions.h"
#include "platform/singular/SingularSdk.h"
#include "protobuf/core.pb.h"
#include "tests/e2e/GameBoot.h"
#include "tests/e2e/SdkRoad.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/StandInApp.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestDeployment.h"

namespace {

using namespace Orvane::Platform;
using platform::backend::CapturedRequest;
using platform::backend::LocalHttpBackend;
using platform::backend::RouteScript;

constexpr const char* kLegacyId = "0b5d2f7e-3c41-4a8e-9d6b-1f2a3c4d5e6f";
constexpr const char* kLegacyToken = "legacy-plain-token";
// The game's start-up request, as the application sends it once the gateway is ready.
constexpr const char* kStartupRoute = "metagame.core.getStartupData";

class StartupRoadTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetWorld();
        auto config = DeploymentConfig::Load(SourcePath("config/deploy.json"));
        ASSERT_TRUE(config.has_value());
        DeploymentConfig::SetForTests(*config);

        sdk_road::ServeAccounts(accounts);
        if (HasFatalFailure()) return;

        sdk_road::ServeStartupData(server);
        // The game's preset, pointed at the loopback server.
        savedEnvironment = Core::Defines::CurrentEnvironmentData();
        Core::Defines::CurrentEnvironmentData().MetagameUrl = server.Host();
        Core::Defines::CurrentEnvironmentData().MetagamePort = server.Port();

        // The application's own boot builds a stand-in SDK: the road's build is `Boot`'s.
        app = CreateStandInApp(nullptr);
    }
    void TearDown() override {
        game_boot::ShutDown();
        Core::Defines::CurrentEnvironmentData() = savedEnvironment;
        accounts.Stop();
        ResetWorld();
        EngineFixture::TearDown();
    }

    static void ResetWorld() { sdk_road::ResetState(); }

    // The boot's gateway holder step, with the SDK's account backend on this machine.
    void Boot() {
        game_boot::UseLocalAccounts(accounts);
        ASSERT_TRUE(App::OrvanePlatform);
        auto connection = App::GameServerConnection();
        ASSERT_TRUE(connection);
        kicked = connection->OnKicked().Subscribe([this] { ++kicks; });
        disconnected = connection->OnDisconnected().Subscribe([this](Metagame::MetagameConnectionErrorPtr) { ++disconnects; });
        Server().Initialize();
    }

    static void Settle(int frames = 5) { sdk_road::Settle(frames); }

    // Answers the game's start-up request with a reply it can use, counting the answers.
    void ServeUsableStartupData() {
        server.On<protos::ProtoCoreMetadata, protos::ProtoCoreResponse>(
            kStartupRoute, [this](const protos::ProtoCoreMetadata&) {
                ++startupAnswers;
                protos::ProtoCoreResponse reply;
                reply.mutable_player()->set_id("road-player");
                reply.mutable_proto_energy();
                return reply;
            });
    }

    static std::string AccountFile() { return engine::Folders::PersistentDataPath() + "/account.json"; }

    TempFolder folder;
    LocalHttpBackend accounts;
    std::atomic<int> startupAnswers = 0;  // outlives the server, whose handler counts into it
    platform::quelmo::LoopbackGameServer server;
    Core::Environment::EnvironmentData savedEnvironment;
    App* app = nullptr;
    int kicks = 0;
    int disconnects = 0;
    engine::Subscription kicked;
    engine::Subscription disconnected;
};

TEST_F(StartupRoadTest, LoginMakesTheGatewayReadyAndTheStartupRequestRoundTrips) {
    LogCapture log;
    Boot();
    ASSERT_TRUE(PumpUntil([] { return ServerWrapper::ServerReady; }));
    EXPECT_EQ(server.LastHandshake().at("stack"), "green-stack");
    EXPECT_FALSE(SessionData::MetagamePlayerId.empty());
    EXPECT_EQ(server.LastHandshake().at("accountID"), SessionData::MetagamePlayerId);
    EXPECT_TRUE(app->AccountRetrievalFacade);

    protos::ProtoCoreMetadata metadata;
    metadata.set_client_major_version(3);
    metadata.set_client_minor_version(0);
    std::optional<protos::ProtoCoreResponse> reply;
    bool failed = false;
    ServerWrapper::ServerCall<protos::ProtoCoreResponse>(
        "core", "getStartupData", metadata, [&](const protos::ProtoCoreResponse& r) { reply = r; },
        [&](const ServerWrapper::Error&) { failed = true; });
    ASSERT_TRUE(PumpUntil([&] { return reply.has_value() || failed; }));
    EXPECT_FALSE(failed);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->player_unlocks(), 300);
    EXPECT_EQ(server.Requests("metagame.core.getStartupData").size(), 1u);
    // The account's token never reaches the engine log.
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.text.find("road-token"), std::string::npos) << entry.text;
}

TEST_F(StartupRoadTest, AKickEndsTheSessionUntilTheGameNeedsTheServerThenItReconnects) {
    Boot();
    ASSERT_TRUE(PumpUntil([] { return ServerWrapper::ServerReady; }));
    server.Kick();
    ASSERT_TRUE(PumpUntil([&] { return kicks > 0; }));
    Settle(20);
    EXPECT_EQ(kicks, 1);
    EXPECT_EQ(disconnects, 0);
    // Nothing goes out on the ended session, and no reconnect comes before a call needs one.
    EXPECT_FALSE(ServerWrapper::ServerReady);
    EXPECT_EQ(server.Handshakes().size(), 1u);

    ServerWrapper::ServerCall<protos::ProtoCoreResponse>("core", "getStartupData", protos::ProtoCoreMetadata());
    ASSERT_TRUE(PumpUntil([] { return ServerWrapper::ServerReady; }));
    EXPECT_EQ(server.Handshakes().size(), 2u);
}

TEST_F(StartupRoadTest, LegacyLoginFileIsProtectedReadBackAndDeletedAfterTheLogin) {
    ASSERT_TRUE(engine::AtomicWrite(AccountFile(), std::string(R"({"Id":")") + kLegacyId + R"(","SecurityToken":")" +
                                                       kLegacyToken + R"(","ShortId":null})"));
    LogCapture log;
    Boot();
    // Read at the build: the id reaches the session and the SDK, the plain token is stored protected.
    EXPECT_EQ(SessionData::JSONPlayerIdentifier, kLegacyId);
    const auto text = engine::ReadFile(AccountFile());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find(kLegacyToken), std::string::npos);
    EXPECT_NE(text->find(R"("SecurityToken":"pv1:)"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(AccountFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    ASSERT_TRUE(PumpUntil([] { return ServerWrapper::ServerReady; }));
    EXPECT_EQ(SessionData::MetagamePlayerId, kLegacyId);
    EXPECT_EQ(server.LastHandshake().at("accountID"), kLegacyId);
    EXPECT_FALSE(engine::FileExists(AccountFile()));
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.text.find(kLegacyToken), std::string::npos) << entry.text;
}

// ---- faults on the game's own start-up request ----


TEST_F(StartupRoadTest, AFailingStartupRequestIsSentAgainUntilOneReplyIsTaken) {
    Boot();
    ASSERT_TRUE(PumpUntil([] { return ServerWrapper::ServerReady; }));
    server.Fail(kStartupRoute, "E_BUSY", "busy");
    App::SetGameState(App::GameState::Loading);
    ASSERT_TRUE(PumpUntil([&] { return server.Requests(kStartupRoute).size() >= 3; }));
    EXPECT_FALSE(App::StartupFinished());

    ServeUsableStartupData();
    ASSERT_TRUE(PumpUntil([] { return App::StartupFinished(); }));
    const size_t sent = server.Requests(kStartupRoute).size();
    Settle(30);
    // One request at a time, each failure followed by one more, and none after the reply.
    EXPECT_EQ(startupAnswers, 1);
    EXPECT_EQ(server.Requests(kStartupRoute).size(), sent);
    EXPECT_EQ(server.Handshakes().size(), 1u);
}

TEST_F(StartupRoadTest, ANeverAnsweredStartupRequestWaitsUntilADropThenTheReconnectIsAnsweredOnce) {
    Boot();
    ASSERT_TRUE(PumpUntil([] { return ServerWrapper::ServerReady; }));
    server.NeverAnswer(kStartupRoute);
    App::SetGameState(App::GameState::Loading);
    ASSERT_TRUE(PumpUntil([&] { return server.Requests(kStartupRoute).size() == 1; }));
    Settle(30);
    // Still waiting for its reply: not sent again.
    EXPECT_EQ(server.Requests(kStartupRoute).size(), 1u);
    EXPECT_FALSE(App::StartupFinished());

    ServeUsableStartupData();
    server.AnswerAtOnce(kStartupRoute);
    server.Drop("connection lost", "by the test");
    // The game reconnects and logs in by itself, then sends the request again.
    ASSERT_TRUE(PumpUntil([] { return App::StartupFinished(); }));
    Settle(30);
    EXPECT_EQ(disconnects, 1);
    EXPECT_EQ(server.Handshakes().size(), 2u);
    EXPECT_EQ(server.Requests(kStartupRoute).size(), 2u);
    EXPECT_EQ(startupAnswers, 1);
}

}  // namespace
