/*
 * Checks two pieces of the in-mission display on bare objects: the gold counter and the pause
 * button. The fixture clears session data, game mode and modal manager before and after each test,
 * because they are reached through statics and would carry over. Results are read from the label
 * text, the session value the counter writes, and the list of modals the manager was asked to
 * spawn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/meta/SessionData.h"
#include "game/mission/GameManager.h"
#include "game/presentation/GoldContainer.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/Pause.h"
#include "tests/support/EngineFixture.h"

namespace {

class HUDWidgetsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SessionData::ResetForTests();
        GameManager::ResetForTests();
        ModalManager::ResetForTests();
    }
    void TearDown() override {
        SessionData::ResetForTests();
        GameManager::ResetForTests();
        ModalManager::ResetForTests();
        EngineFixture::TearDown();
    }
};

TEST_F(HUDWidgetsTest, GoldContainerShowsRestoredCoinsAtOnceAndPickupsAtTheEndOfTheFrame) {
    engine::Object* object = engine::Object::Create("Gold");
    auto* gold = object->AddComponent<GoldContainer>();
    gold->Coins = object->AddComponent<engine::Text>();
    gold->ResetCoinCount(37);
    EXPECT_EQ(gold->Coins->text, "37");
    EXPECT_EQ(SessionData::Int("CoinPickupInMission"), 37);

    gold->IncreaseCoinCount(4);
    // The pickup is held back, so the label still shows 37 until the late step adds the 4 and
    // writes 41.
    EXPECT_EQ(gold->Coins->text, "37");
    gold->LateFrameUpdate();
    EXPECT_EQ(gold->Coins->text, "41");
    EXPECT_EQ(SessionData::Int("CoinPickupInMission"), 41);
    // The write count is taken before a second late step with no new pickup, which must not set
    // the label again.
    const int writes = gold->Coins->setTextCount;
    gold->LateFrameUpdate();
    EXPECT_EQ(gold->Coins->setTextCount, writes);
}

TEST_F(HUDWidgetsTest, PauseButtonOpensThePauseModalOfTheMode) {
    auto* modals = engine::Object::Create("Modals")->AddComponent<ModalManager>();
    engine::Object* object = engine::Object::Create("Pause");
    auto* pause = object->AddComponent<Pause>();
    // Accounts for the first SpawnPauseModal in the expected list, in the mode left by the reset;
    // a missing label must not stop the modal.
    pause->PauseButton();  // without its label
    object->AddComponent<engine::Text>();
    pause->PauseText = object->AddComponent<Orvane::Localization::LocalizedText>();
    for (auto mode : {GameManager::GameMode::Runner, GameManager::GameMode::Defense, GameManager::GameMode::Game,
                      GameManager::GameMode::Arena}) {
        GameManager::Mode = mode;
        pause->PauseButton();
    }
    EXPECT_EQ(pause->PauseText->Key(), "Paused");
    EXPECT_EQ(modals->Spawned(), (std::vector<std::string>{"SpawnPauseModal", "SpawnRunnerPauseModal",
                                                           "SpawnRunnerPauseModal", "SpawnPauseModal",
                                                           "SpawnPauseModal"}));
}

}  // namespace
