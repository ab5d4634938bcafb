#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "game/ui/BattlefieldChar.h"

// A zombie of the backdrop: it walks left until a shot or the squad kills it, then fades out
// while its death plays.
class BattlefieldZombie : public engine::Cloneable<BattlefieldZombie, BattlefieldChar> {
public:
    // How fast a dead zombie fades, alpha per second; it drifts at half its walk speed.
    static constexpr float kDeathFadePerSec = 1.5f;
    static constexpr float kDeathDriftFactor = 0.5f;

    BattlefieldZombie() {
        ScaleAnimSpeed = 2.0f;
        DelayBetwenShotsRange = {2.0f, 4.0f};
        fTargetScale = 1.0f;
    }

    // Designer values.
    float WalkSpeedPerSec = 10.0f;
    std::shared_ptr<AnimBase> DeathAnim;
    engine::ObjRef<engine::Transform> CoinStartPos;  // where its coin starts

    // Runtime state.
    float PosX = 0.0f;
    bool IsDead = false;
    float fAlpha = 1.0f;

    bool FrameUpdate(float inDt) override;
    void PoolCreationInit() override;
    void Init(const engine::Vector3& position) override;
    // Only the first call counts.
    void Killed();
    // The pool shows and hides the zombie through its sprites; its object stays active.
    void SetShown(bool shown);

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void WriteX();
    engine::MaterialPtr matInstance;
};
