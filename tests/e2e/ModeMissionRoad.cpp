/*
 * Builds playable runner and defense mission scenes for tests out of bare engine objects, without
 * art, and takes them apart again. A load seeds the generators and the squad first, then makes the
 * scene manager with its helpers and the HUD, then the camera, whose set-up callback also fills
 * the road's scene, and last the root, which starts everything in one zero-length frame. The modes
 * keep state in statics, so these are reset before and after a test and between two plays in the
 * same test. The focus and resume helpers then work on the running scene and on the save files.
 */
#include "tests/e2e/ModeMissionRoad.h"

#include <memory>

#include "engine/io/File.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/combat/DefenseEnemy.h"
#include "game/combat/DestructibleObjManager.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/PickupManager.h"
#include "game/meta/LoadSaveProgress.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "game/mission/DefenseSceneManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/MapBase.h"
#include "game/mission/MapDefense.h"
#include "game/mission/MissionManager.h"
#include "game/mission/RunnerGate.h"
#include "game/mission/RunnerGateManager.h"
#include "game/mission/RunnerGateVisuals.h"
#include "game/mission/RunnerSceneManager.h"
#include "game/presentation/DefenseHUD.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/RunnerHUD.h"
#include "tests/e2e/DefenseMissionRoad.h"
#include "tests/e2e/RunnerMissionRoad.h"

namespace {

// The runner gate template "Gate": two halves without pictures.
RunnerGate* RoadGateTemplate() {
    engine::Object* tmpl = engine::Object::CreateTemplate("Gate");
    auto* gate = tmpl->AddComponent<RunnerGate>();
    gate->LeftVisuals = engine::Object::Create("Left", tmpl->transform())->AddComponent<RunnerGateVisuals>();
    gate->RightVisuals = engine::Object::Create("Right", tmpl->transform())->AddComponent<RunnerGateVisuals>();
    return gate;
}

// The gameplay camera on a 1080 x 1920 screen; `configure` sets its designer values before it
// is created. The map manager comes with it, as in the game's mission scenes.
template <class Configure>
GameplayCam* MakeCamera(Configure configure) {
    // The resolution comes before the camera exists, so nothing in the camera's creation sees
    // another size; 1080 by 1920 gives a width of 0.5625 of the height.
    engine::Screen::SetResolution(1080, 1920);
    engine::Object* mainCamera = engine::Object::Create("Main Camera");
    mainCamera->tag = "MainCamera";
    engine::Object* holder = engine::Object::Create("GameplayCam");
    // The holder is inactive while the component is added, given its camera and configured. Only
    // the activation after that lets it start, so it never runs with a missing TheCamera or
    // default values.
    holder->SetActive(false);
    auto* cam = holder->AddComponent<GameplayCam>();
    cam->TheCamera = mainCamera->AddComponent<engine::Camera>();
    configure(*cam);
    holder->SetActive(true);
    engine::Object::Create("Maps")->AddComponent<MapManager>();
    return cam;
}

}  // namespace

// ---- The modes' road ----

void ModeMissionRoad::SetUp() {
    GameMissionRoad::SetUp();
    ResetModeStatics();
}

void ModeMissionRoad::TearDown() {
    // The base tears down first and the mode statics are cleared last, so anything that tear-down
    // still writes to them does not reach the next test.
    GameMissionRoad::TearDown();
    ResetModeStatics();
}

void ModeMissionRoad::ResetModeStatics() {
    RunnerSceneManager::ResetForTests();
    RunnerGateManager::ResetForTests();
    DestructibleObjManager::ResetForTests();
    RunnerHUD::ResetForTests();
    DefenseSceneManager::ResetForTests();
    DefenseHUD::ResetForTests();
    // The static map pointer and its validity flag are cleared together; if one stayed behind,
    // enemies of the next mission could work with the map of a scene that is gone.
    DefenseEnemy::TheMap = nullptr;
    DefenseEnemy::MapRefValid = false;
}

void ModeMissionRoad::ResetForReplay() {
    ResetStatics();
    ResetModeStatics();
    // The log is emptied last, so lines noted while the old scene is cleared do not count towards
    // the second play.
    log.clear();
}

void ModeMissionRoad::Seed(GameMissionBase& mission, uint32_t seed, const std::string& leader, const std::string& follower) {
    // Seeding precedes the roster and the modals, so draws made while building them come from the
    // seed too and a replay with the same seed starts alike.
    SeedGenerators(seed);
    SessionData::MissionCharData = {RoadMember(leader), RoadMember(follower)};
    // Only the address of the mission is stored, so the caller's object has to live as long as the
    // scene that plays it.
    MissionManager::CurMission = &mission;
    RoadSpawnLog() = &log;
    TakeRoadRounds();
    MakeModals();
}

void ModeMissionRoad::StartScene(SceneManagerBase* scene, HUDBase* hud) {
    // The camera member is read here, so it must be set before this call; both loaders assign it
    // just before.
    MakeRoot(scene, hud, cam);
    engine::Engine::Tick(0.0f);
}

void ModeMissionRoad::LoseFocusMidMission(int frames) {
    // The frame count must be short enough for the mission to be still running. A failed check
    // leaves only this helper, before the focus is taken away.
    for (int frame = 0; frame < frames; ++frame) engine::Engine::Tick(kFrame);
    ASSERT_EQ(App::CurState(), App::GameState::Game);
    ASSERT_FALSE(root->MissionEnded);
    engine::Engine::SetFocus(false);
}

void ModeMissionRoad::ExpectNoResumeSave(const GameMissionBase& mission) {
    EXPECT_EQ(mission.GetSaveData(), "");
    EXPECT_FALSE(engine::FileExists(LoadSaveProgress::FileName(LoadSaveProgress::iSquadNames)));
    EXPECT_FALSE(engine::FileExists(LoadSaveProgress::FileName(LoadSaveProgress::iMissionProgress)));
    // The count is just an output the call requires; the result of the check is what matters.
    int32_t attempts = -1;
    EXPECT_FALSE(LoadSaveProgress::IsGameInProgress(attempts));
}

void ModeMissionRoad::ExpectTheMainMenuToOfferNoResume(App& app) {
    engine::Engine::SetFocus(true);
    PlayerLocks::SetLocksFromServer(static_cast<int32_t>(PlayerLocks::Locks::TutorialCompleted));
    app.DEBUG_AllowResumeGame = true;
    // Only modals spawned by this menu visit are checked: with 3 spawned earlier, the loop starts
    // at index 3.
    const size_t before = modals->Spawned().size();
    App::SetGameState(App::GameState::MainMenu);
    App::CheckMainMenuModalPrompts();
    for (size_t i = before; i < modals->Spawned().size(); ++i)
        EXPECT_EQ(modals->Spawned()[i].find("SpawnResumeGameModal"), std::string::npos) << modals->Spawned()[i];
}

// ---- The runner road ----

int32_t RunnerMissionRoad::StarsLit() const {
    int32_t lit = 0;
    for (const RunnerStarUI* star : hud->Stars) lit += star->HasBeenActivated ? 1 : 0;
    return lit;
}

void RunnerMissionRoad::LoadRunner(RunnerMission& mission, uint32_t seed, const std::string& leader) {
    // Seeding comes first because it sets the current mission and the roster that the scene built
    // below plays with.
    Seed(mission, seed, leader, "Tracker");
    auto* scene = Make<RunnerSceneManager>("Scene manager");
    scene->MissionManager = Make<MissionManager>("Mission");
    scene->EnemyManager = enemies = Make<EnemyManager>("Enemies");
    scene->PickupManager = Make<PickupManager>("Pickups");
    scene->DestructibleObjManager = Make<DestructibleObjManager>("Destructibles");
    scene->GateManager = Make<RunnerGateManager>("Gates");
    scene->GateManager->GatePrefab = RoadGateTemplate();
    hud = Make<RunnerHUD>("HUD");
    for (RunnerStarUI*& star : hud->Stars)
        star = engine::Object::Create("Star", hud->transform())->AddComponent<RunnerStarUI>();
    // The view is about 3.2 units high each way, its centre half that above the leader.
    cam = MakeCamera([&](GameplayCam& camera) { SetUpRoadScene("Runner", *scene, *scene->PickupManager, &camera); });
    // The first frame runs here, so the managers, the gate template, the HUD stars and the camera
    // must all be in place by now.
    StartScene(scene, hud);
}

// ---- The defense road ----

void DefenseMissionRoad::LoadDefense(DefenseMission& mission, uint32_t seed) {
    // The defense scene takes the same steps as the runner's, but needs no gates or destructibles.
    Seed(mission, seed, "Guard", "Warden");
    scene = Make<DefenseSceneManager>("Scene manager");
    scene->MissionManager = Make<MissionManager>("Mission");
    scene->EnemyManager = enemies = Make<EnemyManager>("Enemies");
    scene->PickupManager = Make<PickupManager>("Pickups");
    hud = Make<DefenseHUD>("HUD");
    for (DefenseStarUI*& star : hud->ProgressStars)
        star = engine::Object::Create("Star", hud->transform())->AddComponent<DefenseStarUI>();
    cam = MakeCamera([&](GameplayCam& camera) { SetUpRoadScene("Defense", *scene, *scene->PickupManager, &camera); });
    StartScene(scene, hud);
}

float DefenseMissionRoad::BaseHealth() {
    // Without a map the result is -1, which a caller can tell apart from a base whose health has
    // dropped to 0.
    const MapDefense* base = DefenseSceneManager::TheMap.Get();
    return base ? base->GetBaseHealthPercent() : -1.0f;
}
