#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Vector2.h"
#include "engine/curves/AnimationCurve.h"
#include "game/combat/BossAttackEventBase.h"
#include "game/presentation/VFXData.h"

// The boss charges up behind an aiming arrow (following its target while it fills), pulls back,
// dashes a fixed distance, bouncing off the walls or stopping at them, and slows to a halt. A
// squad member it runs into during the dash takes one impact per dash.
class DashAttackEvent : public BossAttackEventBase {
public:
    enum class State : int32_t {
        DashChargingUp = 0,
        PullingBack = 1,
        Dashing = 2,
        DashCooldown = 3,
    };

    // Opacity the arrow gains per second while charging up.
    static constexpr float ArrowFadeInPerSec = 2.5f;

    std::shared_ptr<BossAttackEventBase> Instantiate() const override {
        return std::make_shared<DashAttackEvent>(*this);
    }

    // Designer data.
    engine::AnimationCurve DrawbackCurve = engine::AnimationCurve::Default();
    float DrawbackTime = 0.25f;
    float DrawbackDistance = 0.2f;
    float DashDistance = 1.5f;
    float DashSpeed = 5.0f;
    bool BounceOffBarriers = true;
    float DashChargeUpTime = 2.0f;
    bool TrackPlayerDuringChargeUp = true;
    float DashChargeTrackLerpSpeed = 2.0f;
    float MaxDashChargeTrackSpeedPerSec = 0.1f;
    float DecelTime = 0.5f;
    float CooldownAfterDash = 0.5f;
    float DamagePercentUponImpact = 0.25f;
    VFXData ImpactVFX;

    void AwakeInit(GenericBoss* owner) override;
    bool Init() override;
    bool FrameUpdate(float inDt, bool& visualUpdated) override;
    void LateFrameUpdate() override;
    bool CheckForCustomImpactDamage(PlayableChar& member) override;

    // Turns the arrow along the boss's facing vector.
    void SetArrowDir();

    State CurState() const { return curState; }
    float DistLeft() const { return fDistLeft; }
    bool Decelerating() const { return bDecelerating; }
    engine::Vector2 DashTargetPoint() const { return dashTargetPoint; }

private:
    void ChargeUp();
    void PullBack(bool& visualUpdated);
    void Dash(bool& visualUpdated);
    // After a dash move: bounces off (or stops at) the walls the boss's circle crossed.
    void CheckWalls();
    void SetArrowAlpha(float alpha);

    State curState = State::DashChargingUp;
    engine::Vector2 dashTargetPoint;
    engine::Vector2 dashStartPoint;
    float fMaxTrackSpeedSqr = 0.0f;
    float fDistLeft = 0.0f;
    bool bDecelerating = false;
    float fTimeLeft = 0.0f;
    float fArrowAlpha = 0.0f;
};
