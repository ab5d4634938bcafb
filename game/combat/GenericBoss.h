#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/render/Material.h"
#include "game/combat/EnemyBaseClass.h"

namespace engine {
class CircleCollider2D;
class SpriteRenderer;
class Transform;
}  // namespace engine
class BossAttackEventBase;

// A boss: announced by a pulsing marker, it fades in, then chases its target while firing its own
// weapons and, after a random delay each time, runs the next attack of its designer cycle. A dash
// or a drop takes the boss over until it ends; a summon runs beside the chase.
class GenericBoss : public engine::Cloneable<GenericBoss, EnemyBaseClass> {
public:
    enum class State : int32_t {
        Tracking = 0,
        WaitingToAppear = 1,
        Appearing = 2,
        InAttackEvent = 3,
        JustSpawned = 4,
    };

    // One entry of the attack cycle: seconds of chasing before it (a range) and the attack.
    struct AttackEvent {
        engine::Vector2 DelayRangeBeforeAttack;
        std::shared_ptr<BossAttackEventBase> Attack;
    };

    // Opacity gained per second while the boss fades in.
    static constexpr float FadeInPerSec = 2.0f;
    // Inside this squared distance the chase stops.
    static constexpr float StopDistSqr = 0.01f;

    // Designer data.
    float IncomingWarningDelay = 10.0f;
    float PulseSpeed = 3.0f;
    float MinAlphaForPulse = 0.7f;
    std::vector<WeaponBase*> BossWeapons;
    std::vector<AttackEvent> AttackEvents;
    engine::SpriteRenderer* IncomingDecal = nullptr;
    engine::SpriteRenderer* DropAttackDecal = nullptr;
    engine::SpriteRenderer* DashAttackArrow = nullptr;
    engine::CircleCollider2D* DropAttackAOE = nullptr;
    engine::Transform* DashAttackArrowTransform = nullptr;
    // Each optional; replaced by the boss's own copy.
    std::shared_ptr<AnimBase> FlyingUpAnim;
    std::shared_ptr<AnimBase> DroppingAnim;
    std::shared_ptr<AnimBase> DropLandedAnim;
    std::shared_ptr<AnimBase> DashWindUpAnim;
    std::shared_ptr<AnimBase> DashAttackingAnim;

    State curState = State::JustSpawned;

    bool FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& shadowUpdated) override;
    void LateFrameUpdate() override;
    void PoolCreationInit() override;
    // Hiding the boss hides its three markers too.
    void EnableVisualsAndCollision(bool active, bool setRendererImmediately, bool ignoreCollision) override;
    void ProcessWeapons() override;
    void Init(engine::Vector2 position, PlayableChar* target, uint32_t uniqueId) override;
    bool CheckForBossImpactDamage(PlayableChar& member) override;

    // The chase: closes a `CurSpeed` share of the distance to the target per second, inside the
    // map's boundaries; false when the boss did not move.
    bool ProcessMovement(bool& visualUpdated);
    void PauseWeapons(bool paused);

    // For the attacks: the boss's own copies of the marker materials (null without a material).
    const engine::MaterialPtr& IncomingDecalMat() const { return incomingDecalMat; }
    const engine::MaterialPtr& DropAttackDecalMat() const { return dropAttackDecalMat; }
    const engine::MaterialPtr& DashAttackArrowMat() const { return dashAttackArrowMat; }
    // The sprite's and the shadow's opacity.
    void SetSpriteAlpha(float alpha);
    void SetShadowAlpha(float alpha);
    // Plays an attack animation with the walk and idle switching held; false when it is not set.
    bool PlayAttackAnim(const std::shared_ptr<AnimBase>& anim);
    void PlayIdle();
    // The attack the cycle is at, and the attacks running beside the chase.
    BossAttackEventBase* CurrentAttack() const;
    const std::vector<BossAttackEventBase*>& ConcurrentAttacks() const { return concurrentAttacks; }
    float TimeUntilAttack() const { return fTimeUntilAttack; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void WaitToAppear();
    void Appear();
    void Track(bool& visualUpdated);
    // Moves the cycle on and draws the delay before the next attack.
    void NextAttack();
    bool IsConcurrent(const BossAttackEventBase* attack) const;
    void RunConcurrentAttacks(bool& visualUpdated);

    float fTimeUntilAppear = 0.0f;
    float fFadeVal = 0.0f;
    float fCurveStep = 0.0f;
    float fPulsePhase = 0.0f;
    engine::MaterialPtr incomingDecalMat;
    engine::MaterialPtr dropAttackDecalMat;
    engine::MaterialPtr dashAttackArrowMat;
    bool bHasAttacks = false;
    float fTimeUntilAttack = 0.0f;
    int32_t iCurAttackIdx = 0;
    std::vector<BossAttackEventBase*> concurrentAttacks;
    std::vector<BossAttackEventBase*> attacksToRemove;
    std::vector<std::shared_ptr<BossAttackEventBase>> attackInstances;  // in `AttackEvents` order
};
