/*
 * Takes a defense mission from its first wave to its result. FrameUpdate steps the timeline only
 * while the base class update reports no end, and HasMissionEnded decides between loss and
 * victory. Once the end signal is in, StepTowardResults waits out the enemies and then the pickups
 * before it starts the scene's presentation; victory follows when the scene marks that
 * presentation finished.
 */
#include "game/mission/DefenseMission.h"

#include <algorithm>

#include "game/combat/EnemyManager.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/PickupManager.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/DefenseSceneManager.h"
#include "game/mission/MapDefense.h"
#include "game/presentation/DefenseHUD.h"

namespace {

void PauseLocalSquadWeapons() {
    const SquadsManager* squads = SquadsManager::Instance.Get();
    if (squads && squads->LocalSquad) squads->LocalSquad->PauseSquadWeapons(true);
}

}  // namespace

void DefenseMission::Init() {
    EndMissionSignalled = false;
    bResultsStarted = false;
    bEnemyProjsRemoved = false;
    // the waves, on the mission clock, set the mission's length
    TimelineMission::Init();
    if (DefenseHUD* hud = DefenseHUD::Instance.Get()) hud->SetupTimer(TotalMissionDuration);
}

bool DefenseMission::FrameUpdate(float inDt, bool& victory, bool& lossWasTimer) {
    if (GameMissionBase::FrameUpdate(inDt, victory, lossWasTimer)) return true;
    // the end comes from the base and the results, never from the timeline running out
    EventList.FrameUpdate(dt, false);
    return false;
}

// A loss returns true without touching victory, so the caller has to pass it in as false. A base
// at exactly 0 health has already fallen.
bool DefenseMission::HasMissionEnded(bool& victory, bool& lossWasTimer) {
    (void)lossWasTimer;
    // the base's fall comes first, so it is a loss even while the results are playing
    if (const MapDefense* base = DefenseSceneManager::TheMap.Get(); base && base->fCurHealth <= 0.0f) {
        PauseLocalSquadWeapons();
        return true;
    }
    if (!bResultsStarted && EndMissionSignalled) StepTowardResults();
    const DefenseSceneManager* scene = DefenseSceneManager::Instance.Get();
    if (scene && scene->ResultPresentationFinished) {
        victory = true;
        return true;
    }
    return false;
}

// Made to be called repeatedly: each early return only waits, and the next call starts again from
// the top until bResultsStarted is set.
void DefenseMission::StepTowardResults() {
    const EnemyManager* enemies = EnemyManager::Instance.Get();
    if (enemies && enemies->TotalEnemiesAlive() > 0) return;
    // The wait for pickups can last many calls, and the flag keeps the projectiles from being
    // cleared again on each of them.
    if (!bEnemyProjsRemoved) {
        if (OrdnanceManager* ordnance = OrdnanceManager::Instance.Get()) ordnance->RemoveAllEnemyProjectiles();
        bEnemyProjsRemoved = true;
    }
    const PickupManager* pickups = PickupManager::Instance.Get();
    if (pickups && pickups->NumPickupsActive() > 0) return;
    PauseLocalSquadWeapons();
    if (DefenseSceneManager* scene = DefenseSceneManager::Instance.Get()) scene->StartResultsPresentation();
    bResultsStarted = true;
}

