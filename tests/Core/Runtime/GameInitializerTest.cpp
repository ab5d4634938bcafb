#include "Core/Runtime/GameInitializer.h"

#include <gtest/gtest.h>

#include "Core/Runtime/AccountRetrievalPlatformFacade.h"
#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "Runtime/Core/OrvanePlatformBuilder.h"
#include "engine/core/Object.h"
#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Text.h"
#include "game/meta/Server.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/PlayerInfo.h"
#include "tests/support/FakeAccountManager.h"
#include "tests/support/FakeOrvanePlatform.h"
#include "tests/support/FakePlayer.h"
#include "tests/support/GameServerFixture.h"
#include "tests/support/IdentificationStub.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/StandInApp.h"
#include "tests/support/TempFolder.h"

namespace {

using Orvane::Platform::PlatformLogLevel;

// The set-up object over a stand-in SDK: every build hands out the same fake facade.
class GameInitializerTest : public GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        GameInitializer::ResetForTests();
        ModalManager::ShouldShowReconnectModal = false;
        Orvane::Platform::DeploymentConfig::SetForTests(*Orvane::Platform::DeploymentConfig::Parse(
            R"({"platform.project_id":"test-project","analytics.app_id":"test-app","adjust.app_token":"abcdefghijkl"})"));
        // The boot's own set-up object gets no connection: only the one under test handles events.
        app = CreateStandInApp(nullptr);
        modals = engine::Object::Create("Modals")->AddComponent<ModalManager>();
        ServerWrapper::ServerReady = false;
        platform->account = accounts;
        platform->logger = logger;
        platform->identification = std::make_shared<IdentificationStub>();
        platform->connection = server;
    }
    void TearDown() override {
        initializer.reset();
        GameInitializer::ResetForTests();
        PlayerInfo::ResetForTests();
        ModalManager::ShouldShowReconnectModal = false;
        Orvane::Platform::DeploymentConfig::ResetForTests();
        GameServerFixture::TearDown();
    }

    void Create() {
        initializer = std::make_shared<GameInitializer>([this](Orvane::Platform::OrvanePlatformBuilder&) {
            ++builds;
            return platform;
        });
    }

    static std::string Persistent(const std::string& name) { return engine::Folders::PersistentDataPath() + "/" + name; }

    TempFolder folder;
    App* app = nullptr;
    ModalManager* modals = nullptr;
    std::shared_ptr<FakeOrvanePlatform> platform = std::make_shared<FakeOrvanePlatform>();
    std::shared_ptr<FakeAccountManager> accounts = std::make_shared<FakeAccountManager>();
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    std::shared_ptr<GameInitializer> initializer;
    int builds = 0;
};

TEST_F(GameInitializerTest, BuildStoresTheSdkTheConnectionAndAccountRetrieval) {
    Create();
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(App::OrvanePlatform, platform);
    EXPECT_EQ(App::GameServerConnection(), server);
    ASSERT_TRUE(app->AccountRetrievalFacade);
    EXPECT_NE(dynamic_cast<AccountRetrievalPlatformFacade*>(app->AccountRetrievalFacade.get()), nullptr);
    EXPECT_EQ(initializer->accountFile, Persistent("account.json"));

    // A rebuild replaces the facade and leaves one set of handlers attached.
    auto first = app->AccountRetrievalFacade;
    initializer->SetupOrvanePlatform();
    EXPECT_NE(app->AccountRetrievalFacade, first);
    server->OnKicked().Raise();
    EXPECT_EQ(logger->Lines().size(), 1u);
}

TEST_F(GameInitializerTest, KickOnlyLogsAtInfo) {
    Create();
    ServerWrapper::ServerReady = true;
    LogCapture log;
    server->OnKicked().Raise();
    const auto lines = logger->Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, PlatformLogLevel::Info);
    EXPECT_EQ(lines[0].text, "Bootstrap::Kicked > Player Kicked!");
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(ServerWrapper::ServerReady);
    EXPECT_FALSE(ModalManager::ShouldShowReconnectModal);
    EXPECT_EQ(server->connects, 0);
    EXPECT_TRUE(server->disconnects.empty());
}

TEST_F(GameInitializerTest, ConnectionAuthenticatesAndTheLoginMakesTheGatewayReady) {
    ASSERT_TRUE(engine::AtomicWrite(Persistent("account.json"),
                                    R"({"Id":"legacy-id","SecurityToken":null,"ShortId":null})"));
    Create();
    EXPECT_EQ(SessionData::JSONPlayerIdentifier, "legacy-id");
    LogCapture log;
    server->OnConnected().Raise();
    EXPECT_TRUE(ReconnectingModal::bShouldClose);
    ASSERT_EQ(accounts->authentications.size(), 1u);

    Orvane::Platform::Account::Entities::PlatformAuthenticationResult result;
    result.SetPlayer(std::make_shared<FakePlayer>("0b5d2f7e-3c41"));
    accounts->authentications[0](result);
    EXPECT_TRUE(ServerWrapper::ServerReady);
    EXPECT_EQ(SessionData::MetagamePlayerId, "0b5d2f7e-3c41");
    EXPECT_EQ(SessionData::JSONPlayerIdentifier, "0b5d2f7e-3c41");
    EXPECT_FALSE(engine::FileExists(Persistent("account.json")));
    EXPECT_EQ(PlayerInfo::user, "0b5d2f7e");
    EXPECT_TRUE(log.Contains("Bootstrap::Connected > Metagame Client Connected! Attempt to Login client..."));
}

TEST_F(GameInitializerTest, AnAccountIdWithoutADashLabelsThePlayerWhole) {
    Create();
    initializer->LoginSuccess(std::make_shared<FakePlayer>("plainid"));
    EXPECT_EQ(PlayerInfo::user, "plainid");
}

TEST_F(GameInitializerTest, ThePlayerLabelShowsTheUserIdWhetherTheMenuComesBeforeOrAfterTheLogin) {
    Create();
    initializer->LoginSuccess(std::make_shared<FakePlayer>("0b5d2f7e-3c41"));
    auto* label = engine::Object::Create("Label")->AddComponent<engine::Text>();
    auto* info = engine::Object::Create("Player Info")->AddComponent<PlayerInfo>();
    info->PlayerLabel = label;
    EXPECT_EQ(label->text, "");
    engine::Engine::Tick(0.016f);  // the menu's first frame
    EXPECT_EQ(label->text, "0b5d2f7e");

    initializer->LoginSuccess(std::make_shared<FakePlayer>("7a1c-99"));  // the menu is up: at once
    EXPECT_EQ(label->text, "7a1c");
}

TEST_F(GameInitializerTest, LoginFailureDisconnectsAndOpensTheErrorModal) {
    Create();
    server->OnConnected().Raise();
    LogCapture log;
    Orvane::Platform::Account::Entities::PlatformAuthenticationResult result;
    result.SetError(std::make_shared<Orvane::Platform::Account::PlatformAccountError>(401, "token refused"));
    accounts->authentications.at(0)(result);
    EXPECT_FALSE(ServerWrapper::ServerReady);
    EXPECT_EQ(server->disconnects, std::vector<bool>{false});
    EXPECT_EQ(modals->Spawned(), std::vector<std::string>{"SpawnGameErrorModal"});
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Login Failure: token refused"});
    const auto sdk = logger->At(PlatformLogLevel::Error);
    ASSERT_EQ(sdk.size(), 1u);
    EXPECT_EQ(sdk[0].text, "Bootstrap::Connected > Login Error");
    EXPECT_EQ(sdk[0].fields.at("Code"), "401");
}

TEST_F(GameInitializerTest, DisconnectionFlagsTheModalAndReconnectsUnlessManual) {
    Create();
    ServerWrapper::ServerReady = true;
    LogCapture log;
    server->OnDisconnected().Raise(nullptr);
    EXPECT_FALSE(ServerWrapper::ServerReady);
    EXPECT_TRUE(ModalManager::ShouldShowReconnectModal);
    EXPECT_EQ(server->connects, 1);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Bootstrap::Disconnected > Metagame Client Disconnected!"});

    App::ManualDisconnect = true;
    server->OnDisconnected().Raise(nullptr);
    EXPECT_EQ(server->connects, 1);
}

TEST_F(GameInitializerTest, UnreadableLegacyFileCountsAsAbsent) {
    ASSERT_TRUE(engine::AtomicWrite(Persistent("account.json"), R"({"Id":"a","SecurityToken":"secret-value")"));
    LogCapture log;
    Create();
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(SessionData::JSONPlayerIdentifier.empty());
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Could not read the legacy login file account.json; it is ignored."});
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.text.find("secret-value"), std::string::npos);
}

TEST_F(GameInitializerTest, FailedBuildIsLoggedAndLeavesNoPlatform) {
    LogCapture log;
    initializer = std::make_shared<GameInitializer>(
        [](Orvane::Platform::OrvanePlatformBuilder&) -> std::shared_ptr<Orvane::Platform::IOrvanePlatform> {
            throw std::runtime_error("no network stack");
        });
    EXPECT_FALSE(App::OrvanePlatform);
    EXPECT_FALSE(App::GameServerConnection());
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Platform set-up failed: no network stack"});
}

}  // namespace
