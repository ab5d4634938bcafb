#pragma once

#include <array>

#include "engine/core/Object.h"
#include "game/mission/GateSetupData.h"

class RunnerGateVisuals;

// A gate across the runner map: each half shows one drawn effect, and the half on the side the
// squad leader crosses takes effect.
class RunnerGate : public engine::Cloneable<RunnerGate> {
public:
    static constexpr int iWeaponUpgradeIdx = 0;
    static constexpr int iWeaponDowngradeIdx = 1;
    static constexpr int iStatUpgradeIdx = 2;
    static constexpr int iStatDowngradeIdx = 3;
    static constexpr int iNewCharIdx = 4;
    static constexpr int iNothingIdx = 5;
    static constexpr int iAttackIdx = 0;
    static constexpr int iHealthIdx = 1;
    static constexpr int iCritIdx = 2;

    void PoolCreationInit();
    // Places the gate across the map at height `inPosY` and draws both halves.
    void Init(float inPosY, const GateSetupData& data);
    // Draws one half's effect from the local squad's state.
    void SetupVisuals(RunnerGateVisuals& visuals, const GateSetupData::GateData& data);
    // True once the gate has been crossed and has sunk half a unit below the view.
    bool FrameUpdate(float inDt);

    RunnerGateVisuals* LeftVisuals = nullptr;
    RunnerGateVisuals* RightVisuals = nullptr;

    float dt = 0.0f;
    engine::Transform* theTransform = nullptr;
    bool bPlanePassedPlayer = false;
    std::array<float, 6> weightsArray{};
    std::array<float, 3> statTypeWeightsArray{};

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
