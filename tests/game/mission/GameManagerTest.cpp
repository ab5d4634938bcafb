/*
 * Runs the mission root in a scene built in code and checks its start-up order, pausing, end
 * modals, task counts and teardown. Recording subclasses take the place of the mission's parts:
 * one-off steps go to the shared list in Calls(), while frame passes are counted in fields.
 * BuildScene wires and wakes the root, and the first pumped frame then runs Init, so tests pump
 * one frame before they report a win or a loss. Much of the state is static, which is why the
 * fixture resets it before and after a test.
 */
#include "game/mission/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/combat/BarrierManager.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/ObjBase.h"
#include "game/combat/OrdnanceManager.h"
#include "game/meta/HostClientManager.h"
#include "game/meta/SessionData.h"
#include "game/meta/Tasks.h"
#include "game/mission/AllCampData.h"
#include "game/mission/App.h"
#include "game/mission/Consts.h"
#include "game/mission/GameMissionBase.h"
#include "game/mission/MissionManager.h"
#include "game/mission/SceneManagerBase.h"
#include "game/mission/TransUpdate.h"
#include "game/presentation/AbilityUpgradeModal.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/HUDBase.h"
#include "game/presentation/ModalManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Object;

// What the mission's parts were asked to do, in order.
std::vector<std::string>& Calls() {
    // Built on first use and shared by the recorders, so calls from different parts end up in one
    // sequence. Reset clears it between tests.
    static std::vector<std::string> calls;
    return calls;
}

// Frame passes are counted instead of being added to Calls(), because the start-up test compares
// that list exactly and a frame entry would break it.
class RecordingSceneManager : public engine::Cloneable<RecordingSceneManager, SceneManagerBase> {
public:
    void Init() override { Calls().push_back("SceneManager.Init"); }
    void FrameUpdate(float) override { ++frames; }
    void LateFrameUpdate() override { ++lateFrames; }
    void MissionEnded() override { Calls().push_back("SceneManager.MissionEnded"); }
    float GetGlobalEnemyDamageMultiplier() override { return 1.0f; }
    int frames = 0;
    int lateFrames = 0;
};

class RecordingHUD : public engine::Cloneable<RecordingHUD, HUDBase> {
public:
    void Init() override { Calls().push_back("HUD.Init"); }
    void PostSceneInit() override { Calls().push_back("HUD.PostSceneInit"); }
};

class RecordingOrdnance : public engine::Cloneable<RecordingOrdnance, OrdnanceManager> {
public:
    void Init() override { Calls().push_back("Ordnance.Init"); }
    void CreatePools() override { Calls().push_back("Ordnance.CreatePools"); }
};

class RecordingBarriers : public engine::Cloneable<RecordingBarriers, BarrierManager> {
public:
    void Init() override { Calls().push_back("Barriers.Init"); }
    void FrameUpdate(float) override { ++frames; }
    int frames = 0;
};

class RecordingCam : public engine::Cloneable<RecordingCam, GameplayCam> {
public:
    void FrameUpdate(float) override { ++frames; }
    void LateFrameUpdate() override { ++lateFrames; }
    int frames = 0;
    int lateFrames = 0;
};

class RecordingOrdnanceList : public OrdnanceList {
public:
    void BuildHashNameList() override { Calls().push_back("OrdnanceList.BuildHashNameList"); }
};

class GameManagerTest : public EngineFixture {
protected:
    // Reset has to run before the tasks are assigned, because it also clears App::TaskConfig. The
    // engine fixture comes first, since the modal manager is a component on an engine object.
    void SetUp() override {
        EngineFixture::SetUp();
        Reset();
        modals = Object::Create("Modals")->AddComponent<ModalManager>();
        tasks = std::make_shared<Tasks>();
        App::TaskConfig = tasks;
    }
    // Mirrors SetUp: the statics are dropped while the engine fixture is still up.
    void TearDown() override {
        Reset();
        EngineFixture::TearDown();
    }
    static void Reset() {
        Calls().clear();
        GameManager::ResetForTests();
        SessionData::ResetForTests();
        MissionManager::ResetForTests();
        Tasks::ResetForTests();
        App::TaskConfig.reset();
        App::ResetForTests();
    }

    // The mission scene as the designer wires it; the root wakes once every reference is set.
    GameManager* BuildScene() {
        Object* root = Object::Create("GameManager");
        root->SetActive(false);
        gm = root->AddComponent<GameManager>();
        scene = root->AddComponent<RecordingSceneManager>();
        hud = root->AddComponent<RecordingHUD>();
        barriers = root->AddComponent<RecordingBarriers>();
        cam = root->AddComponent<RecordingCam>();
        gm->SceneManager = scene;
        gm->HUDManager = hud;
        gm->OrdnanceManager = Object::Create("Ordnance")->AddComponent<RecordingOrdnance>();
        gm->BarrierManager = barriers;
        gm->GameCam = cam;
        gm->MasterOrdnanceList = &ordnanceList;
        gm->LoadingScreen = Object::Create("Loading");
        gm->AllContainers = Object::Create("AllContainers");
        // The containers start hidden and the fade below starts at 0.7, the opposite of what Init
        // must leave behind. With the final values already in place, the start-up test would prove
        // nothing.
        gm->AllContainers->SetActive(false);
        gm->PostProcessFadeMaterial = std::make_shared<engine::Material>("Fade");
        gm->PostProcessFadeMaterial->SetFloat("_FadeIntensity", 0.7f);
        gm->PostProcessLightingMaterial = std::make_shared<engine::Material>("Lighting");
        // Not wired to gm, yet the kill counts set on this component reach the tasks when the
        // mission ends.
        enemies = Object::Create("Enemies")->AddComponent<EnemyManager>();
        root->SetActive(true);
        return gm;
    }
    void Frames(int n, float dt) { engine::Engine::PumpFrames(n, dt); }

    // A task of `kind` with its progress record, so UpdateTask counts it.
    std::shared_ptr<ActiveTask> Track(protos::ProtoSpecificTask kind) {
        // The progress record is stored under the task's GUID, which is derived from the kind.
        // Tracking one kind twice in a test would therefore replace the first record.
        auto task = std::make_shared<Task>();
        task->taskGUID = "task" + std::to_string(int(kind));
        task->SpecificTask = kind;
        task->SpecificTaskInt = kind;
        // Well above the counts the tests reach, of which 12 is the largest, so no task meets its
        // goal here.
        task->Goal = 100;
        tasks->Achievements.push_back(task);
        // Emplaced only when absent, because a second emplace would throw away the records of
        // earlier Track calls.
        if (!Tasks::AllClientTasks) Tasks::AllClientTasks.emplace();
        auto active = std::make_shared<ActiveTask>(task);
        (*Tasks::AllClientTasks)[task->taskGUID] = active;
        return active;
    }
    // Picks the end modals out of everything the modal manager spawned, in spawn order. rfind with
    // position 0 can match only at the start of the string, so it works as a prefix test. The
    // arguments stay in the text, as in "SpawnGameOverModal true false".
    std::vector<std::string> EndModals() const {
        std::vector<std::string> out;
        for (const std::string& s : modals->Spawned())
            if (s.rfind("SpawnWin", 0) == 0 || s.rfind("SpawnGameOver", 0) == 0 || s.rfind("SpawnJackpot", 0) == 0)
                out.push_back(s);
        return out;
    }

    // SetUp creates modals and tasks; the other pointers are null until a test calls BuildScene.
    ModalManager* modals = nullptr;
    std::shared_ptr<Tasks> tasks;
    GameManager* gm = nullptr;
    RecordingSceneManager* scene = nullptr;
    RecordingHUD* hud = nullptr;
    RecordingBarriers* barriers = nullptr;
    RecordingCam* cam = nullptr;
    EnemyManager* enemies = nullptr;
    // gm keeps the address of this member. It stays valid through TearDown, since the fixture
    // object is destroyed after that.
    RecordingOrdnanceList ordnanceList;
};

TEST_F(GameManagerTest, InitRunsItsStepsInOrderAndLeavesTheMissionReady) {
    // The other tests here create no HostClientManager, so Init has to work without one too.
    auto* host = Object::Create("Host")->AddComponent<HostClientManager>();
    SessionData::IntDict["CoinPickupInMission"] = 4;
    auto* modalCamera = Object::Create("ModalCamera")->AddComponent<engine::Camera>();
    modals->ModalCanvas = Object::Create("ModalCanvas")->AddComponent<engine::Canvas>();
    BuildScene();
    // Assigned after the root woke but before the first frame, which is early enough because Init
    // is what hands the camera to the modal canvas.
    gm->ModalCamera = modalCamera;
    EXPECT_FALSE(GameManager::InitComplete);
    // The material instance and the collider queue exist as soon as the root has woken, before
    // Init has run.
    ASSERT_NE(gm->PostProcessLightingMatInst, nullptr);
    EXPECT_NE(gm->PostProcessLightingMatInst, gm->PostProcessLightingMaterial);
    ASSERT_NE(gm->ColliderQueue(), nullptr);
    Frames(1, 0.016f);
    // The comparison is exact, so a repeated or additional call fails as well. The pools are
    // created only after SceneManager.Init, and the HUD gets its second step when everything else
    // is done.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"OrdnanceList.BuildHashNameList", "HUD.Init", "Ordnance.Init",
                                                 "Barriers.Init", "SceneManager.Init", "Ordnance.CreatePools",
                                                 "HUD.PostSceneInit"}));
    EXPECT_TRUE(GameManager::InitComplete);
    EXPECT_EQ(App::CurState(), App::GameState::Game);
    EXPECT_EQ(host->Connection, HostClientManager::ConnectionType::Host);
    EXPECT_EQ(host->CurGameType, HostClientManager::GameType::WithEnemies);
    EXPECT_EQ(SessionData::IntDict["CoinPickupInMission"], 4);  // an existing count stays
    EXPECT_FALSE(gm->LoadingScreen->activeSelf());
    EXPECT_TRUE(gm->AllContainers->activeSelf());
    EXPECT_FLOAT_EQ(gm->PostProcessFadeMaterial->GetFloat("_FadeIntensity"), 0.0f);
    EXPECT_EQ(engine::Time::targetFrameRate, 60);
    EXPECT_EQ(modals->ModalCanvas->worldCamera, modalCamera);
    EXPECT_FLOAT_EQ(modals->ModalCanvas->planeDistance, 1.0f);
}

TEST_F(GameManagerTest, ASecondRootWarnsAndLeavesTheFirstInPlace) {
    BuildScene();
    LogCapture log;
    // This object is active, so the component wakes as it is added and the warning is logged at
    // once, without a frame.
    Object::Create("Second")->AddComponent<GameManager>();
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"GameManager has already been initialized!"});
    EXPECT_EQ(GameManager::Instance.Get(), gm);
    Calls().clear();
    // No frame has run before this one, so the first root's Init is still pending. A count of one
    // shows that the second root neither blocked nor doubled it.
    Frames(1, 0.016f);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "SceneManager.Init"), 1);
}

// One way to end a mission. framesBefore is the last frame count at which no modal may show, so
// the modal opens one frame later: 7 + 1 frames of 0.25 s give the 2.0 s of a win. The timer field
// is read for losses only.
struct EndCase {
    const char* name;
    bool won;
    bool timer;
    int framesBefore;  // frames of 0.25 s without the modal
    const char* modal;
    bool wonFlag;
};

class GameManagerEndTest : public GameManagerTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(GameManagerEndTest, EndModalOpensAfterItsDelayOfUnpausedTime) {
    const EndCase c = GetParam();
    BuildScene();
    Frames(1, 0.25f);
    if (c.won) {
        gm->MissionWon();
    } else {
        gm->MissionLost(c.timer);
    }
    EXPECT_TRUE(gm->MissionEnded);
    // Paused frames do not count.
    GameManager::SetPaused(true);
    // 20 frames of 0.25 s are 5 s, longer than the delays in the table, so a countdown that went
    // on during the pause would be noticed.
    Frames(20, 0.25f);
    GameManager::SetPaused(false);
    Frames(c.framesBefore, 0.25f);
    EXPECT_TRUE(EndModals().empty());
    Frames(1, 0.25f);
    EXPECT_EQ(EndModals(), std::vector<std::string>{c.modal});
    // The state falls back to Inactive once the modal is open, while MissionEnded is left as it
    // was.
    EXPECT_EQ(gm->CurEndState, GameManager::EndState::Inactive);
    EXPECT_EQ(SessionData::BoolDict["WonLastMission"], c.wonFlag);
}

INSTANTIATE_TEST_SUITE_P(Table, GameManagerEndTest, ::testing::Values(
    EndCase{"Win", true, false, 7, "SpawnWinModal", true},                          // 2.0 s
    EndCase{"LossByTimer", false, true, 0, "SpawnGameOverModal true false", false},  // next frame
    EndCase{"LossByDeath", false, false, 5, "SpawnGameOverModal false false", false}),  // 1.5 s
    [](const auto& info) { return info.param.name; });

TEST_F(GameManagerTest, AReportAfterTheEndModalOpenedIsIgnored) {
    BuildScene();
    Frames(1, 0.25f);
    gm->MissionLost(true);
    Frames(1, 0.25f);
    ASSERT_EQ(EndModals().size(), 1u);
    LogCapture log;
    // CurEndState is already Inactive again here, so MissionEnded is what marks the mission as
    // over. Clearing that flag lets an end be reported anew, as the kill test does.
    gm->MissionWon();
    gm->MissionLost(false);
    // 12 frames of 0.25 s make 3 s, enough for a wrongly started win (2.0 s) or loss (1.5 s) to
    // open its modal.
    Frames(12, 0.25f);
    EXPECT_EQ(EndModals(), std::vector<std::string>{"SpawnGameOverModal true false"});
    EXPECT_EQ(SessionData::BoolDict["WonLastMission"], false);
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{
                                  "GameManager ignored a win reported after the mission had ended",
                                  "GameManager ignored a loss reported after the mission had ended"}));
}

// The leader bitten to death while the victory waits for its modal leaves the mission won.
TEST_F(GameManagerTest, ALossReportedDuringTheVictoryCountdownKeepsTheVictory) {
    BuildScene();
    Frames(1, 0.25f);
    gm->MissionWon();
    // Three frames use up 0.75 s of the 2.0 s, so the loss arrives while the victory is still
    // counting down.
    Frames(3, 0.25f);
    LogCapture log;
    gm->MissionLost(false);
    Frames(12, 0.25f);
    EXPECT_EQ(EndModals(), std::vector<std::string>{"SpawnWinModal"});
    EXPECT_EQ(SessionData::BoolDict["WonLastMission"], true);
    EXPECT_EQ(log.Warnings(),
              std::vector<std::string>{"GameManager ignored a loss reported after the mission had ended"});
}

TEST_F(GameManagerTest, AJackpotQueuedDuringTheDraftOpensHalfASecondAfterItCloses) {
    BuildScene();
    // Steps of 0.125 s add up exactly in floating point, so four of them reach 0.5 s with no
    // rounding error at the boundary.
    Frames(1, 0.125f);
    Object* draft = Object::Create("Draft");
    draft->AddComponent<AbilityUpgradeModal>();
    gm->QueueJackpotModal(true);
    // 1.25 s go by, well over the half second, so it is the open draft that holds the jackpot
    // back.
    Frames(10, 0.125f);
    EXPECT_TRUE(EndModals().empty());
    // Destroyed at once, so the next frame already finds the draft gone. Time spent behind it does
    // not count: 3 frames (0.375 s) are too few and the fourth reaches 0.5 s.
    engine::DestroyImmediate(draft);
    Frames(3, 0.125f);
    EXPECT_TRUE(EndModals().empty());
    Frames(1, 0.125f);
    EXPECT_EQ(EndModals(), std::vector<std::string>{"SpawnJackpotModal true"});
    // Shows that the queued jackpot is used up when it opens and does not open again.
    Frames(10, 0.125f);
    EXPECT_EQ(EndModals().size(), 1u);
}

TEST_F(GameManagerTest, PausedFramesOnlyFinishTheJobsAndAdvanceTheColliderQueue) {
    BuildScene();
    Frames(1, 0.016f);
    // The camera and barrier counts are compared with the scene manager's count below, which works
    // because the three have been run equally often since the start.
    const int frames = scene->frames, late = scene->lateFrames;
    Object* o = Object::Create("pickup");
    o->layer = Consts::PickupsLayer;
    auto* obj = o->AddComponent<ObjBase>();
    obj->Collider = o->AddComponent<engine::CircleCollider2D>(0.5f);
    obj->PoolCreationInit();
    obj->EnableVisualsAndCollision(false, true, false);  // after init: through the queue
    // The flag is set while the collider change waits in the queue, and the collider itself is
    // switched later.
    ASSERT_TRUE(obj->UnderSOCControl);

    GameManager::SetPaused(true);
    Frames(3, 0.016f);
    EXPECT_EQ(scene->frames, frames);
    EXPECT_EQ(scene->lateFrames, late);
    EXPECT_EQ(cam->frames, frames);
    EXPECT_EQ(barriers->frames, frames);
    // The queued switch-off went through during the paused frames and the object was released from
    // the queue, although no gameplay pass ran.
    EXPECT_FALSE(obj->Collider->enabled());
    EXPECT_FALSE(obj->UnderSOCControl);

    GameManager::SetPaused(false);
    Frames(1, 0.016f);
    // Exactly one more than before the pause: the three paused frames are not made up for
    // afterwards.
    EXPECT_EQ(scene->frames, frames + 1);
    EXPECT_EQ(scene->lateFrames, late + 1);
}

TEST_F(GameManagerTest, TheMissionsEndDropsTheTransformWritesItQueued) {
    BuildScene();
    Frames(1, 0.016f);
    Object* kept = Object::Create("kept");
    // The object survives the mission, so a write left in the queue would still find its target
    // and show up in the checks below.
    engine::DontDestroyOnLoad(kept);
    TransUpdate::AddJob({4, 4}, 0.0f, kept->transform());
    TransUpdate::AddVisualJob({3, 3, 1}, engine::Quaternion::identity, kept->transform());
    engine::DestroyImmediate(gm->gameObject());
    EXPECT_EQ(TransUpdate::iTransformsCount, 0);
    EXPECT_EQ(TransUpdate::iVisualTransformsCount, 0);
    // Running the passes by hand would carry out leftover jobs, moving the object to (4, 4) or
    // scaling it by 3. The untouched values show that the queues were really emptied, not just
    // their counters.
    TransUpdate::StartUpdates();
    TransUpdate::CompleteJobs();
    EXPECT_EQ(kept->transform()->localPosition, engine::Vector3(0, 0, 0));
    EXPECT_EQ(kept->transform()->localScale, engine::Vector3(1, 1, 1));
}

TEST_F(GameManagerTest, AfterTheEndModalOnlyTheFramePassRuns) {
    BuildScene();
    Frames(1, 0.016f);
    gm->MissionLost(true);
    Frames(1, 0.016f);  // opens the modal
    // Taken after the frame that opened the modal, so the comparison covers only the frames that
    // follow it.
    const int late = scene->lateFrames, frames = scene->frames;
    Frames(2, 0.016f);
    EXPECT_EQ(scene->frames, frames + 2);
    EXPECT_EQ(scene->lateFrames, late);
}

// playMission and playChallenges are the progress expected on the two tasks after the first frame.
struct TaskCase {
    const char* name;
    bool story;
    bool resuming;
    int64_t playMission;
    int64_t playChallenges;
};

class GameManagerPlayTaskTest : public GameManagerTest, public ::testing::WithParamInterface<TaskCase> {};

TEST_P(GameManagerPlayTaskTest, StartingAMissionCountsItsPlayTaskUnlessResumed) {
    const TaskCase c = GetParam();
    // Both kinds are tracked in each case, so a count that lands on the wrong task is caught too.
    auto play = Track(protos::PlayMission);
    auto challenges = Track(protos::PlayChallenges);
    // The concrete type of the campaign data decides which task counts: story data the PlayMission
    // task, challenge data the PlayChallenges task.
    if (c.story) {
        SessionData::CampaignData = std::make_shared<AllCampData::StoryStorageData>();
    } else {
        SessionData::CampaignData = std::make_shared<AllCampData::ChallengeStorageData>();
    }
    // Has to be set before the scene starts, because the play task has already been counted by the
    // end of the first frame.
    SessionData::IsResumingGame = c.resuming;
    BuildScene();
    Frames(1, 0.016f);
    EXPECT_EQ(play->Qty, c.playMission);
    EXPECT_EQ(challenges->Qty, c.playChallenges);
}

INSTANTIATE_TEST_SUITE_P(Table, GameManagerPlayTaskTest, ::testing::Values(
    TaskCase{"Story", true, false, 1, 0},
    TaskCase{"Challenge", false, false, 0, 1},
    TaskCase{"ResumedStory", true, true, 0, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(GameManagerTest, KillsCountTowardsTheMissionKindsTasks) {
    auto monsters = Track(protos::DefeatMonsters);
    auto runner = Track(protos::DefeatMonstersRunner);
    auto bosses = Track(protos::DefeatBosses);
    BuildScene();
    Frames(1, 0.016f);
    enemies->iMonstersDefeatedInLevel = 12;
    enemies->iBossesDefeatedInLevel = 2;

    gm->MissionWon();  // no running mission counts as a regular one
    gm->MissionLost(false);  // ignored: the kills count once
    EXPECT_EQ(monsters->Qty, 12);
    EXPECT_EQ(bosses->Qty, 2);

    // With the flag cleared, the same scene accepts a second end report without being rebuilt.
    gm->MissionEnded = false;  // the scene played again
    GameMissionBase runnerMission;
    runnerMission.MissionType = GameMissionBase::GameplayType::Runner;
    Object::Create("Mission")->AddComponent<MissionManager>()->CurMission = &runnerMission;
    // The monster count is left at 12, so the runner task gains 12 while the regular task stays at
    // 12 and does not rise to 24. Zero bosses leave the boss task at 2.
    enemies->iBossesDefeatedInLevel = 0;
    gm->MissionLost(false);
    EXPECT_EQ(runner->Qty, 12);
    EXPECT_EQ(monsters->Qty, 12);
    EXPECT_EQ(bosses->Qty, 2);
}

TEST_F(GameManagerTest, TintAndLoadingScreen) {
    BuildScene();
    Frames(1, 0.016f);
    gm->SetScreenTint(engine::Color(1, 0, 0, 1), 0.6f);
    EXPECT_TRUE(gm->PostProcessFadeActive);
    EXPECT_EQ(gm->PostProcessFadeMaterial->GetColor("_FadeColor"), engine::Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(gm->PostProcessFadeMaterial->GetFloat("_FadeIntensity"), 0.6f);
    // Ends the tint set above and reverses the visibility that Init left for the containers and
    // the loading screen.
    gm->ShowLoadingScreen();
    EXPECT_FALSE(gm->PostProcessFadeActive);
    EXPECT_FALSE(gm->AllContainers->activeSelf());
    EXPECT_TRUE(gm->LoadingScreen->activeSelf());
}

}  // namespace
