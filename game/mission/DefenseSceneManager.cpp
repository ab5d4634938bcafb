/*
 * Runs the defense scene: it prepares the managers, gives the base its health, steps everything
 * each frame and turns the health left into stars. Init brings up the managers before ResetScene
 * starts the mission, because the defense map can be looked up only after that. FrameUpdate moves
 * the game and LateFrameUpdate ends the frame by stepping the results. StartResultsPresentation
 * sets the stars going, and ResultPresentationFinished is the flag the defense mission polls for
 * its victory.
 */
#include "game/mission/DefenseSceneManager.h"

#include "engine/core/CloneMap.h"
#include "engine/log/Log.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/PickupManager.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/MapBase.h"
#include "game/mission/MapDefense.h"
#include "game/mission/MissionManager.h"
#include "game/presentation/DefenseHUD.h"
#include "game/presentation/InGameInfoManager.h"
#include "game/presentation/LightingManager.h"
#include "game/presentation/VFXManager.h"

engine::ObjRef<DefenseSceneManager> DefenseSceneManager::Instance;

namespace {

// Seconds between the last star finishing and the presentation's end.
constexpr float kDelayAfterResults = 2.0f;

struct StarRule {
    float minHealth;  // base health fraction that earns the star
    // Handed to the star with its result, whether it was earned or not.
    float delay;
};
constexpr StarRule kStars[] = {{0.0f, 0.01f}, {0.5f, 0.5f}, {1.0f, 1.0f}};

// The map the mission loaded, when it is a defense map.
MapDefense* CurrentDefenseMap() {
    const MapManager* maps = MapManager::Instance.Get();
    // Gives null both when no map is loaded and when the loaded map is of another kind, so callers
    // need only one check.
    return maps ? dynamic_cast<MapDefense*>(maps->CurMap.Get()) : nullptr;
}

}  // namespace

void DefenseSceneManager::Awake() {
    // The first manager keeps the slot; a later one logs a warning and stays unregistered.
    if (Instance) {
        engine::Log::Warning("DefenseSceneManager already initialized");
        return;
    }
    Instance = this;
}

void DefenseSceneManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(EnemyManager);
    map.Remap(MissionManager);
    map.Remap(PickupManager);
    map.Remap(LightingManager);
}

void DefenseSceneManager::Init() {
    GameManager::Mode = GameManager::GameMode::Defense;
    CreateEmissionBuffers();
    if (PickupManager) PickupManager->Init();
    if (EnemyManager) EnemyManager->Init();
    if (MissionManager) MissionManager->Init();
    if (LightingManager) LightingManager->Init();
    ResetScene();
    TheMap = CurrentDefenseMap();
    // Leaving here keeps ProjCollisionY and fBaseHealth at their earlier values.
    if (!TheMap) {
        engine::Log::Error("DefenseSceneManager found no defense map");
        return;
    }
    if (TheMap->BaseCollisionTrans) ProjCollisionY = TheMap->BaseCollisionTrans->position().y;
    // The base's health is the summed current health of the first squad, read after ResetScene has
    // set that squad up. Empty slots add nothing: members at 100, 150 and 80 give 330.
    fBaseHealth = 0.0f;
    if (const SquadsManager* squads = SquadsManager::Instance.Get(); squads && !squads->SquadChars.empty())
        for (const auto& member : squads->SquadChars.front())
            if (member) fBaseHealth += member->CurrentHealth;
    TheMap->SetBaseHealth(fBaseHealth);
}

void DefenseSceneManager::ResetScene() {
    SquadsManager* squads = SquadsManager::Instance.Get();
    if (squads) squads->ResetObj();
    if (MissionManager) MissionManager->StartMission();
    // The mission has just loaded its map; the squad takes its place at the map's base.
    TheMap = CurrentDefenseMap();
    PlayableChar* leader = squads ? squads->SetupSquadForMode() : nullptr;
    if (GameManager* gm = GameManager::Instance.Get()) gm->InitCam(leader);
    if (MissionManager) MissionManager->ResetObj();
    if (EnemyManager) EnemyManager->ResetObj();
    if (OrdnanceManager* ordnance = OrdnanceManager::Instance.Get()) ordnance->ResetObj();
    if (VFXManager* effects = VFXManager::Instance.Get()) effects->ResetObj();
}

void DefenseSceneManager::FrameUpdate(float step) {
    // The managers below are stepped with the member dt, not with the raw step, so the base class
    // update comes first.
    SceneManagerBase::FrameUpdate(step);
    if (EnemyManager) EnemyManager->FrameUpdate(dt);
    const GameManager* gm = GameManager::Instance.Get();
    // Once the game manager reports the mission ended, only the mission stops; enemies, squads,
    // projectiles and pickups keep moving. Without a game manager the mission keeps running.
    if (MissionManager && (!gm || !gm->MissionEnded)) MissionManager->FrameUpdate(dt);
    if (SquadsManager* squads = SquadsManager::Instance.Get()) squads->FrameUpdate(dt);
    if (OrdnanceManager* ordnance = OrdnanceManager::Instance.Get()) ordnance->FrameUpdate(dt);
    if (PickupManager) PickupManager->FrameUpdate(dt);
    if (MapManager* maps = MapManager::Instance.Get()) maps->FrameUpdate();
}

void DefenseSceneManager::LateFrameUpdate() {
    if (SquadsManager* squads = SquadsManager::Instance.Get()) squads->LateFrameUpdate();
    if (EnemyManager) EnemyManager->LateFrameUpdate();
    if (OrdnanceManager* ordnance = OrdnanceManager::Instance.Get()) ordnance->LateFrameUpdate();
    if (PickupManager) PickupManager->LateFrameUpdate();
    if (InGameInfoManager* info = InGameInfoManager::Instance.Get()) info->FrameUpdate(dt);
    if (LightingManager) LightingManager->FrameUpdate(dt);
    StepResultsPresentation();
}

void DefenseSceneManager::StepResultsPresentation() {
    if (ResultPresentationFinished) return;
    // The countdown starts on the call after the stars finish. With dt at 0.5, the delay of 2.0
    // goes 1.5, 1.0, 0.5, 0.0, and the fourth call sets the finished flag.
    if (fDelayAfterResults > 0.0f) {
        fDelayAfterResults -= dt;
        if (fDelayAfterResults <= 0.0f) ResultPresentationFinished = true;
        return;
    }
    if (!bResultsPresentationActive) return;
    const DefenseHUD* hud = DefenseHUD::Instance.Get();
    if (!hud) return;
    for (const DefenseStarUI* star : hud->ProgressStars)
        if (!star || !star->IsFinished()) return;
    fDelayAfterResults = kDelayAfterResults;
}

void DefenseSceneManager::StartResultsPresentation() {
    bResultsPresentationActive = true;
    // Without a map the health counts as 0, which still leaves the first star.
    const float health = TheMap ? TheMap->GetBaseHealthPercent() : 0.0f;
    NumStarsEarned = 0;
    DefenseHUD* hud = DefenseHUD::Instance.Get();
    for (size_t i = 0; i < std::size(kStars); ++i) {
        // With 0.6 of the health left, the first star is given outright, 0.6 >= 0.5 earns the
        // second and 0.6 < 1.0 misses the third, so NumStarsEarned ends at 2.
        const bool earned = i == 0 || health >= kStars[i].minHealth;
        if (earned) ++NumStarsEarned;
        // Stars that were not earned are activated too, since the presentation waits for all of
        // them to finish. ProgressStars is indexed by rule number and must have an entry for each
        // rule.
        if (hud && hud->ProgressStars[i]) hud->ProgressStars[i]->ActivateStar(earned, kStars[i].delay);
    }
}

// The map owns the running health; fBaseHealth here keeps the starting sum and does not follow
// damage or healing.
void DefenseSceneManager::BaseTakeDamage(float damage) {
    if (TheMap) TheMap->BaseTakeDamage(damage);
}

void DefenseSceneManager::BaseGiveHealth(float healthPercent) {
    if (TheMap) TheMap->BaseGiveHealthForAllChars(healthPercent);
}

// Resets the static state only; the flags and counters of a live manager stay as they are.
void DefenseSceneManager::ResetForTests() {
    Instance = nullptr;
    TheMap = nullptr;
    ProjCollisionY = 0.0f;
}
