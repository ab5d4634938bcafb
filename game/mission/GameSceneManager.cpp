/*
 * Drives a regular mission scene: sets it up, steps its managers each frame and gathers the gear
 * after a win. `Init` prepares the managers and calls `ResetScene`, which clears the last play and
 * starts the mission. `FrameUpdate` moves the game on, and `LateFrameUpdate` holds the late steps,
 * the timed alert and the info display. A visible alert or an ended mission holds back the mission
 * step, while enemies, squads and pickups go on.
 */
#include "game/mission/GameSceneManager.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Vector2.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/BarrierManager.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/PickupManager.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/ABTestManager.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/SessionData.h"
#include "game/mission/GameManager.h"
#include "game/mission/MapBase.h"
#include "game/mission/MissionManager.h"
#include "game/mission/SpawnFactoryManager.h"
#include "game/mission/TimedMissionAlert.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/InGameInfoManager.h"
#include "game/presentation/VFXManager.h"

// All six object pointers of the class are listed. A new designer reference has to be added here
// too, or a clone would keep pointing at the source's object.
void GameSceneManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(TimedAlert);
    map.Remap(TutorialContainer);
    map.Remap(EnemyManager);
    map.Remap(PickupManager);
    map.Remap(MissionManager);
    map.Remap(Jet);
}

void GameSceneManager::Init() {
    GameManager::Mode = GameManager::GameMode::Game;
    if (PickupManager) PickupManager->Init();
    if (EnemyManager) EnemyManager->Init();
    if (MissionManager) MissionManager->Init();
    ResetScene();
    if (TimedAlert && MissionManager && MissionManager->CurMission && MissionManager->CurMission->ShowTimedMissionAlert())
        TimedAlert->Init();
}

void GameSceneManager::ResetScene() {
    GameManager* gm = GameManager::Instance.Get();
    SquadsManager* squads = SquadsManager::Instance.Get();
    if (squads) squads->ResetObj();
    // The squads are reset before the new one is set up, and the camera needs the leader that this
    // returns; without a squad manager it gets null.
    PlayableChar* leader = squads ? squads->SetupSquadForMode() : nullptr;
    if (gm) gm->InitCam(leader);
    if (MissionManager) MissionManager->ResetObj();
    if (GameHUD* hud = GameHUD::Instance.Get()) hud->ResetObj();
    if (EnemyManager) EnemyManager->ResetObj();
    if (gm && gm->BarrierManager) gm->BarrierManager->ResetObj();
    // The mission starts only after its own reset and those of the HUD, enemies and barriers, so
    // those resets cannot wipe what the start sets up there.
    if (MissionManager) MissionManager->StartMission();
    if (OrdnanceManager* ordnance = OrdnanceManager::Instance.Get()) ordnance->ResetObj();
    if (VFXManager* effects = VFXManager::Instance.Get()) effects->ResetObj();
    if (PickupManager) PickupManager->ResetObj();
    if (SpawnFactoryManager* factories = SpawnFactoryManager::Instance.Get()) factories->ResetObj();

    // The tutorial's group B gets the container and no starting gems. Everyone else gets the gems,
    // and sees the container only while `CollectCrystalsMessage` is not unlocked.
    if (SessionData::IsTutorialMission && ABTestManager::ABTestOne() == ABTestManager::TestValue::GroupB) {
        bShouldSpawnPickups = false;
        if (TutorialContainer) TutorialContainer->SetActive(true);
    } else {
        bShouldSpawnPickups = true;
        if (TutorialContainer)
            TutorialContainer->SetActive(!PlayerLocks::AreUnlocked(PlayerLocks::Locks::CollectCrystalsMessage));
    }
}

void GameSceneManager::FrameUpdate(float step) {
    SceneManagerBase::FrameUpdate(step);
    // `ResetScene` only raises the flag, so the gems appear on the next frame, when the pickup
    // reset is over.
    if (bShouldSpawnPickups) SpawnInitialPickups();
    const GameManager* gm = GameManager::Instance.Get();
    if (gm && gm->MissionEnded) {
        StepEndedMission();
    } else if (MissionManager && !TimedAlertShowing()) {
        MissionManager->FrameUpdate(dt);
    }
    if (SpawnFactoryManager* factories = SpawnFactoryManager::Instance.Get()) factories->FrameUpdate(dt);
    if (EnemyManager) EnemyManager->FrameUpdate(dt);
    if (gm && gm->BarrierManager) gm->BarrierManager->FrameUpdate(dt);
    if (SquadsManager* squads = SquadsManager::Instance.Get()) squads->FrameUpdate(dt);
    if (OrdnanceManager* ordnance = OrdnanceManager::Instance.Get()) ordnance->FrameUpdate(dt);
    if (PickupManager) PickupManager->FrameUpdate(dt);
    if (MapManager* maps = MapManager::Instance.Get()) maps->FrameUpdate();
}

// After a win the resting gear is collected for the player once the delay has run out.
void GameSceneManager::StepEndedMission() {
    const GameManager* gm = GameManager::Instance.Get();
    // A countdown at or below zero counts as done, so the gear is gathered at most once per
    // `MissionEnded` call; a designer delay of 0 gathers none.
    if (gm->CurEndState != GameManager::EndState::DelayAfterWin || fDelayBeforeAutoVacuum <= 0.0f) return;
    fDelayBeforeAutoVacuum -= dt;
    if (fDelayBeforeAutoVacuum <= 0.0f && PickupManager) PickupManager->AutoVacuumGear();
}

bool GameSceneManager::TimedAlertShowing() const { return TimedAlert && TimedAlert->Active; }

void GameSceneManager::LateFrameUpdate() {
    const GameManager* gm = GameManager::Instance.Get();
    if (SquadsManager* squads = SquadsManager::Instance.Get()) squads->LateFrameUpdate();
    if (EnemyManager) EnemyManager->LateFrameUpdate();
    if (gm && gm->BarrierManager) gm->BarrierManager->LateFrameUpdate();
    if (PickupManager) PickupManager->LateFrameUpdate();
    if (OrdnanceManager* ordnance = OrdnanceManager::Instance.Get()) ordnance->LateFrameUpdate();
    if (TimedAlertShowing()) TimedAlert->LateFrameUpdate(dt);
    if (InGameInfoManager* info = InGameInfoManager::Instance.Get()) info->FrameUpdate(dt);
}

void GameSceneManager::SpawnInitialPickups() {
    for (int32_t i = 0; i < NumberOfXPGemsOnStart; ++i) {
        engine::Vector2 dir;
        // A zero vector has no direction to normalize, so it is drawn again.
        do {
            dir = engine::Vector2(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f));
        } while (dir.x == 0.0f && dir.y == 0.0f);
        // Positions are measured from the origin. A draw of (0.3, -0.4) has length 0.5 and becomes
        // (0.6, -0.8); a distance of 1 puts the gem there.
        const engine::Vector2 pos =
            dir.normalized() * engine::Random::Range(MinDistanceFromSpawnForXP, MaxDistanceFromSpawnForXP);
        if (PickupManager)
            PickupManager->Spawn(pos.x, pos.y, xpHash, false, 0.0f, 0.0f, protos::ProtoCharacterId{},
                                 GameMaterial::MatType::None, -1.0f, nullptr);
    }
    bShouldSpawnPickups = false;
}
