/*
 * Takes the focus away and gives it back through the engine, and checks what the application does
 * on each change: the resume save, the notices, the preferences, the haptics and the reconnecting
 * modal. The effects are there as soon as SetFocus returns, so no frame is pumped. Tests with
 * several cases end each one with a gain, so that the next loss is a change again. The mission,
 * squads and notification service are reached through statics, which are reset both before and
 * after a test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Core/Runtime/GameInitializer.h"
#include "engine/core/Object.h"
#include "engine/io/Prefs.h"
#include "engine/loop/Engine.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/LoadSaveProgress.h"
#include "game/meta/NotificationSystem.h"
#include "game/mission/App.h"
#include "game/mission/GameManager.h"
#include "game/mission/MissionManager.h"
#include "game/presentation/HapticFeedback.h"
#include "game/presentation/ModalManager.h"
#include "platform/java/JavaVm.h"
#include "tests/game/combat/SquadRecords.h"
#include "tests/support/GameServerFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingNotificationCenter.h"
#include "tests/support/StandInApp.h"
#include "tests/support/TempFolder.h"

namespace {

// The application over a fake connection, with a regular mission running that a resume save can
// be made of, and a notification service that records what it is asked.
class AppFocus : public GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        ResetMission();
        platform::java::JavaVm::ResetForTests();
        // The recorder is installed in a static of the initializer, and the teardown takes it out
        // again.
        GameInitializer::Notifications = notices;
        CreateStandInApp(server);
        modals = engine::Object::Create("Modals")->AddComponent<ModalManager>();
        GameManager::Mode = GameManager::GameMode::Game;
        engine::Object::Create("Game")->AddComponent<GameManager>();
        // The manager is pointed at a member of the fixture. The teardown resets the managers
        // while that member still exists.
        engine::Object::Create("Missions")->AddComponent<MissionManager>()->CurMission = &mission;
        FillSquads(*engine::Object::Create("Squads")->AddComponent<SquadsManager>(), {{"a", "b"}});
    }
    void TearDown() override {
        ResetMission();
        GameInitializer::Notifications.reset();
        GameServerFixture::TearDown();
    }
    static void ResetMission() {
        GameManager::ResetForTests();
        MissionManager::ResetForTests();
        SquadsManager::ResetForTests();
        LoadSaveProgress::ResetForTests();
        NotificationSystem::ResetForTests();
        HapticFeedback::ResetForTests();
    }
    // The number of attempts is an output the tests here have no use for; what counts is whether a
    // save is found.
    static bool ResumeSaveExists() {
        int32_t attempts = 0;
        return LoadSaveProgress::IsGameInProgress(attempts);
    }

    TempFolder folder;
    GameMissionBase mission;
    ModalManager* modals = nullptr;
    std::shared_ptr<RecordingNotificationCenter> notices = std::make_shared<RecordingNotificationCenter>();
};

TEST_F(AppFocus, LossStoresTheResumeSaveOnlyDuringARunningRegularMission) {
    struct Case {
        const char* name;
        App::GameState state;
        bool tutorial;
        bool ended;
        bool stored;
    };
    // The first case is the one that stores. Each of the others differs from it in a single
    // condition, so each condition is shown to be enough to prevent the save.
    for (const Case c : {Case{"running", App::GameState::Game, false, false, true},
                         Case{"tutorial", App::GameState::Game, true, false, false},
                         Case{"ended", App::GameState::Game, false, true, false},
                         Case{"menu", App::GameState::MainMenu, false, false, false}}) {
        SCOPED_TRACE(c.name);
        // A save left by the case before would be found again and make a case that stores nothing
        // look as if it had.
        LoadSaveProgress::DeleteSaveData();
        App::SetGameState(c.state);
        SessionData::IsTutorialMission = c.tutorial;
        GameManager::Instance->MissionEnded = c.ended;
        engine::Engine::SetFocus(false);
        EXPECT_EQ(ResumeSaveExists(), c.stored);
        engine::Engine::SetFocus(true);
    }
}

TEST_F(AppFocus, EveryChangeCancelsTheNoticesAndALossSchedulesThem) {
    // Set by hand, since no start-up data arrives in this test.
    App::IsInitialized = true;
    LogCapture log;
    engine::Engine::SetFocus(false);
    EXPECT_TRUE(log.Contains("Focus: False"));
    // One cancellation and a list that is not empty show the order on a loss: the old notices are
    // cancelled first and the new ones scheduled after. The other way round would leave nothing
    // scheduled.
    EXPECT_EQ(notices->cancelAllCalls, 1);
    EXPECT_FALSE(notices->scheduled.empty());

    engine::Engine::SetFocus(true);
    EXPECT_TRUE(log.Contains("Focus: True"));
    EXPECT_EQ(notices->cancelAllCalls, 2);
    EXPECT_TRUE(notices->scheduled.empty());
}

TEST_F(AppFocus, LossSavesThePreferencesOnlyWhenTheyWereChanged) {
    engine::Prefs::SetInt("unsaved", 1);
    engine::Engine::SetFocus(false);
    // Reloading drops what was held in memory alone. The key is gone because
    // SavePreferencesOnLoseFocus was not set when the focus was lost.
    engine::Prefs::Reload();
    EXPECT_FALSE(engine::Prefs::HasKey("unsaved"));

    engine::Engine::SetFocus(true);
    engine::Prefs::SetInt("marker", 1);
    App::SavePreferencesOnLoseFocus = true;
    engine::Engine::SetFocus(false);
    // The save uses the flag up, so a later loss does not save again until something sets it.
    EXPECT_FALSE(App::SavePreferencesOnLoseFocus);
    engine::Prefs::Reload();
    EXPECT_EQ(engine::Prefs::GetInt("marker"), 1);
}

TEST_F(AppFocus, EveryGainStartsTheHaptics) {
    engine::Engine::SetFocus(false);
    // A loss by itself does not start the haptics.
    EXPECT_FALSE(HapticFeedback::bHapticSupported);
    engine::Engine::SetFocus(true);
    EXPECT_TRUE(HapticFeedback::bHapticSupported);
    EXPECT_TRUE(HapticFeedback::hapticFeedbackPlugin.has_value());

    // Puts the class back to its state before any start, so the check at the end can be met by the
    // second gain alone.
    HapticFeedback::ResetForTests();
    engine::Engine::SetFocus(false);
    engine::Engine::SetFocus(true);
    EXPECT_TRUE(HapticFeedback::bHapticSupported);
}

TEST_F(AppFocus, GainOpensTheReconnectingModalOnlyWhenInitializedAndDisconnected) {
    struct Case {
        bool initialized;
        bool connected;
        bool reconnecting;
    };
    for (const Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
        SCOPED_TRACE(::testing::Message() << c.initialized << c.connected);
        // The manager's record goes on growing from case to case, so each case compares just the
        // part added after this point.
        const auto before = modals->Spawned().size();
        App::IsInitialized = c.initialized;
        server->connected = c.connected;
        engine::Engine::SetFocus(false);
        engine::Engine::SetFocus(true);
        const std::vector<std::string> spawned(modals->Spawned().begin() + before, modals->Spawned().end());
        EXPECT_EQ(spawned, c.reconnecting ? std::vector<std::string>{"SpawnReconnectingModal"} : std::vector<std::string>{});
    }
}

}  // namespace
