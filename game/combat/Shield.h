#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "game/combat/WeaponBase.h"
#include "game/presentation/VFXData.h"

namespace engine {
class CircleCollider2D;
class Collider2D;
}  // namespace engine
class AnimBase;

// A circle around its carrier that hurts every enemy inside it each second and, when it stops
// incoming rounds, sends the enemy rounds that touch it back to their pool. It works at the end
// of the frame and pays no heed to the weapon pause; only a paused game stops it.
class Shield : public engine::Cloneable<Shield, WeaponBase> {
public:
    static constexpr int32_t MaxHits = 128;

    // Designer data.
    float DamagePercentPerSec = 0.01f;
    bool StopsIncomingRounds = false;
    VFXData ProjectileExplodeVFX;
    engine::CircleCollider2D* TheCollider = nullptr;
    std::shared_ptr<AnimBase> ShieldAnim;  // optional; replaced by the shield's own copy

    void PoolCreationInit(Character* owner) override;
    void FrameUpdate(float inDt) override { dt = inDt; }
    void LateFrameUpdate() override;
    void SetActive(bool active) override;
    void OwnerChangedState(bool ownerAlive) override;

    float Radius() const { return fRadius; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

    void CheckForEnemyProjectiles(float radius);
    void CheckForOtherTeamProjectiles(float radius, uint32_t squadId);
    void ReturnRounds(float radius, int32_t mask, bool skipOwnSquad, uint32_t squadId);
    void PlayAnim(bool play);

    engine::Transform* theTransform = nullptr;
    std::array<engine::Collider2D*, MaxHits> hits{};
    float fRadius = 0.0f;
};
