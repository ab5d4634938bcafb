/*
 * Runs a GameplayCam through scenes in the Game, Arena, Runner and Defense modes and checks the
 * view that results. A test builds the scene with MakeScene, whose optional callback sets camera
 * or root fields in time for set-up to use them, then gives the camera a target and advances time
 * with Step. Results are read from CamPos, the main camera's half-height and the camera's own
 * state fields. Frame counts and time steps are therefore part of what the assertions rely on.
 * Objects that set-up measures or looks up, such as the HUD, have to be created before MakeScene.
 */
#include "game/presentation/GameplayCam.h"

#include <gtest/gtest.h>

#include "engine/render/RenderRecorder.h"
#include "game/combat/SquadController.h"
#include "game/mission/ArenaSceneManager.h"
#include "game/mission/MapBase.h"
#include "game/mission/MapRunner.h"
#include "game/mission/MissionManager.h"
#include "game/mission/RunnerMission.h"
#include "game/mission/RunnerSceneManager.h"
#include "game/presentation/ArenaHUD.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/ModalManager.h"
#include "tests/game/presentation/MissionSceneFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Mode = GameManager::GameMode;

class GameplayCamTest : public MissionSceneFixture {};

// --- zoom levels ---

struct LevelsCase {
    float numLevels;
    std::vector<float> expected;
};

class GameplayCamLevels : public MissionSceneFixture, public ::testing::WithParamInterface<LevelsCase> {};

// Levels are spaced by (80 - 55) / (count - 1). For a count of 10 the step is 25 / 9 = 2.78,
// giving 55, 57.78, 60.56 and so on. The table holds two decimals, hence the tolerance of 0.005.
TEST_P(GameplayCamLevels, RunEvenlyFromClosestToFarthest) {
    const LevelsCase c = GetParam();
    MakeScene(Mode::Game, 1080, 1920, [&](GameplayCam& g) { g.NumZoomLevels = c.numLevels; });
    // Fatal on a mismatch, because the loop below indexes zoomLevels by the expected size.
    ASSERT_EQ(cam->zoomLevels.size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(cam->zoomLevels[i], c.expected[i], 0.005f) << i;
    EXPECT_EQ(cam->zoomLevels.back(), 80.0f);  // the farthest level is exact
}

// A count of 1 has no step to divide the range by, so it expects the same two end levels as a
// count of 2.
INSTANTIATE_TEST_SUITE_P(Table, GameplayCamLevels, ::testing::Values(
    LevelsCase{10.0f, {55.0f, 57.78f, 60.56f, 63.33f, 66.11f, 68.89f, 71.67f, 74.44f, 77.22f, 80.0f}},
    LevelsCase{3.0f, {55.0f, 67.5f, 80.0f}},
    LevelsCase{2.0f, {55.0f, 80.0f}},
    LevelsCase{1.0f, {55.0f, 80.0f}}));

// The camera has ten levels here, so the last valid index is 9, and 12 is brought down to it after
// the warning.
TEST_F(GameplayCamTest, ZoomToBeyondTheLevelsWarnsAndZoomsToTheLast) {
    MakeScene(Mode::Game);
    LogCapture log;
    cam->ZoomTo(12);
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Requested zoom level index (12) is more than exist (10"});
    EXPECT_EQ(cam->curZoomLevelIdx, 9);
    EXPECT_TRUE(cam->bIsChangingZoom);

    // Again at the last level: the same warning, and the running change is left alone.
    cam->fCurvePos = 0.5f;
    // The curve position was set by hand to the middle of a change. Restarting the change would
    // overwrite it, so finding 0.5 afterwards proves that a request for the current level leaves
    // the motion alone.
    cam->ZoomTo(12);
    EXPECT_EQ(log.Warnings().size(), 2u);
    EXPECT_EQ(cam->fCurvePos, 0.5f);

    // A negative index is the closest level.
    cam->ZoomTo(-3);
    // Going from index 9 to 0 is a real change, so the target becomes the closest size, 55. A
    // negative index adds no check on the log here.
    EXPECT_EQ(cam->curZoomLevelIdx, 0);
    EXPECT_EQ(cam->fTargetZoom, 55.0f);
}

TEST_F(GameplayCamTest, ZoomChangeFollowsTheCurveOverItsTimeAndUpdatesTheExtents) {
    MakeScene(Mode::Game, 1080, 1920, [](GameplayCam& g) { g.ZoomChangeTime = 0.5f; });
    cam->SetTarget(MakeMember(0.0f, 0.0f), false);
    cam->ZoomTo(9);
    // A quarter second of the half-second change is curve position 0.5, so the half-height is 55 +
    // 0.5 * (80 - 55) = 67.5.
    Step(0.25f);
    EXPECT_FLOAT_EQ(mainCamera->orthographicSize, 67.5f);  // linear curve, half way
    // The extents have to follow during the change, not just when it ends, since other
    // measurements are taken from them.
    EXPECT_FLOAT_EQ(cam->LocalFrustumTop, 67.5f);
    Step(0.25f);
    // The previous step reaches the full 0.5 s; this one removes any doubt about which frame ends
    // the change.
    Step(0.25f);
    EXPECT_FALSE(cam->bIsChangingZoom);
    EXPECT_FLOAT_EQ(cam->fCurZoom, 80.0f);
    EXPECT_FLOAT_EQ(cam->LocalFrustumRight, 80.0f * mainCamera->aspect());

    // No Step follows, so the reset has to restore both the index and the camera size immediately,
    // without a zoom change.
    cam->ResetObj();
    EXPECT_EQ(cam->curZoomLevelIdx, 0);
    EXPECT_FLOAT_EQ(mainCamera->orthographicSize, 55.0f);
}

// The fraction is cut off, not rounded: 2340 / 1080 = 2.17 gives 2, and 1080 / 1920 = 0.56 gives 0
// where rounding would give 1.
TEST_F(GameplayCamTest, AspectMultiplierIsTheWholeRatioOfHeightToWidth) {
    MakeScene(Mode::Game, 1080, 2340);
    EXPECT_EQ(cam->AspectMultiplier, 2.0f);
    MakeScene(Mode::Game, 1920, 1080);
    EXPECT_EQ(cam->AspectMultiplier, 0.0f);
}

// --- standard mode ---

TEST_F(GameplayCamTest, PlayAreaTopUnderTheHUDMarksIsMeasuredOnTheSecondFrame) {
    // The HUD and its two marks are in place before MakeScene because the first measurement
    // happens during set-up.
    auto* hud = engine::Object::Create("HUD")->AddComponent<GameHUD>();
    hud->Init();
    hud->UpperHUDBottomTransform = engine::Object::Create("UpperHUDBottom");
    hud->ObjTextBottomTransform = engine::Object::Create("ObjTextBottom");
    // The HUD camera sees 10 units high: y 2.5 is three quarters up the screen, y 0 half way.
    engine::Object* hudCamObject = engine::Object::Create("HUD Camera");
    hudCamObject->transform()->SetPosition(engine::Vector3(0.0f, 0.0f, -10.0f));
    auto* hudCam = hudCamObject->AddComponent<engine::Camera>();
    hud->UpperHUDBottomTransform->transform()->SetPosition(engine::Vector3(0.0f, 2.5f, 0.0f));
    // The HUD camera is assigned in the callback so that set-up can already project the marks. A
    // mark's screen height is carried over to the main view: y 2.5 is at 0.75 of the screen, so (2
    // * 0.75 - 1) * 55 = 27.5, and y 0 is at 0.5, which gives 0.
    MakeScene(Mode::Game, 1080, 1920, [&](GameplayCam&) { root->HUDCamera = hudCam; });
    // Measured at set-up on the view of level 0 (half-height 55).
    EXPECT_FLOAT_EQ(cam->FrustumTopUnderHUD, 27.5f);
    EXPECT_FLOAT_EQ(cam->FrustumTopUnderObjText, 0.0f);

    // The HUD settles its layout; the second frame measures again (the mission root stepped the
    // camera's first frame during set-up).
    hud->ObjTextBottomTransform->transform()->SetPosition(engine::Vector3(0.0f, 4.0f, 0.0f));
    // With the mark moved to y 4 it is at 0.9 of the screen, so the new value is (2 * 0.9 - 1) *
    // 55 = 44.
    Step(0.016f);
    EXPECT_FLOAT_EQ(cam->FrustumTopUnderObjText, 44.0f);
}

TEST_F(GameplayCamTest, FollowsTheLeaderAndHoldsItsHeightWhileLocked) {
    MakeScene(Mode::Game);
    PlayableChar* leader = MakeMember(3.0f, 4.0f);
    root->InitCam(leader);
    Step(0.1f);
    EXPECT_EQ(CamPos(), engine::Vector3(3.0f, 4.0f, -1.0f));

    // The lock holds the height the camera has at this moment, 4, while x goes on following the
    // leader.
    cam->SetVertCamLock(true);
    leader->Pos = engine::Vector2(5.0f, 10.0f);
    Step(0.1f);
    EXPECT_EQ(CamPos(), engine::Vector3(5.0f, 4.0f, -1.0f));

    // Unlocked, it catches up at 0.1 of the way per second, growing.
    cam->SetVertCamLock(false);
    // The gap is 10 - 4 = 6, and one second at a rate of 0.1 closes 0.6 of it, so y becomes 4.6.
    // With 5.4 still to go, the camera must report that it is tracking.
    Step(1.0f);
    EXPECT_NEAR(CamPos().y, 4.0f + 6.0f * 0.1f, 1e-4f);
    EXPECT_TRUE(cam->bCamUnlockedAndTracking);
}

TEST_F(GameplayCamTest, TutorialPanHoldsThenMovesToTheLeaderAndStartsTheJoystickTutorial) {
    // Created up front so that the end of the pan has a manager to spawn the tutorial through.
    auto* modals = engine::Object::Create("Modals")->AddComponent<ModalManager>();
    MakeScene(Mode::Game);
    cam->SetTarget(MakeMember(10.0f, 20.0f), false);
    // The pan opens at this point and ends on the target set above. The z of 0 is not used: the
    // camera stays at its own depth of -1.
    cam->StartTutorialPan(engine::Vector3(0.0f, -20.0f, 0.0f));

    for (int i = 0; i < 20; ++i) Step(0.1f);  // the 2 s opening shot
    EXPECT_EQ(CamPos(), engine::Vector3(0.0f, -20.0f, -1.0f));
    // 0.7 s into the 1.5 s move the camera must be strictly between both ends, which leaves the
    // shape of the easing open.
    for (int i = 0; i < 7; ++i) Step(0.1f);
    EXPECT_TRUE(cam->InTutorialPan);
    EXPECT_GT(CamPos().y, -20.0f);
    EXPECT_LT(CamPos().y, 20.0f);
    EXPECT_TRUE(modals->Spawned().empty());

    for (int i = 0; i < 10; ++i) Step(0.1f);  // 1.5 s in all, with float slack
    EXPECT_FALSE(cam->InTutorialPan);
    EXPECT_EQ(CamPos(), engine::Vector3(10.0f, 20.0f, -1.0f));
    EXPECT_EQ(modals->Spawned(), std::vector<std::string>{"SpawnVirtualControllerTutorialModal"});
    // One more frame after the end shows that the tutorial is spawned once and not on every later
    // frame.
    Step(0.1f);
    EXPECT_EQ(modals->Spawned().size(), 1u);
}

TEST_F(GameplayCamTest, ShakeEndsAfterItsDurationWithTheCameraBackOnItsTarget) {
    MakeScene(Mode::Game);
    cam->SetTarget(MakeMember(2.0f, 2.0f), false);
    cam->ShakeScreen(0.3f);
    // Gathered over the two frames, so the test asks for some displacement without fixing its size
    // or the frame it appears in.
    bool moved = false;
    for (int i = 0; i < 2; ++i) {
        Step(0.1f);
        moved |= CamPos() != engine::Vector3(2.0f, 2.0f, -1.0f);
        EXPECT_LE(engine::Mathf::Abs(cam->shakeVector.x), 1.0f);
    }
    EXPECT_TRUE(moved);
    // The third step brings the total to 0.3 s and the fourth is slack for float sums, so the
    // shake is over by then.
    Step(0.1f);
    Step(0.1f);
    // -1 marks that no shake is running; the offset has to be cleared too, or the camera would
    // stay beside its target.
    EXPECT_EQ(cam->shakeDuration, -1.0f);
    EXPECT_EQ(cam->shakeVector, engine::Vector2());
    EXPECT_EQ(CamPos(), engine::Vector3(2.0f, 2.0f, -1.0f));
}

// --- arena ---

class GameplayCamArena : public MissionSceneFixture {
protected:
    // The arena manager, HUD and squads exist before MakeScene, so they are there when the camera
    // is set up. CamStartPos puts the camera at x 0, the position it holds until the intro ends.
    void SetUp() override {
        MissionSceneFixture::SetUp();
        auto* arena = engine::Object::Create("Arena")->AddComponent<ArenaSceneManager>();
        arena->CamStartPos = engine::Vector3(0.0f, 0.0f, -1.0f);
        hud = engine::Object::Create("HUD")->AddComponent<ArenaHUD>();
        hud->Init();
        squads = engine::Object::Create("Squads")->AddComponent<SquadsManager>();
        MakeScene(Mode::Arena);
    }
    // Two one-member squads at x = ±spread/2 around (cx, 0): midpoint (cx, 0), radius spread/2.
    void PlaceSquads(float cx, float spread) {
        // Cleared first so that a test can call this again to move the squads.
        squads->squads.clear();
        // PlaceSquads(50, 1) puts the members at x 49.5 and 50.5, which gives midpoint 50 and
        // radius 0.5.
        for (float x : {cx - spread / 2, cx + spread / 2}) {
            auto squad = std::make_shared<SquadController>();
            squad->unlockedChars.push_back(MakeMember(x, 0.0f));
            squads->squads.push_back(squad);
        }
    }

    ArenaHUD* hud = nullptr;
    SquadsManager* squads = nullptr;
};

TEST_F(GameplayCamArena, WaitsForTheIntroThenMovesAtMostATenthPerFrame) {
    PlaceSquads(50.0f, 1.0f);
    Step(0.016f);
    EXPECT_EQ(CamPos().x, 0.0f);

    hud->IntroFinished = true;
    float last = 0.0f;
    for (int i = 0; i < 5; ++i) {
        Step(0.016f);
        // Compared with the previous frame, since the limit is on the step: 50 units away, a tenth
        // of the gap would be 5, and the cap reduces it to 0.1.
        EXPECT_NEAR(CamPos().x - last, 0.1f, 1e-5f);
        last = CamPos().x;
    }
    // Close by, it moves a tenth of the way.
    PlaceSquads(last + 0.5f, 1.0f);
    // The midpoint is now 0.5 away, so a tenth is 0.05, under the cap. The cap takes over from a
    // distance of 1.
    Step(0.016f);
    EXPECT_NEAR(CamPos().x - last, 0.05f, 1e-5f);
}

struct SpreadCase {
    float radius;
    int level;  // -1: no zoom change
};

class GameplayCamArenaZoom : public GameplayCamArena, public ::testing::WithParamInterface<SpreadCase> {};

TEST_P(GameplayCamArenaZoom, SpreadSelectsTheZoomLevel) {
    hud->IntroFinished = true;
    // PlaceSquads takes the full distance between the squads, so the radius is doubled. Centring
    // on 0 keeps panning out of the test.
    PlaceSquads(0.0f, 2.0f * GetParam().radius);
    Step(0.016f);
    // A level of -1 means that the camera stays on index 0, where it starts.
    EXPECT_EQ(cam->curZoomLevelIdx, GetParam().level < 0 ? 0 : GetParam().level);
    EXPECT_EQ(cam->bIsChangingZoom, GetParam().level > 0);
}

// The thresholds are radius 1 and 2. Between them the size wanted stays below level 1, which is
// 57.78, so nothing changes. Beyond 2 the choice jumps to index 8 of 0 to 9, whether the radius is
// 2.01 or 40.
INSTANTIATE_TEST_SUITE_P(Table, GameplayCamArenaZoom, ::testing::Values(
    SpreadCase{0.5f, -1}, SpreadCase{1.0f, -1},  // at or below the closest threshold
    SpreadCase{1.5f, -1}, SpreadCase{2.0f, -1},  // between: at most 56.45, still level 0
    SpreadCase{2.01f, 8}, SpreadCase{40.0f, 8}));  // beyond: the second-to-last level

// --- runner and defence ---

struct RunnerCase {
    int width;
    int height;
    // Multiplies the base half-height of 10. It is 16/9 divided by the screen's own aspect: for
    // 1080 by 1920 that is 1.7778 / 0.5625 = 3.1605, so the half-height is 31.6 and the half-width
    // remains 17.78.
    float factor;
};

class GameplayCamRunner : public MissionSceneFixture, public ::testing::WithParamInterface<RunnerCase> {};

TEST_P(GameplayCamRunner, ViewKeepsTheWidthOfASixteenByNineScreen) {
    MakeScene(Mode::Runner, GetParam().width, GetParam().height);
    cam->SetTarget(MakeMember(3.0f, 0.0f), false);
    Step(0.016f);
    EXPECT_NEAR(mainCamera->orthographicSize, 10.0f * GetParam().factor, 1e-3f);
    EXPECT_EQ(CamPos().x, 0.0f);  // the runner camera stays centred
}

INSTANTIATE_TEST_SUITE_P(Table, GameplayCamRunner, ::testing::Values(
    RunnerCase{1080, 1920, 3.1605f}, RunnerCase{1920, 1080, 1.0f}));

TEST_F(GameplayCamTest, RunnerViewStopsAtTheMapStopMarkOnceTheMissionWaitsForItsEnd) {
    MakeScene(Mode::Runner, 1920, 1080, [](GameplayCam& g) { g.CamZoomLevel = 10.0f; });
    PlayableChar* leader = MakeMember(0.0f, 100.0f);
    cam->SetTarget(leader, false);
    Step(0.016f);
    Step(0.016f);  // the second frame measures the view: half-height 10, offset 5
    EXPECT_FLOAT_EQ(CamPos().y, 105.0f);

    RunnerMission mission;
    auto* missions = engine::Object::Create("Mission")->AddComponent<MissionManager>();
    // The camera gets no direct reference to the mission or the map; it has to reach both through
    // their managers, which here appear after set-up.
    missions->CurMission = &mission;
    auto* maps = engine::Object::Create("Maps")->AddComponent<MapManager>();
    auto* map = engine::Object::Create("Map")->AddComponent<MapRunner>();
    map->MapStopTrans = engine::Object::Create("Stop");
    map->MapStopTrans->transform()->SetPosition(engine::Vector3(0.0f, 112.0f, 0.0f));
    maps->CurMap = map;

    mission.WaitingForMissionEnd = true;
    Step(0.016f);
    // The mark at 112 minus the half-height of 10 gives 102, lower than the 105 that following the
    // leader would give.
    EXPECT_FLOAT_EQ(CamPos().y, 102.0f);  // top edge on the stop mark
}

TEST_F(GameplayCamTest, RunnerLeaderSwapMovesTheViewAtHalfASecondRate) {
    MakeScene(Mode::Runner, 1920, 1080);
    PlayableChar* first = MakeMember(0.0f, 0.0f);
    cam->SetTarget(first, false);
    Step(0.016f);
    Step(0.016f);
    // Kept as the base for later checks because the view sits at an offset from the leader.
    const float startY = CamPos().y;
    cam->SetTarget(MakeMember(0.0f, 0.02f), true);  // too close: at once
    EXPECT_FALSE(cam->bLerpingToNewTarget);
    // No frame has run since the close swap, so the view still stands at startY. A rate of 0.5 per
    // second covers 5 of the 10 units in the first second and the rest in the next.
    cam->SetTarget(MakeMember(0.0f, 10.0f), true);
    Step(1.0f);
    EXPECT_NEAR(CamPos().y, startY + 0.5f * 10.0f, 1e-4f);
    Step(1.0f);
    EXPECT_NEAR(CamPos().y, startY + 10.0f, 1e-4f);
    EXPECT_FALSE(cam->bLerpingToNewTarget);
}

TEST_F(GameplayCamTest, EmissionCameraRendersAndItsBufferIsLitInTheRunner) {
    MakeScene(Mode::Runner, 1080, 1920, [](GameplayCam& g) {
        g.EmissionCam = engine::Object::Create("EmissionCam")->AddComponent<engine::Camera>();
    });
    auto* runner = engine::Object::Create("Runner")->AddComponent<RunnerSceneManager>();
    runner->EmissionBuf = std::make_shared<engine::RenderTexture>("EmissionBuf", 135, 240);
    runner->EmissionBufWithLighting = std::make_shared<engine::RenderTexture>("EmissionBufWithLighting", 135, 240);
    root->SceneManager = runner;
    root->PostProcessLightingMatInst = std::make_shared<engine::Material>("Lighting");
    // Drops whatever set-up recorded, so the list below covers a single frame.
    engine::RenderRecorder::Clear();

    Step(0.016f);
    // Comparing the whole list also fixes the order: the emission camera draws before its buffer
    // is copied with lighting.
    EXPECT_EQ(engine::RenderRecorder::Lines(),
              (std::vector<std::string>{"camera EmissionCam", "blit EmissionBuf -> EmissionBufWithLighting material Lighting pass -1"}));
    EXPECT_EQ(cam->EmissionCam->orthographicSize, mainCamera->orthographicSize);

    // In another mode's scene the buffer is not lit.
    GameManager::Mode = Mode::Game;
    engine::RenderRecorder::Clear();
    // The runner manager and the lighting material are still on the root, so the game mode alone
    // turns the copy off.
    Step(0.016f);
    EXPECT_EQ(engine::RenderRecorder::Lines(), std::vector<std::string>{"camera EmissionCam"});
}

TEST_F(GameplayCamTest, DefenceCameraOnlyRisesWithTheShake) {
    MakeScene(Mode::Defense);
    // The camera is put at a wrong height and depth on purpose. With no shake running, one frame
    // must bring y to 0 and z to -1 and leave x as it is.
    cam->CamTransform->SetPosition(engine::Vector3(4.0f, 9.0f, 0.0f));
    Step(0.016f);
    EXPECT_EQ(CamPos(), engine::Vector3(4.0f, 0.0f, -1.0f));
}

// --- full-screen effect ---

TEST_F(GameplayCamTest, SecondFullScreenAnimationWhileOneRunsIsIgnored) {
    std::vector<std::function<void()>> finishers;
    // Replaces the player with one that stores the finish callback, so the test decides when an
    // animation ends. The animation argument is ignored, which is why a null one will do below.
    GameplayCam::FullScreenAnimPlayer = [&](AnimBase*, engine::Image&, std::function<void()> onFinished) {
        finishers.push_back(std::move(onFinished));
    };
    engine::Object* imageObject = engine::Object::Create("FullScreen");
    auto* image = imageObject->AddComponent<engine::Image>();
    // Hidden at first, so that finding it active later shows that the camera turned it on.
    imageObject->SetActive(false);
    MakeScene(Mode::Game, 1080, 1920, [&](GameplayCam& g) { g.FullScreenEffectImage = image; });

    AnimBase* flash = nullptr;  // the camera only hands the animation on
    std::vector<std::string> done;
    cam->PlayFullScreenAnim(flash, [&] { done.push_back("first"); });
    cam->PlayFullScreenAnim(flash, [&] { done.push_back("second"); });
    EXPECT_TRUE(imageObject->activeSelf());
    ASSERT_EQ(finishers.size(), 1u);

    // Ending the animation has to run the caller's callback and hide the image. The second request
    // was dropped, not queued, so its callback never appears in done.
    finishers[0]();
    EXPECT_EQ(done, std::vector<std::string>{"first"});
    EXPECT_FALSE(imageObject->activeSelf());

    // Idle again, the next one plays.
    cam->PlayFullScreenAnim(flash, [&] { done.push_back("third"); });
    EXPECT_EQ(finishers.size(), 2u);
}

}  // namespace
