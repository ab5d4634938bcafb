/*
 * Drives the application's reset paths against a fake server that records each request, and reads
 * the results from that server, the scene manager and the log. A reset clears the modals and
 * blocks of the session, asks for the start-up data again and, if told to, queues a scene load.
 * The first start-up reply is held until a scene load, while later ones take effect at once. After
 * a dropped connection the SDK is rebuilt first, and the reset itself waits until the server is
 * both connected and ready. Much of this state is static, so a test sets up what it depends on
 * before it acts.
 */
#include "game/mission/App.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/loop/Clock.h"
#include "engine/scene/SceneManager.h"
#include "Core/Runtime/GameInitializer.h"
#include "engine/loop/Engine.h"
#include "game/meta/Server.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/MenuManager.h"
#include "protobuf/core.pb.h"
#include "tests/support/FakeOrvanePlatform.h"
#include "tests/support/GameServerFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StandInApp.h"
#include "tests/support/TempFolder.h"

namespace {

class AppReset : public GameServerFixture {
protected:
    void TearDown() override {
        // The offset override is static, so without this the 345 set by a test would still be in
        // force for the tests that run after it.
        engine::Clock::SetBaseUtcOffsetForTests(std::nullopt);
        GameServerFixture::TearDown();
    }
};

TEST_F(AppReset, ResetsTheSessionAndAsksForTheStartupData) {
    engine::Clock::SetBaseUtcOffsetForTests(345);
    auto* modals = engine::Object::Create("Modals")->AddComponent<ModalManager>();
    auto* open = engine::Object::Create("Open modal")->AddComponent<ModalBase>();
    modals->QueueModal(open);
    // An open modal, this flag and a timer block are all put in place beforehand, so that each
    // expectation below shows something the reset undid rather than a default value.
    App::menuModalActive = true;
    ServerWrapper::BlockTimers(ServerWrapper::ServerCallBlockers::Raid);
    // The capture starts after the setup because the warnings are compared as a whole list, where
    // one stray entry would fail the test.
    LogCapture log;

    App::ResetGame(true);

    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"**** RESET GAME ****"});
    EXPECT_FALSE(App::menuModalActive);
    EXPECT_FALSE(modals->IsModalOpen());
    // Destruction is only pending since no frame has run, which is why the modal can still be
    // reached through its pointer here.
    EXPECT_TRUE(open->gameObject()->IsDestroyPending());
    EXPECT_TRUE(ServerWrapper::CanRunServerCalls());
    // This has to be an ASSERT: the next line indexes the first sent request, which would not
    // exist if the list were empty.
    ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.core.getStartupData"});
    const auto metadata = server->sent[0].As<protos::ProtoCoreMetadata>();
    EXPECT_EQ(metadata.client_major_version(), 3);
    EXPECT_EQ(metadata.client_minor_version(), 0);
    EXPECT_EQ(metadata.timezone_offset(), 345);
    EXPECT_EQ(metadata.locale(), "en");
    EXPECT_TRUE(App::callOut);
    EXPECT_TRUE(engine::SceneManager::IsLoadPending());
}

TEST_F(AppReset, InPlaceResetLoadsNoScene) {
    App::ResetGame(false);
    EXPECT_FALSE(engine::SceneManager::IsLoadPending());
    EXPECT_EQ(server->Routes(), std::vector<std::string>{"metagame.core.getStartupData"});
}

// A reset in place before the first start-up reply (the reconnecting modal during the splash)
// takes its reply as the first one: applied once the main menu has loaded, where the menu's
// holders exist, not at once into a scene without them.
TEST_F(AppReset, AnInPlaceResetDuringTheBootTakesItsReplyAsTheFirstOne) {
    App::ResetGame(false);
    protos::ProtoCoreResponse reply;
    reply.mutable_player()->set_id("p");
    // Even an empty energy record matters, because a reply that lacks the player or the energy
    // record is refused instead of kept.
    reply.mutable_proto_energy();
    server->Reply(server->Latest(), reply);
    // The reply has been received and stored, yet the data does not count as ready and the call
    // stays marked as out until the held reply is applied.
    EXPECT_TRUE(App::startupFinished);
    EXPECT_TRUE(App::coreResponse);
    EXPECT_FALSE(App::StartupDataReady());
    EXPECT_TRUE(App::callOut);

    // After the first reply, a reset in place applies its reply at once.
    App::ResetGame(false);
    // The same reply now takes the direct path, because the first one has already set
    // startupFinished.
    server->Reply(server->Latest(), reply);
    EXPECT_TRUE(App::StartupDataReady());
}

TEST_F(AppReset, UnreadableLocaleFallsBackToEnglish) {
    // The exception must not escape the reset: it is caught and logged with its text, and the
    // request still goes out with "en" as its locale.
    engine::Clock::SetLocaleSourceForTests([]() -> std::string { throw std::runtime_error("no locale"); });
    LogCapture log;
    App::ResetGame(false);
    EXPECT_TRUE(log.Contains("Error getting selected locale: no locale"));
    EXPECT_EQ(server->sent.at(0).As<protos::ProtoCoreMetadata>().locale(), "en");
}

TEST_F(AppReset, GameStateIsStored) {
    EXPECT_EQ(App::CurState(), App::GameState::TermsOfService);
    App::SetGameState(App::GameState::Game);
    EXPECT_EQ(App::CurState(), App::GameState::Game);
    // Pins the numeric value, so that inserting or reordering enumerators before Arena fails here.
    EXPECT_EQ(static_cast<int>(App::GameState::Arena), 6);
}

// A facade whose disposal can fail.
class DisposablePlatform : public FakeOrvanePlatform {
public:
    void Dispose() override {
        // Counted before the throw, so a disposal that fails is counted as well.
        ++disposals;
        if (failDisposal) throw std::runtime_error("still in use");
    }
    bool failDisposal = false;
};

// The application over a stand-in SDK whose builds are counted, after the connection dropped.
class AppConnectionReset : public GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        MenuManager::ResetForTests();
        // The rebuilt platform hands out the same fake connection, so the server's counters run on
        // across the boot and the rebuild.
        platform->connection = server;
        Server::gameInitializer = std::make_shared<GameInitializer>([this](Orvane::Platform::OrvanePlatformBuilder&) {
            ++builds;
            return platform;
        });
        // The initializer has to be in place by now, because creating the application already uses
        // it for the first build; the tests therefore expect a total of 2 after one rebuild.
        CreateStandInApp(server);
        // Both flags are cleared after the boot, so each test starts with the connection lost and
        // the login not done.
        server->connected = false;
        ServerWrapper::ServerReady = false;
    }
    void TearDown() override {
        MenuManager::ResetForTests();
        GameServerFixture::TearDown();
    }

    TempFolder folder;
    std::shared_ptr<DisposablePlatform> platform = std::make_shared<DisposablePlatform>();
    int builds = 0;
};

TEST_F(AppConnectionReset, RebuildsTheSdkAndResetsOnceConnectedAndLoggedIn) {
    auto* menu = engine::Object::Create("Menu")->AddComponent<MenuManager>();
    auto* loading = engine::Object::Create("Loading");
    // Hidden at first, so that its activation can only come from the delayed part of the reset.
    loading->SetActive(false);
    menu->Loading = loading;
    // Gives the teardown something to drop; otherwise the check for empty subscriptions would pass
    // without proving anything.
    server->Subscribe("metagame.inbox.pushed", false, nullptr);
    LogCapture log;

    App::ResetConnectionAndGame(true);
    // Three frames are still inside the 0.1 s wait, so nothing has been touched yet; the four that
    // follow bring it to seven frames and past the wait.
    engine::Engine::PumpFrames(3);
    EXPECT_EQ(platform->disposals, 0);
    EXPECT_FALSE(loading->activeSelf());

    // After 0.1 s: the loading overlay, the old connection and SDK let go, a new build connecting.
    engine::Engine::PumpFrames(4);
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_TRUE(server->subscriptions.empty());
    EXPECT_EQ(server->disconnects, std::vector<bool>{false});
    EXPECT_EQ(platform->disposals, 1);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(server->connects, 2);  // the boot's and the rebuild's

    // The reset waits for the connection and then for the login, however long they take.
    engine::Engine::PumpFrames(30);
    // A connection alone is not enough: another 30 frames pass with ServerReady still false, and
    // neither the warning nor a request may appear.
    server->connected = true;
    engine::Engine::PumpFrames(30);
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_TRUE(server->sent.empty());

    ServerWrapper::ServerReady = true;
    engine::Engine::PumpFrames(1);
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"**** RESET GAME ****"});
    EXPECT_EQ(server->Routes(), std::vector<std::string>{"metagame.core.getStartupData"});
    EXPECT_TRUE(engine::SceneManager::IsLoadPending());
    // The wait must end with its first success; if it kept polling, these extra frames would log
    // the reset warning again.
    engine::Engine::PumpFrames(5);
    EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST_F(AppConnectionReset, AFailedDisposalIsLoggedAndTheRebuildGoesOn) {
    platform->failDisposal = true;
    LogCapture log;
    // Called directly, the restart needs no frames: the failed disposal is logged and the second
    // build and connect have happened by the time it returns.
    App::RestartOrvanePlatform();
    EXPECT_TRUE(log.Contains("Error disposing the platform: still in use"));
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(server->connects, 2);
}

}  // namespace
