// The shipped missions of content/, loaded as the game loads them and played headless in the
// Game-mode scene on autoplay to their end modal: each of them is won by the squad of the shipped
// roster, from its own data alone.
#include "engine/io/Folders.h"
#include "engine/render/Camera.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "game/mission/ConfigAssets.h"
#include "game/mission/ContentLibrary.h"
#include "game/mission/GameManager.h"
#include "game/mission/ObjectiveMission.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/WinModal.h"
#include "tests/e2e/GameMissionRoad.h"
#include "tests/support/TestDeployment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ContentMissionRoad : public GameMissionRoad, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        GameMissionRoad::SetUp();
        engine::Folders::SetDataPath(SourcePath("content"));
        std::string error;
        ASSERT_TRUE(ConfigAssets::Load(configs, error)) << error;
        ASSERT_TRUE(library.Load(configs, error)) << error;
        // A character's stats come from the star and level tables, as after the application's boot.
        App::ShardsConfig = configs.ShardsAddressable;
        App::CharacterLevelingConfig = configs.CharacterLevelingAddressable;
        // The roster's characters, unlocked, with the rounds their weapons fire.
        for (const auto& base : library.Characters.List) {
            protos::ProtoCharacter server;
            server.set_locked(false);
            roster.push_back(std::make_shared<CharData>(base, server));
        }
        rounds->AllOrdnance = library.Rounds.AllOrdnance;
        // The scene and its camera, the view of the headless game at which the squad's guns aim,
        // take the shipped "Game" scene's values.
        sceneContent = &library;
        engine::Object* view = engine::Object::Create("Gameplay camera");
        view->SetActive(false);
        camera = view->AddComponent<GameplayCam>();
        camera->TheCamera = engine::Object::Create("Main camera")->AddComponent<engine::Camera>();
    }
    void TearDown() override {
        engine::Folders::ResetForTests();
        App::ResetForTests();
        GameMissionRoad::TearDown();
    }

    ConfigAssets configs;
    ContentLibrary library;
};

TEST_P(ContentMissionRoad, TheSquadWinsTheMissionOnAutoplay) {
    GameMissionBase& mission = *library.Missions.at(GetParam());
    Load(mission, 20261228u);
    ASSERT_TRUE(GameManager::InitComplete);
    squads->ToggleAutoplay();
    ASSERT_TRUE(squads->AutoPlayMode);

    ModalBase* modal = Play(30 * 120);

    EXPECT_NE(dynamic_cast<WinModal*>(modal), nullptr) << ::testing::PrintToString(log);
    // Won by what the mission asks: every objective of a list, the boss of a boss fight.
    if (const auto* objectives = dynamic_cast<const ObjectiveMission*>(&mission)) {
        EXPECT_EQ(objectives->iNumObjectivesCompleted, static_cast<int32_t>(objectives->Objectives.size()));
    }
    if (std::string(GetParam()) == "the_brute") {
        EXPECT_TRUE(SessionData::BoolDict["FirstBossCleared"]);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ContentMissionRoad,
                         ::testing::Values("first_contact", "hold_the_line", "clear_the_block", "the_brute"));

}  // namespace
