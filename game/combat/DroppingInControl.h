#pragma once

#include <array>
#include <memory>

#include "engine/curves/AnimationCurve.h"
#include "game/combat/ControlBase.h"

namespace engine {
class Collider2D;
}
class AnimBase;

// A regular-mode member dropping into the squad from the sky: it shrinks from a large scale onto
// the leader while fading in, then lands with a shake, a sound and area damage that pushes the
// enemies around it away, and becomes a follower.
class DroppingInControl : public engine::Cloneable<DroppingInControl, ControlBase> {
public:
    static constexpr int32_t MaxFallingHits = 100;

    void FrameUpdate(float inDt, bool& posUpdated, bool& visualsUpdated, bool& shadowUpdated) override;
    void AwakeInit(PlayableChar* inOwner) override;
    // The drop starts at the leader.
    void ResetObj() override;
    // Shows the landing effect once; it hides itself when it has played.
    void PlayLandingEffect();
    void LandingComplete();

    // Designer data.
    float LandingDamagePercent = 1000.0f;
    float DropInKnockback = 0.0f;
    float FallMaxScale = 10.0f;
    float FallingDuration = 0.5f;
    // Maps the drop time left (1 to 0) to the share of the extra scale.
    engine::AnimationCurve FallCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float LandingDamageRadius = 1.0f;

    std::shared_ptr<AnimBase> charLandedAnim;
    std::array<engine::Collider2D*, MaxFallingHits> fallingHits{};
    // Not reset by a new drop: a member drops in once per mission.
    float fDropTime = 1.0f;
    float fDropTimestep = 0.0f;

private:
    void Land();
};
