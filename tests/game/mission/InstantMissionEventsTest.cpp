/*
 * Runs the mission events that do their whole work in ResetObj, which returns false here because
 * nothing is left to step. The tests start an event against a small scene and then look at what it
 * changed: the map walls, the living enemies, the HUD banner or the camera's zoom level. The zoom
 * test has its own fixture because it needs a full mission scene.
 */
#include <gtest/gtest.h>

#include "game/combat/BarrierManager.h"
#include "game/mission/ActivateMapBounds.h"
#include "game/mission/ClearAllEnemiesEvent.h"
#include "game/mission/DeactivateMapBounds.h"
#include "game/mission/HideObjectiveTextEvent.h"
#include "game/mission/SetZoomEvent.h"
#include "game/mission/ShowObjectiveTextEvent.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/ObjectiveText.h"
#include "tests/game/mission/MissionEventScene.h"
#include "tests/game/presentation/MissionSceneFixture.h"

namespace {

// The events that act once when they start and are never stepped.
class InstantMissionEventsTest : public MissionEventScene {
protected:
    // The banner test stores its HUD in a static, which would outlive the test, so it is cleared
    // before the scene goes.
    void TearDown() override {
        GameHUD::ResetForTests();
        MissionEventScene::TearDown();
    }
};

TEST_F(InstantMissionEventsTest, WallsGoUpAndDown) {
    BarrierManager* barriers = MakeWalls();
    EXPECT_FALSE(ActivateMapBounds().ResetObj(0.0f));
    EXPECT_TRUE(BarrierManager::MapBoundsActive);
    EXPECT_FALSE(barriers->inUsePool.empty());
    EXPECT_FALSE(DeactivateMapBounds().ResetObj(0.0f));
    EXPECT_FALSE(BarrierManager::MapBoundsActive);
}

TEST_F(InstantMissionEventsTest, ClearingTakesEveryEnemyCratesToo) {
    Enemy("Zombie");
    // The flag is set on the crate's type before Build, so the crate placed below comes from a
    // type already marked.
    Enemy("Crate")->IsCrate = true;
    Build();
    At<EventEnemy>("Zombie", {1.0f, 0.0f});
    At<EventEnemy>("Crate", {2.0f, 0.0f});
    EXPECT_FALSE(ClearAllEnemiesEvent().ResetObj(0.0f));
    EXPECT_EQ(manager->TotalEnemiesAlive(), 0);
}

TEST_F(InstantMissionEventsTest, TheBannerAppearsMidScreenAndFadesOut) {
    auto* hud = engine::Object::Create("HUD")->AddComponent<GameHUD>();
    hud->MissionObjectiveText = engine::Object::Create("Banner", hud->transform())->AddComponent<ObjectiveText>();
    // The events take no HUD argument, so the test publishes its own through the static instance
    // before starting them.
    GameHUD::Instance = hud;
    ShowObjectiveTextEvent show;
    show.ObjectiveText = "Find the radio";
    EXPECT_FALSE(show.ResetObj(0.0f));
    std::string text;
    // IsBannerActive also writes the banner's text into its argument, which the next check reads.
    EXPECT_TRUE(hud->MissionObjectiveText->IsBannerActive(text));
    EXPECT_EQ(text, "Find the radio");
    EXPECT_EQ(hud->MissionObjectiveText->CurState(), ObjectiveText::State::Appearing);
    EXPECT_FALSE(HideObjectiveTextEvent().ResetObj(0.0f));
    // A banner that is fading out no longer counts as active, although its state has not yet run
    // to the end.
    EXPECT_FALSE(hud->MissionObjectiveText->IsBannerActive(text));
    EXPECT_EQ(hud->MissionObjectiveText->CurState(), ObjectiveText::State::FadingOut);
}

class SetZoomEventTest : public MissionSceneFixture {};

TEST_F(SetZoomEventTest, TheCameraZoomsToTheLevelOnlyInAMissionScene) {
    SetZoomEvent zoom;
    zoom.ZoomLevelIndex = 3;
    EXPECT_FALSE(zoom.ResetObj(0.0f));  // no mission root: nothing to zoom
    MakeScene(GameManager::GameMode::Game);
    EXPECT_FALSE(zoom.ResetObj(0.0f));
    EXPECT_EQ(cam->curZoomLevelIdx, 3);
}

}  // namespace
