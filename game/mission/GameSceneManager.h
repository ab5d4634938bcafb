/*
 * Ties a campaign scene's designer references and values to its mission, enemy and pickup
 * managers. Calls about kills, the nearest enemy and enemy damage go to shared helpers together
 * with this scene's own managers, while the end or loss of a mission only stores a value here for
 * later frames or readers to pick up.
 */
#pragma once

#include <cstdint>

#include "game/mission/SceneManagerBase.h"

namespace engine { class SpriteRenderer; }
// Members below carry the same names as some of these types, so the class writes those types with
// a leading `::`.
class EnemyManager;
class MissionManager;
class PickupManager;
class TimedMissionAlert;

// The scene manager of the regular campaign missions (scene "Game").
class GameSceneManager : public engine::Cloneable<GameSceneManager, SceneManagerBase> {
public:
    // Designer references.
    TimedMissionAlert* TimedAlert = nullptr;
    engine::Object* TutorialContainer = nullptr;
    ::EnemyManager* EnemyManager = nullptr;
    ::PickupManager* PickupManager = nullptr;
    ::MissionManager* MissionManager = nullptr;
    engine::SpriteRenderer* Jet = nullptr;  // the air strike's plane

    // Designer values.
    int32_t NumberOfXPGemsOnStart = 10;
    float MinDistanceFromSpawnForXP = 0.4f;
    float MaxDistanceFromSpawnForXP = 1.25f;
    // Seconds from `MissionEnded` to the gathering of the gear after a win.
    float DelayBeforeAutoVacuum = 1.0f;
    bool SurvivalMissionsHaveDefaultObjective = false;

    void Init() override;
    void ResetScene() override;
    void FrameUpdate(float step) override;
    void LateFrameUpdate() override;
    Character* GetNearestEnemy(PlayableChar*) override { return NearestEnemyOf(EnemyManager); }
    void MissionEnded() override { fDelayBeforeAutoVacuum = DelayBeforeAutoVacuum; }
    void MissionLost(bool lossWasTimer) override { bLossWasTimer = lossWasTimer; }
    void EnemyKilled(const Hash32& type) override { ReportKill(MissionManager, type); }
    void OnOptionsPressed() override { OpenPauseModal(); }
    float GetGlobalEnemyDamageMultiplier() override { return EnemyDamageMultiplierOf(MissionManager); }

    // The experience gems scattered around the start.
    void SpawnInitialPickups();

    bool ShouldSpawnPickups() const { return bShouldSpawnPickups; }
    bool LossWasTimer() const { return bLossWasTimer; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void StepEndedMission();
    bool TimedAlertShowing() const;

    Hash32 xpHash = Hash32::Compute("XP");
    // Decided by `ResetScene` and lowered once `SpawnInitialPickups` has run.
    bool bShouldSpawnPickups = false;
    float fDelayBeforeAutoVacuum = 0.0f;
    bool bLossWasTimer = false;
};
