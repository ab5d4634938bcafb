/*
 * Runs a mission scene from set-up to its end modal. Awake registers one instance, Start
 * initialises the managers in dependency order, and Update and LateUpdate then drive them each
 * frame. Both passes join outstanding transform jobs before touching the scene and start new ones
 * after stepping it. MissionWon and MissionLost share one end state and delay, which Update counts
 * down before opening the matching modal. The pause flag and the registered instance are static,
 * so other code reaches them without holding this object.
 */
#include "game/mission/GameManager.h"

#include "engine/core/CloneMap.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/BarrierManager.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/HostClientManager.h"
#include "game/meta/SessionData.h"
#include "game/meta/Tasks.h"
#include "game/mission/App.h"
#include "game/mission/MissionManager.h"
#include "game/mission/SceneManagerBase.h"
#include "game/mission/TransUpdate.h"
#include "game/presentation/AbilityUpgradeModal.h"
#include "game/presentation/AnimManager.h"
#include "game/presentation/ArenaHUD.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/HUDBase.h"
#include "game/presentation/ModalManager.h"

engine::ObjRef<GameManager> GameManager::Instance;
GameManager::GameMode GameManager::Mode = GameManager::GameMode::None;

namespace {

// Seconds between the ability draft closing and a jackpot wheel queued behind it.
constexpr float kJackpotDelayAfterDraft = 0.5f;

// Task progress is dropped silently while no task configuration is loaded.
void UpdateTask(protos::ProtoSpecificTask task, int64_t change) {
    if (App::TaskConfig) App::TaskConfig->UpdateTask(task, change);
}

void SetActive(engine::Object* object, bool value) {
    if (object) object->SetActive(value);
}

}  // namespace

void GameManager::Awake() {
    // A second manager returns before bRegistered is set, so its Start, Update, LateUpdate and
    // OnDestroy do nothing. Without that flag the duplicate could step the scene twice or shut
    // down the shared transform jobs.
    if (Instance) {
        engine::Log::Warning("GameManager has already been initialized!");
        return;
    }
    Instance = this;
    bRegistered = true;
    engine::Time::targetFrameRate = 60;
    if (HUDCanvas) HUDCanvas->SetEnabled(true);
    sceneObjController.p = std::make_unique<SceneObjController>();
    sceneObjController.p->Init();
    if (SquadsManager) SquadsManager->AwakeInit();
    if (PostProcessLightingMaterial) PostProcessLightingMatInst = engine::Material::Copy(*PostProcessLightingMaterial);
}

void GameManager::Start() {
    if (!bRegistered) return;
    InitComplete = false;
    if (MasterOrdnanceList) MasterOrdnanceList->BuildHashNameList();
    Init();
}

void GameManager::Init() {
    // emplace inserts only when the key is missing, so a coin count already in the session is
    // kept.
    SessionData::IntDict.emplace("CoinPickupInMission", 0);
    if (ModalManager* modals = ModalManager::Instance.Get(); modals && modals->ModalCanvas) {
        modals->ModalCanvas->worldCamera = ModalCamera;
        modals->ModalCanvas->planeDistance = 1.0f;
    }
    if (HUDManager) HUDManager->Init();
    if (OrdnanceManager) OrdnanceManager->Init();
    if (BarrierManager) BarrierManager->Init();
    if (SceneManager) SceneManager->Init();
    // The leading :: names the class, which the member of the same name would otherwise hide.
    // Pools are created only after the scene manager's Init.
    if (::OrdnanceManager* ordnance = ::OrdnanceManager::Instance.Get()) ordnance->CreatePools();
    if (HUDManager) HUDManager->PostSceneInit();
    if (Mode == GameMode::Arena)
        if (ArenaHUD* arena = ArenaHUD::Instance.Get()) arena->SetTeamData();
    if (HostClientManager* host = HostClientManager::Instance.Get()) {
        host->Connection = HostClientManager::ConnectionType::Host;
        host->CurGameType = HostClientManager::GameType::WithEnemies;
    }
    // The pause flag is static and outlives a scene; one left set by an earlier scene would make
    // Update return early here.
    SetPaused(false);
    MissionEnded = false;
    SetActive(LoadingScreen, false);
    SetActive(AllContainers, true);
    PostProcessFadeActive = false;
    if (PostProcessFadeMaterial) {
        PostProcessFadeMaterial->SetFloat("_DesatIntensity", 0.0f);
        PostProcessFadeMaterial->SetFloat("_FadeIntensity", 0.0f);
    }
    bJackpotModalQueued = false;
    App::SetGameState(App::GameState::Game);
    // A resumed mission is not counted again as played; only a fresh start with campaign data
    // advances these tasks.
    if (!SessionData::IsResumingGame && SessionData::CampaignData) {
        switch (SessionData::CampaignData->ProtoCampaignType()) {
            case protos::Story: UpdateTask(protos::PlayMission, 1); break;
            case protos::Challenge: UpdateTask(protos::PlayChallenges, 1); break;
            default: break;
        }
    }
    InitComplete = true;
}

void GameManager::Update() {
    if (!bRegistered) return;
    dt = engine::Time::deltaTime;
    // Joined before the pause check, so jobs from the previous pass are completed even on a frame
    // that does no other work.
    TransUpdate::CompleteJobs();
    if (Paused()) return;
    // The end of the mission takes precedence: a jackpot still queued at that point no longer
    // advances.
    if (MissionEnded) {
        StepEndCountdown();
    } else if (bJackpotModalQueued) {
        StepQueuedJackpot();
    }
    if (AnimManager* anims = AnimManager::Instance.Get()) anims->UpdateGameAnims(dt);
    if (SceneManager) SceneManager->FrameUpdate(dt);
    if (GameCam) GameCam->FrameUpdate(dt);
    if (BarrierManager) BarrierManager->FrameUpdate(dt);
    // Comes last, after the steps above have moved their objects; LateUpdate joins these jobs
    // before its own pass.
    TransUpdate::StartUpdates();
}

void GameManager::StepEndCountdown() {
    const bool won = CurEndState == EndState::DelayAfterWin;
    // Only the two delay states count down, so nothing happens once the state is Inactive.
    if (!won && CurEndState != EndState::DelayAfterLoss) return;
    fDelay -= dt;
    if (fDelay > 0.0f) return;
    // Leaving the delay state before the modal is opened makes this run once. It also stops the
    // scene, camera and barrier work in LateUpdate.
    CurEndState = EndState::Inactive;
    SessionData::BoolDict["WonLastMission"] = won;
    ModalManager* modals = ModalManager::Instance.Get();
    if (!modals) return;
    if (won) {
        modals->SpawnWinModal();
    } else {
        modals->SpawnGameOverModal(bLossWasTimer, false);
    }
}

void GameManager::StepQueuedJackpot() {
    // The delay is refilled on every step while the draft exists, so the full 0.5 seconds count
    // from its closing, not from the moment the jackpot was queued.
    if (AbilityUpgradeModal::Instance) {
        fSpawnJackpotDelay = kJackpotDelayAfterDraft;
        return;
    }
    fSpawnJackpotDelay -= dt;
    if (fSpawnJackpotDelay > 0.0f) return;
    if (ModalManager* modals = ModalManager::Instance.Get()) modals->SpawnJackpotModal(bQueuedJackpotIsGold);
    // Cleared even when there is no modal manager, so the request is not retried.
    bJackpotModalQueued = false;
}

void GameManager::LateUpdate() {
    if (!bRegistered) return;
    TransUpdate::CompleteJobs();
    if (!Paused() && CurEndState != EndState::Inactive) {
        // Brings the physics bodies up to date with transforms moved this frame, so that the late
        // passes below query current positions.
        engine::Physics2D::SyncTransforms();
        if (SceneManager) SceneManager->LateFrameUpdate();
        if (GameCam) GameCam->LateFrameUpdate();
        if (BarrierManager) BarrierManager->LateFrameUpdate();
        TransUpdate::StartUpdates();
    }
    // Outside the condition above, so the queue is still processed while paused and after the end
    // countdown.
    if (sceneObjController.p) sceneObjController.p->FrameUpdate();
}

void GameManager::OnDestroy() {
    if (!bRegistered) return;
    // The jobs and the queued writes hold transforms of this scene's objects, which go with it.
    TransUpdate::Shutdown();
    // Runs after the jobs have been shut down and before the queue is released.
    if (SquadsManager) SquadsManager->Shutdown();
    if (sceneObjController.p) sceneObjController.p->Shutdown();
    sceneObjController.p.reset();
}

void GameManager::MissionWon() {
    // The first report decides: a later one would turn a won mission into a lost one (a runner
    // leader bitten during the victory countdown), count the defeated enemies twice, or open a
    // second end modal and grant the rewards twice.
    if (MissionEnded) {
        engine::Log::Warning("GameManager ignored a win reported after the mission had ended");
        return;
    }
    // Set before the scene manager is told, so a further report made from inside that call is
    // already ignored.
    MissionEnded = true;
    CurEndState = EndState::DelayAfterWin;
    if (SceneManager) SceneManager->MissionEnded();
    fDelay = DelayBeforeWinModal;
    DoEnemyDefeatedTaskUpdates();
}

void GameManager::MissionLost(bool bInLossWasTimer) {
    // Shares its guard with MissionWon, so whichever result arrives first stands.
    if (MissionEnded) {
        engine::Log::Warning("GameManager ignored a loss reported after the mission had ended");
        return;
    }
    MissionEnded = true;
    CurEndState = EndState::DelayAfterLoss;
    if (SceneManager) SceneManager->MissionEnded();
    bLossWasTimer = bInLossWasTimer;
    // A timer loss has no delay, so its modal opens on the next unpaused Update; other losses wait
    // for DelayBeforeLoseModal.
    fDelay = bInLossWasTimer ? 0.0f : DelayBeforeLoseModal;
    DoEnemyDefeatedTaskUpdates();
}

// Adds the level's totals rather than single kills, so it must run once per mission; the
// MissionEnded guards in both callers ensure that.
void GameManager::DoEnemyDefeatedTaskUpdates() {
    EnemyManager* enemies = EnemyManager::Instance.Get();
    if (!enemies) return;
    const int32_t bosses = enemies->GetBossesDefeatedInLevel();
    if (bosses > 0) UpdateTask(protos::DefeatBosses, bosses);
    const int32_t monsters = enemies->GetMonstersDefeatedInLevel();
    if (monsters > 0) {
        const MissionManager* mission = MissionManager::Instance.Get();
        // Without a current mission the kills go to the ordinary monster task.
        const bool runner = mission && mission->CurMission &&
                            mission->CurMission->MissionType == GameMissionBase::GameplayType::Runner;
        UpdateTask(runner ? protos::DefeatMonstersRunner : protos::DefeatMonsters, monsters);
    }
}

// Holds one request: a second call before the wheel opens replaces its kind and restarts the
// delay.
void GameManager::QueueJackpotModal(bool bInIsGoldWheel) {
    bJackpotModalQueued = true;
    bQueuedJackpotIsGold = bInIsGoldWheel;
    fSpawnJackpotDelay = kJackpotDelayAfterDraft;
}

void GameManager::SetScreenTint(const engine::Color& colour, float intensity) {
    PostProcessFadeActive = true;
    if (!PostProcessFadeMaterial) return;
    PostProcessFadeMaterial->SetColor("_FadeColor", colour);
    PostProcessFadeMaterial->SetFloat("_FadeIntensity", intensity);
    // Desaturation is cleared because the same material carries both effects, and the tint should
    // not inherit a grey picture.
    PostProcessFadeMaterial->SetFloat("_DesatIntensity", 0.0f);
}

// Reverses the visibility that Init sets, and switches off the fade pass.
void GameManager::ShowLoadingScreen() {
    SetActive(AllContainers, false);
    PostProcessFadeActive = false;
    SetActive(LoadingScreen, true);
}

void GameManager::InitCam(PlayableChar* target) {
    if (!GameCam) return;
    GameCam->ResetObj();
    GameCam->SetTarget(target, false);
}

void GameManager::OnOptionsPressed() {
    if (SceneManager) SceneManager->OnOptionsPressed();
}

// Covers the scene objects only; the materials and the ordnance list are not remapped.
void GameManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(GameCam);
    map.Remap(ModalCamera);
    map.Remap(HUDCamera);
    map.Remap(HUDCanvas);
    map.Remap(HUDCanvasTrans);
    map.Remap(LoadingScreen);
    map.Remap(AllContainers);
    map.Remap(SceneManager);
    map.Remap(OrdnanceManager);
    map.Remap(BarrierManager);
    map.Remap(HUDManager);
    map.Remap(SquadsManager);
}

// Statics survive the objects that set them, so without this one test's mode, pause or
// registration would leak into the next.
void GameManager::ResetForTests() {
    Instance = nullptr;
    Mode = GameMode::None;
    InitComplete = false;
    HUDBaseInstance = nullptr;
    bPaused = false;
}
