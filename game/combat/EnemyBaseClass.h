#pragma once

#include <functional>
#include <memory>

#include "engine/core/Vector2.h"
#include "game/combat/Character.h"
#include "game/presentation/BossHUDData.h"

namespace engine { class CircleCollider2D; }
class OrdnanceBase;
class PlayableChar;
class WeaponBase;

// Base of every enemy kind: the designer tuning the enemy manager reads, the state its collision
// passes and sort keep, and the hooks it calls on spawn, contact, hits and shared firing.
class EnemyBaseClass : public engine::Cloneable<EnemyBaseClass, Character> {
public:
    // The sort key of an enemy whose kind never measures its distance.
    static constexpr float UnmeasuredDistSqr = 100000.0f;

    // Designer data.
    bool IsBoss = false;
    bool IsCrate = false;
    float DamagePercentPerSecToPlayerOnContact = 0.05f;
    bool ParticipateInCrowdControl = true;
    bool IgnoreKnockback = false;
    bool ShouldSpawnInsideFrustum = false;
    float MinRadiusAroundPlayer = 0.25f;
    float MaxRadiusAroundPlayer = 1.0f;
    WeaponBase* TheWeapon = nullptr;  // optional
    // The crowd circle on the crowd layer, optional.
    engine::CircleCollider2D* CrowdCollider = nullptr;

    engine::Transform* CrowdColliderTransform = nullptr;
    int32_t CrowdColliderInstanceID = 0;
    float CrowdControlRadius = 0.0f;
    // The position was forced this frame (a push); the other passes leave the enemy alone.
    bool HasHadForcedPositionChange = false;
    // Blocked by two or more crowd neighbours ahead.
    bool StoppedByCrowd = false;
    bool CanBeTargeted = false;
    float DistFromTargetSqr = UnmeasuredDistSqr;
    int32_t IndexInUsedPool = -1;
    // Set at the frame step after health reached 0.
    bool IsDead = false;
    PlayableChar* Target = nullptr;
    std::shared_ptr<BossHUDData> bossHUDData = std::make_shared<BossHUDData>();
    bool bInKnockback = false;
    engine::Vector2 knockbackDir;
    float fKnockbackSpeed = 0.0f;
    bool bHasWeapon = false;
    bool bHasCrowdControlCollider = false;

    void PoolCreationInit() override;
    bool BaseUpdate(float inDt) override;
    // Shows or hides the enemy; its crowd circle follows its hit collider.
    void EnableVisualsAndCollision(bool active, bool setRendererImmediately, bool ignoreCollision) override;

    // Spawn at `position`, going for `target`, with health scaled by the mission's multiplier.
    virtual void Init(engine::Vector2 position, PlayableChar* target, uint32_t uniqueId);
    // A hit of `pct` of the attacker's attack, less defence; the damage dealt (0 once at 0 health).
    virtual float TakeDamage(float pct, Character* attacker, engine::Vector2 direction, bool mayCrit);
    // One frame of contact with a squad member: each takes the other's contact damage.
    virtual void HitPlayer(PlayableChar& member);
    // True when the enemy has dealt its own impact to the member this frame.
    virtual bool CheckForBossImpactDamage(PlayableChar& member) {
        (void)member;
        return false;
    }
    // Whether the shared firing may shoot now; `onComplete` is for kinds that play a fire
    // animation first.
    virtual bool CanFireImmediately(const std::function<void()>& onComplete) {
        (void)onComplete;
        return true;
    }
    // Moves the enemy to `position` for a fresh start there; its collisions wait for its next step.
    virtual void Relocate(engine::Vector2 position);
    // Pushed away from a round with knockback, unless immune, dead or already pushed.
    void Knockback(const OrdnanceBase& ordnance);
    // Fires the weapon through its ready check.
    void FireWeapon();

protected:
    void RemapReferences(const engine::CloneMap& map) override;
    void QueueCollisionDisable() override;
};
