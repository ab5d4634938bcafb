/*
 * Runs the runner scene by calling its managers in a fixed order. Init sets the mode, creates the
 * glow buffers, initialises the managers and ends in ResetScene, which sets up the squad and
 * starts the mission. After that FrameUpdate and LateFrameUpdate step the managers, sharing the
 * time step stored in dt. Managers are checked for null before use, so a scene may lack some of
 * them.
 */
#include "game/mission/RunnerSceneManager.h"

#include "engine/core/CloneMap.h"
#include "engine/log/Log.h"
#include "game/combat/DestructibleObjManager.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/PickupManager.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/MapBase.h"
#include "game/mission/MissionManager.h"
#include "game/mission/RunnerGateManager.h"
#include "game/presentation/InGameInfoManager.h"
#include "game/presentation/LightingManager.h"
#include "game/presentation/VFXManager.h"

engine::ObjRef<RunnerSceneManager> RunnerSceneManager::Instance;

void RunnerSceneManager::Awake() {
    // The first manager stays registered; a second one only logs and leaves Instance alone.
    if (Instance) {
        engine::Log::Warning("RunnerSceneManager already initialized");
        return;
    }
    Instance = this;
}

// Covers each manager pointer the class holds, including LightingManager, which comes from
// EmissionSceneData. A manager pointer added to the class belongs here as well.
void RunnerSceneManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(EnemyManager);
    map.Remap(DestructibleObjManager);
    map.Remap(MissionManager);
    map.Remap(GateManager);
    map.Remap(PickupManager);
    map.Remap(LightingManager);
}

void RunnerSceneManager::Init() {
    // Set before anything else so that the Init calls below and SetupSquadForMode already run
    // under the runner mode.
    GameManager::Mode = GameManager::GameMode::Runner;
    CreateEmissionBuffers();
    if (PickupManager) PickupManager->Init();
    if (GateManager) GateManager->Init();
    if (EnemyManager) EnemyManager->Init();
    if (DestructibleObjManager) DestructibleObjManager->Init();
    if (MissionManager) MissionManager->Init();
    if (LightingManager) LightingManager->Init();
    ResetScene();
}

void RunnerSceneManager::ResetScene() {
    SquadsManager* squads = SquadsManager::Instance.Get();
    if (squads) squads->ResetObj();
    // The squad is reset before it is set up, and the camera needs the leader this returns.
    // Without a squads manager InitCam is still called, with a null leader.
    PlayableChar* leader = squads ? squads->SetupSquadForMode() : nullptr;
    if (GameManager* gm = GameManager::Instance.Get()) gm->InitCam(leader);
    if (MissionManager) MissionManager->ResetObj();
    if (EnemyManager) EnemyManager->ResetObj();
    if (DestructibleObjManager) DestructibleObjManager->ResetObj();
    // Starts only after the mission, enemies and destructibles have been reset, so nothing the
    // start puts into the scene goes through those resets.
    if (MissionManager) MissionManager->StartMission();
    if (OrdnanceManager* ordnance = OrdnanceManager::Instance.Get()) ordnance->ResetObj();
    if (VFXManager* effects = VFXManager::Instance.Get()) effects->ResetObj();
}

void RunnerSceneManager::FrameUpdate(float step) {
    // The base stores the step in dt, which the calls below and the later LateFrameUpdate read.
    SceneManagerBase::FrameUpdate(step);
    const GameManager* gm = GameManager::Instance.Get();
    // Once the mission has ended, the timeline and gates stand still while combat, pickups and the
    // map keep running. A missing GameManager counts as a mission still in progress.
    if (!gm || !gm->MissionEnded) {
        if (MissionManager) MissionManager->FrameUpdate(dt);
        if (GateManager) GateManager->FrameUpdate(dt);
    }
    if (EnemyManager) EnemyManager->FrameUpdate(dt);
    if (DestructibleObjManager) DestructibleObjManager->FrameUpdate(dt);
    if (SquadsManager* squads = SquadsManager::Instance.Get()) squads->FrameUpdate(dt);
    if (OrdnanceManager* ordnance = OrdnanceManager::Instance.Get()) ordnance->FrameUpdate(dt);
    if (PickupManager) PickupManager->FrameUpdate(dt);
    if (MapManager* maps = MapManager::Instance.Get()) maps->FrameUpdate();
}

// Takes no time step of its own and reuses dt, so it relies on FrameUpdate having run earlier in
// the frame. The info display and the lighting get their only update here, after the managers'
// late passes.
void RunnerSceneManager::LateFrameUpdate() {
    if (SquadsManager* squads = SquadsManager::Instance.Get()) squads->LateFrameUpdate();
    if (EnemyManager) EnemyManager->LateFrameUpdate();
    if (DestructibleObjManager) DestructibleObjManager->LateFrameUpdate();
    if (OrdnanceManager* ordnance = OrdnanceManager::Instance.Get()) ordnance->LateFrameUpdate();
    if (PickupManager) PickupManager->LateFrameUpdate();
    if (InGameInfoManager* info = InGameInfoManager::Instance.Get()) info->FrameUpdate(dt);
    if (LightingManager) LightingManager->FrameUpdate(dt);
}
