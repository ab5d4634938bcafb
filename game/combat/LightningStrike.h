#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/ObjRef.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/combat/WeaponBase.h"

namespace engine {
class CircleCollider2D;
class Collider2D;
}  // namespace engine
class AnimBase;
class GameplayCam;

// A bolt from the top of the view onto a random visible enemy (or a random point near the
// centre of the view), hurting everything around the point it strikes. A strike is a series of
// attacks, each waiting for the last one's reflection to end.
class LightningStrike : public engine::Cloneable<LightningStrike, WeaponBase> {
public:
    enum class State : int32_t { Cooldown = 0, DoingAttacks = 1, WaitingForReflection = 2, AttackCooldown = 3 };
    static constexpr int32_t MaxHits = 64;

    // Designer data.
    float CooldownBetweenStrikes = 1.0f;
    float DamagePercentOfOwner = 1.0f;
    int32_t NumAttacksPerStrike = 1;
    float DelayBetweenAttacks = 0.0f;
    float ImpactFgStartScale = 0.4f;
    float ImpactFgEndScale = 1.25f;
    float ImpactFgScaleTime = 0.5f;
    engine::SpriteRenderer* ImpactFgRenderer = nullptr;
    engine::SpriteRenderer* ReflectionRenderer = nullptr;
    engine::CircleCollider2D* DamageArea = nullptr;  // only its offset and radius are used
    // Each replaced by the weapon's own copy; the bolt's trigger frame is the ground strike.
    std::shared_ptr<AnimBase> BoltAnim;
    std::shared_ptr<AnimBase> ImpactFgAnim;
    std::shared_ptr<AnimBase> ReflectionAnim;

    void PoolCreationInit(Character* owner) override;
    void Init() override;
    void FrameUpdate(float inDt) override;
    void LateFrameUpdate() override;
    void OwnerChangedState(bool ownerAlive) override;
    // The animation manager may outlive the weapon: a bolt left playing would call its ground
    // strike on a weapon that is gone.
    void OnDestroy() override;

    State CurState() const { return curState; }
    int32_t AttacksLeft() const { return iAttacksLeft; }
    engine::Vector2 TargetPos() const { return targetPos; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

    void DoAttack();
    void OnGroundStrike();
    void StartAttack();
    void RenderersOff();
    void StopAnims();

    State curState = State::Cooldown;
    float fCooldownDelay = 0.0f;
    engine::Transform* boltTransform = nullptr;
    engine::Transform* mainTransform = nullptr;
    engine::Transform* impactFgTransform = nullptr;
    engine::Vector2 targetPos;
    engine::Vector3 boltScale = engine::Vector3::one;
    float fImpactFgBaseScale = 1.0f;
    float fImpactFgScale = 0.0f;
    float fImpactFgStep = 0.0f;
    float fImpactFgScaleTime = 0.0f;
    bool bImpactTriggered = false;
    engine::Vector2 damageAreaOffs;
    float damageAreaRadius = 0.0f;
    int32_t iAttacksLeft = 0;
    std::array<engine::Collider2D*, MaxHits> hits{};
    engine::ObjRef<GameplayCam> TheCam;
    engine::MaterialPropertyBlock impactProps;
    engine::MaterialPropertyBlock reflectionProps;
};
