/*
 * Declares the runner scene's manager, which joins the per-frame interface of SceneManagerBase
 * with the glow buffers of EmissionSceneData. Mode-dependent questions from combat code are passed
 * to the base's shared helpers together with this scene's own managers.
 */
#pragma once

#include "game/mission/SceneManagerBase.h"

class DestructibleObjManager;
class EnemyManager;
class MissionManager;
class PickupManager;
class RunnerGateManager;

// The scene manager of the "Runner" scene.
class RunnerSceneManager : public engine::Cloneable<RunnerSceneManager, SceneManagerBase>, public EmissionSceneData {
public:
    // Registered at creation; absent once the scene has gone.
    static engine::ObjRef<RunnerSceneManager> Instance;

    // Designer references.
    ::EnemyManager* EnemyManager = nullptr;
    ::DestructibleObjManager* DestructibleObjManager = nullptr;
    ::MissionManager* MissionManager = nullptr;
    // Needs no leading :: because its name differs from its type; the other manager members share
    // their type's name and would hide it inside the class.
    RunnerGateManager* GateManager = nullptr;
    ::PickupManager* PickupManager = nullptr;

    void Init() override;
    void ResetScene() override;
    void FrameUpdate(float step) override;
    void LateFrameUpdate() override;
    Character* GetNearestEnemy(PlayableChar*) override { return NearestEnemyOf(EnemyManager); }
    void EnemyKilled(const Hash32& type) override { ReportKill(MissionManager, type); }
    void OnOptionsPressed() override { OpenPauseModal(); }
    float GetGlobalEnemyDamageMultiplier() override { return EnemyDamageMultiplierOf(MissionManager); }

    // Instance is static and outlives a single test; while it still refers to a manager, Awake
    // would refuse to register the next one.
    static void ResetForTests() { Instance = nullptr; }

protected:
    void Awake() override;
    void OnDestroy() override { DestroyEmissionBuffers(); }
    void RemapReferences(const engine::CloneMap& map) override;
};
