#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Vector2.h"
#include "engine/curves/AnimationCurve.h"
#include "game/combat/BossAttackEventBase.h"
#include "game/presentation/VFXData.h"

namespace engine { class Collider2D; }

// The boss flies up out of sight, follows its target unseen under a ground marker whose ring fills
// during the second half of the tracking time, reappears above it and drops, hurting the squad
// members under its area and shaking the screen, then waits before it chases again. Its collision
// stays off for the whole attack, so it deals no contact damage meanwhile.
class DropAttackEvent : public BossAttackEventBase {
public:
    enum class State : int32_t {
        DropFlyingUp = 0,
        DropTrackingPlayer = 1,
        DropAppearing = 2,
        Dropping = 3,
        DelayAfterDrop = 4,
    };

    static constexpr float MarkerFadeInPerSec = 2.0f;
    static constexpr float LandingShakeSeconds = 0.5f;
    // The autoplay keeps this many area radii away while the boss is in the air.
    static constexpr float AvoidanceRadiusScale = 1.5f;
    static constexpr int32_t MaxHits = 32;

    std::shared_ptr<BossAttackEventBase> Instantiate() const override {
        return std::make_shared<DropAttackEvent>(*this);
    }

    // Designer data.
    float DropAttackFlyingUpTime = 1.5f;
    float FlyingUpMaxHeight = 0.5f;
    engine::AnimationCurve FlyUpCurve = engine::AnimationCurve::Default();
    engine::AnimationCurve FlyUpFadeOutCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    bool SnapToPlayerPosAfterFade = true;
    float DropAttackTrackLerpSpeed = 1.7f;
    float MaxDropAttackTrackSpeedPerSec = 0.3f;
    float TrackingTime = 1.5f;
    float AppearTime = 0.25f;
    engine::AnimationCurve DroppingCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    float DroppingTime = 0.25f;
    float DropAttackDamagePercent = 1.5f;
    float DelayAfterDrop = 0.5f;
    VFXData DropLandingVFX;

    void AwakeInit(GenericBoss* owner) override;
    bool Init() override;
    bool FrameUpdate(float inDt, bool& visualUpdated) override;

    State CurState() const { return curState; }

private:
    void FlyUp();
    void TrackTarget(bool& visualUpdated);
    void AppearAbove();
    void Drop();
    void Land();
    void SetMarkerFloat(int id, float value) const;

    State curState = State::DropFlyingUp;
    float fTimeLeft = 0.0f;
    float fMaxTrackSpeedSqr = 0.0f;
    float fMarkerAlpha = 0.0f;
    float fAvoidRadiusBefore = 0.0f;
    std::array<engine::Collider2D*, MaxHits> hits{};
};
