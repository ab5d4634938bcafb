#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/combat/RunnerWeaponBase.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
}  // namespace engine

// A continuous beam of the Runner and Defense modes: it burns for a while, hurting every enemy
// and obstacle along it each frame, then rests. In the Defense mode it aims at the nearest enemy
// and, when that one dies mid-beam, swings to the next over a quarter of a second.
class LaserWeapon : public engine::Cloneable<LaserWeapon, RunnerWeaponBase> {
public:
    enum class State : int32_t { None = 0, Waiting = 1, Firing = 2 };
    static constexpr int32_t MaxHits = 64;
    // Enemies and destructibles.
    static constexpr int32_t HitMask = (1 << 7) | (1 << 15);

    // Designer data.
    float Distance = 1.0f;  // beam length
    float ShotTime = 1.0f;  // how long the beam burns
    float TimeBetweenShots = 1.0f;
    int32_t EnterCoolDownAfterNumShots = 1;  // -1: never
    float CooldownTime = 2.0f;
    bool ShouldConstantlyAutoTarget = true;  // Defense mode only
    float DamagePctPerSec = 1.0f;            // share of the owner's attack per second
    engine::BoxCollider2D* TheCollider = nullptr;  // only its width is used
    engine::SpriteRenderer* EmissionRender = nullptr;  // optional emissive beam layer

    void PoolCreationInit(Character* owner) override;
    void Init() override;
    void FrameUpdate(float inDt) override;
    void SetActive(bool active) override;
    void SetWeaponPause(bool paused) override;
    void OwnerChangedState(bool ownerAlive) override;

    State CurState() const { return curState; }
    float Delay() const { return fDelay; }
    bool BeamShown() const;
    const engine::Quaternion& BeamRotation() const { return beamQuat; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

    void Fire();
    void BurnOut();
    void UpdateTargetPos();
    void CheckCollision();
    void ShowBeam(bool shown);

    State curState = State::None;
    float fDelay = 0.0f;
    int32_t iNumShotsLeft = 1;
    engine::Transform* laserTransform = nullptr;
    engine::Vector3 scaleVec = engine::Vector3::one;
    std::array<engine::Collider2D*, MaxHits> hits{};
    engine::Vector2 colliderSize;
    engine::Vector2 colliderHalfSize;
    engine::Quaternion beamQuat;
    engine::Vector2 colliderMiddle;
    bool bHasEmission = false;
    engine::Quaternion startQuat;
    engine::Quaternion endQuat;
    float fSlerpPos = 0.0f;
    bool bTrackingNewTarget = false;
};
