#include <gtest/gtest.h>

#include "Core/Runtime/GameInitializer.h"
#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/core/ObjRef.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/meta/Server.h"
#include "game/presentation/GameErrorModal.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/ObjectiveMessageModal.h"
#include "game/presentation/ReconnectingModal.h"
#include "game/presentation/StorePurchasingModal.h"
#include "game/ui/MenuManager.h"
#include "tests/support/FakeOrvanePlatform.h"
#include "tests/support/GameServerFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StandInApp.h"
#include "tests/support/TempFolder.h"

namespace {

// The application over a stand-in SDK whose builds are counted, with an open modal manager.
class ReconnectingModalTest : public GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        MenuManager::ResetForTests();
        ModalManager::ResetForTests();
        platform->connection = server;
        Server::gameInitializer = std::make_shared<GameInitializer>([this](Orvane::Platform::OrvanePlatformBuilder&) {
            ++builds;
            return platform;
        });
        CreateStandInApp(server);
        modals = engine::Object::Create("Modals")->AddComponent<ModalManager>();
        // The counters are cleared last, so that builds and connects made while the application
        // was being created do not count towards a test.
        builds = 0;
        server->connects = 0;
    }
    void TearDown() override {
        MenuManager::ResetForTests();
        ModalManager::ResetForTests();
        GameServerFixture::TearDown();
    }

    // A modal that is open without having run Init, so only its per-frame step acts.
    engine::ObjRef<ReconnectingModal> OpenWithoutReset() {
        auto* modal = engine::Object::Create("Reconnecting")->AddComponent<ReconnectingModal>();
        // Init would normally register the instance; here it is done by hand because Init also
        // starts a reset, which would add to the build count.
        ReconnectingModal::Instance = modal;
        modals->QueueModal(modal);
        return modal;
    }
    // Held weakly: a closed modal may already be destroyed.
    static bool Gone(const engine::ObjRef<ReconnectingModal>& modal) {
        // The order matters: the null check must come first, as a destroyed modal leaves the
        // reference empty and the later tests would go through it.
        return !modal || !modal->gameObject()->activeSelf() || modal->gameObject()->IsDestroyPending();
    }

    TempFolder folder;
    std::shared_ptr<FakeOrvanePlatform> platform = std::make_shared<FakeOrvanePlatform>();
    ModalManager* modals = nullptr;
    int builds = 0;
};

TEST_F(ReconnectingModalTest, AReportedReconnectionClosesItOnTheNextFrame) {
    server->connected = false;
    ServerWrapper::ServerReady = false;
    auto modal = OpenWithoutReset();
    // Set to true so that the later check for false shows that closing the modal clears it.
    ModalManager::ShouldShowReconnectModal = true;
    engine::Engine::Tick(1.0f);
    EXPECT_FALSE(Gone(modal));

    // With the server neither ready nor connected, and 1.1 s in total far short of the 15 s check,
    // only this report can explain the modal closing.
    ReconnectingModal::Reconnected();
    engine::Engine::Tick(0.1f);
    EXPECT_TRUE(Gone(modal));
    EXPECT_FALSE(ModalManager::ShouldShowReconnectModal);
    EXPECT_FALSE(modals->IsModalOpen());
    EXPECT_EQ(builds, 0);
}

// Although both flags are good from the start, the modal does not look at them for the first 15 s:
// 14 one-second frames leave it open and the fifteenth closes it.
TEST_F(ReconnectingModalTest, ClosesAtTheFifteenSecondCheckOnceReadyAndConnected) {
    server->connected = true;
    ServerWrapper::ServerReady = true;
    auto modal = OpenWithoutReset();
    engine::Engine::PumpFrames(14, 1.0f);
    EXPECT_FALSE(Gone(modal));
    engine::Engine::PumpFrames(1, 1.0f);
    EXPECT_TRUE(Gone(modal));
    EXPECT_EQ(builds, 0);
}

TEST_F(ReconnectingModalTest, ReadyButDisconnectedWaitsWithoutRebuilding) {
    server->connected = false;
    ServerWrapper::ServerReady = true;
    auto modal = OpenWithoutReset();
    // 40 s passes the checks at 15 s and 30 s, and neither may rebuild, because the gateway is
    // ready. Once the first wait is over, the connection is noticed on the next frame, at 40.1 s,
    // and not at a 45 s check.
    engine::Engine::PumpFrames(40, 1.0f);
    EXPECT_FALSE(Gone(modal));
    EXPECT_EQ(builds, 0);
    server->connected = true;
    engine::Engine::Tick(0.1f);
    EXPECT_TRUE(Gone(modal));
}

// A live connection is not enough while the gateway is not ready. The countdown starts again after
// each rebuild, giving builds at 15 s and 30 s, and the modal stays open.
TEST_F(ReconnectingModalTest, RebuildsTheSdkEveryFifteenSecondsWhileTheGatewayIsNotReady) {
    server->connected = true;
    ServerWrapper::ServerReady = false;
    auto modal = OpenWithoutReset();
    engine::Engine::PumpFrames(14, 1.0f);
    EXPECT_EQ(builds, 0);
    engine::Engine::PumpFrames(1, 1.0f);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(server->connects, 1);
    engine::Engine::PumpFrames(15, 1.0f);
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(Gone(modal));
}

TEST_F(ReconnectingModalTest, InitResetsIntoTheMainMenuOnlyFromTheMainMenu) {
    for (const auto state : {App::GameState::MainMenu, App::GameState::Game}) {
        SCOPED_TRACE(static_cast<int>(state));
        // Drops any scene load left from the previous round, which would otherwise make the
        // pending check below true in the Game state as well.
        engine::SceneManager::ResetForTests();
        App::SetGameState(state);
        // Starts from the wrong value so that the check below shows Init clearing it; a leftover
        // true would close the new modal at once.
        ReconnectingModal::bShouldClose = true;
        // The previous round's reset may have taken the manager with its scene.
        if (!ModalManager::Instance) modals = engine::Object::Create("Modals")->AddComponent<ModalManager>();
        auto* modal = engine::Object::Create("Reconnecting")->AddComponent<ReconnectingModal>();
        ModalManager::Instance->QueueModal(modal);
        modal->Init();
        EXPECT_EQ(ReconnectingModal::Instance.Get(), modal);
        EXPECT_FALSE(ReconnectingModal::bShouldClose);
        EXPECT_FLOAT_EQ(modal->attemptReconnectIn, 15.0f);

        // The reset rebuilds the SDK after 0.1 s and, with the connection back, resets the game.
        LogCapture log;
        // 30 frames at 60 per second allow 0.5 s, ample for the 0.1 s delay, and the loop ends
        // early so that the pending load is still there to be checked.
        for (int frame = 0; frame < 30 && !log.Contains("**** RESET GAME ****"); ++frame)
            engine::Engine::Tick(1.0f / 60.0f);
        ASSERT_TRUE(log.Contains("**** RESET GAME ****"));
        EXPECT_EQ(builds, 1);
        EXPECT_EQ(engine::SceneManager::IsLoadPending(), state == App::GameState::MainMenu);
        // Lets a pending load and the closing modal play out before the next round, then clears
        // the build count that these frames may have changed.
        engine::Engine::PumpFrames(60);
        builds = 0;
    }
}

TEST_F(ReconnectingModalTest, ASecondModalDestroysItselfInInit) {
    auto first = OpenWithoutReset();
    auto* second = engine::Object::Create("Second")->AddComponent<ReconnectingModal>();
    LogCapture log;
    second->Init();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Trying to spawn more than one reconnect modal -- INSIDE INIT"});
    EXPECT_TRUE(second->gameObject()->IsDestroyPending());
    EXPECT_EQ(ReconnectingModal::Instance.Get(), first.Get());
    engine::Engine::PumpFrames(12);
    // The rejected modal must not have started a reset from its Init, so nothing is built in the
    // frames that follow.
    EXPECT_EQ(builds, 0);
}

class ErrorAndMessageModals : public EngineFixture {
protected:
    void TearDown() override {
        // The static instance would otherwise outlive the objects of this test.
        GameErrorModal::Instance = nullptr;
        EngineFixture::TearDown();
    }
};

TEST_F(ErrorAndMessageModals, ErrorScreenShowsTheWidgetsOfItsForm) {
    struct Case {
        GameErrorModal::ErrorScreenType type;
        bool cog, generic, arrow, mustUpdate;
    };
    for (const Case& c : {Case{GameErrorModal::ErrorScreenType::Generic, true, true, false, false},
                          Case{GameErrorModal::ErrorScreenType::RequiredUpdate, false, false, true, true}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto* modal = engine::Object::Create("Error")->AddComponent<GameErrorModal>();
        auto* cog = engine::Object::Create("Cog");
        modal->Cog = cog->AddComponent<engine::RectTransform>();
        modal->RotationSpeed = 90.0f;
        modal->GenericErrorMessage = engine::Object::Create("Generic");
        modal->MustUpdateMessage = engine::Object::Create("Must update");
        modal->UpgradeArrow = engine::Object::Create("Arrow");
        // Three widgets start in the opposite of their expected state, so Init has to switch them
        // both on and off as needed and cannot pass by leaving them alone.
        modal->MustUpdateMessage->SetActive(!c.mustUpdate);
        modal->UpgradeArrow->SetActive(!c.arrow);
        cog->SetActive(!c.cog);

        modal->Init(c.type);
        EXPECT_EQ(GameErrorModal::Instance.Get(), modal);
        EXPECT_EQ(cog->activeSelf(), c.cog);
        EXPECT_EQ(modal->GenericErrorMessage->activeSelf(), c.generic);
        EXPECT_EQ(modal->UpgradeArrow->activeSelf(), c.arrow);
        EXPECT_EQ(modal->MustUpdateMessage->activeSelf(), c.mustUpdate);

        engine::Engine::Tick(1.0f);
        const float turned = cog->transform()->localEulerAngles().z;
        // The cog turns by minus 90 degrees in one second, which reads as 270. In the update form
        // it is inactive, so it does not turn and stays at 0.
        EXPECT_NEAR(turned, c.cog ? 270.0f : 0.0f, 0.01f);
    }
}

// In the stored text a break is two characters, a backslash and an n, and each pair becomes one
// newline. A single backslash at the end has no n after it and has to stay as it is.
TEST_F(ErrorAndMessageModals, ObjectiveMessageTurnsEscapedLineBreaksIntoLines) {
    for (const auto& [stored, shown] : std::vector<std::pair<std::string, std::string>>{
             {"Line1\\nLine2", "Line1\nLine2"}, {"a\\n\\nb\\", "a\n\nb\\"}, {"no breaks", "no breaks"}}) {
        auto* modal = engine::Object::Create("Message")->AddComponent<ObjectiveMessageModal>();
        auto* label = engine::Object::Create("Text");
        label->AddComponent<engine::Text>();
        modal->MessageText = label->AddComponent<Orvane::Localization::LocalizedText>();
        modal->Init(stored);
        EXPECT_EQ(modal->MessageText->Key(), shown);
    }
}

TEST_F(ReconnectingModalTest, PurchaseWaitClosesAtOnceAndOnlyOnce) {
    auto* wait = engine::Object::Create("Purchasing")->AddComponent<StorePurchasingModal>();
    modals->QueueModal(wait);
    ASSERT_TRUE(modals->IsModalOpen());
    // The close takes effect inside the call: the modal leaves the manager, goes inactive and is
    // marked for destruction without a frame being pumped.
    wait->OnClose();
    EXPECT_FALSE(modals->IsModalOpen());
    EXPECT_TRUE(wait->gameObject()->IsDestroyPending());
    EXPECT_FALSE(wait->gameObject()->activeSelf());
    // The object still exists until its destruction is carried out, so a second close can reach it
    // and must not disturb the manager's list.
    wait->OnClose();
    EXPECT_TRUE(modals->AreAllModalsClosed());
}

}  // namespace
