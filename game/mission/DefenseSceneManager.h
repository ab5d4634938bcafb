#pragma once

#include <cstdint>

#include "game/mission/SceneManagerBase.h"

class EnemyManager;
class MapDefense;
class MissionManager;
class PickupManager;

// The scene manager of the "Defense" scene: the squad holds a base whose health the map keeps;
// at the end the result stars are shown from what is left of it.
class DefenseSceneManager : public engine::Cloneable<DefenseSceneManager, SceneManagerBase>, public EmissionSceneData {
public:
    // Registered at creation; absent once the scene has gone.
    static engine::ObjRef<DefenseSceneManager> Instance;
    // The y of the defended base's collision line.
    static inline float ProjCollisionY = 0.0f;
    static inline engine::ObjRef<MapDefense> TheMap;

    // Designer values: sprite sorting of characters, projectiles and muzzle flashes in this mode.
    int32_t PlayableCharsSort = 105;
    int32_t ProjectileSort = 110;
    int32_t MuzzleFlashSort = 110;
    // Designer references.
    ::EnemyManager* EnemyManager = nullptr;
    ::MissionManager* MissionManager = nullptr;
    ::PickupManager* PickupManager = nullptr;

    bool ResultPresentationFinished = false;
    int32_t NumStarsEarned = 0;
    float fBaseHealth = 0.0f;

    void Init() override;
    void ResetScene() override;
    void FrameUpdate(float step) override;
    void LateFrameUpdate() override;
    Character* GetNearestEnemy(PlayableChar*) override { return NearestEnemyOf(EnemyManager); }
    void EnemyKilled(const Hash32& type) override { ReportKill(MissionManager, type); }
    void OnOptionsPressed() override { OpenPauseModal(); }
    float GetGlobalEnemyDamageMultiplier() override { return EnemyDamageMultiplierOf(MissionManager); }

    // From the defense enemies and their rounds.
    void BaseTakeDamage(float damage);
    // From the upgrade and jackpot modals: heals the base by a fraction.
    void BaseGiveHealth(float healthPercent);
    // Shows the three stars; the first is always earned, the second from half the base's health
    // left, the third with all of it.
    void StartResultsPresentation();

    static void ResetForTests();

protected:
    void Awake() override;
    void OnDestroy() override { DestroyEmissionBuffers(); }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void StepResultsPresentation();

    bool bResultsPresentationActive = false;
    float fDelayAfterResults = 0.0f;
};
