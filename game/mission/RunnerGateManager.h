#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/mission/GateSetupData.h"
#include "game/mission/Hash32.h"

class RunnerGate;

// Pools and steps the runner's upgrade gates, and holds the icons and sounds their halves show.
class RunnerGateManager : public engine::Cloneable<RunnerGateManager> {
public:
    static constexpr int PoolSize = 10;

    static inline engine::ObjRef<RunnerGateManager> Instance;

    // Registers the manager, fills the pool from `GatePrefab` and hashes the sounds; a second
    // manager warns and keeps the first.
    virtual void Init();
    // Steps the gates in use; those that are done go back to the pool after the pass.
    virtual void FrameUpdate(float dt);
    // A gate at height `inPosY` drawn from `data`; none when the pool is empty.
    RunnerGate* Spawn(float inPosY, const GateSetupData& data);
    RunnerGate* GetFromPool();
    void ReturnToPool(RunnerGate* gate);

    // Designer values.
    std::string HitPositiveGateSFX;
    std::string HitNegativeGateSFX;
    RunnerGate* GatePrefab = nullptr;  // template, not owned
    engine::SpritePtr PlusOneIcon;
    engine::SpritePtr MinusOneIcon;
    std::array<engine::SpritePtr, GateSetupData::GateData::NumPercentages> StatModIcons{};
    engine::SpritePtr AttackIcon;
    engine::SpritePtr HealthIcon;
    engine::SpritePtr CritIcon;
    engine::SpritePtr NegAttackIcon;
    engine::SpritePtr NegHealthIcon;
    engine::SpritePtr NegCritIcon;

    // Not valid when the name is empty.
    Hash32 HitPositiveGateSFXHash;
    Hash32 HitNegativeGateSFXHash;

    std::vector<RunnerGate*> freePool;
    std::vector<RunnerGate*> inUsePool;
    std::vector<RunnerGate*> objsToReturnToPool;

    static void ResetForTests() { Instance = nullptr; }
};
