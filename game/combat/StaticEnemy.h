#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Vector2.h"
#include "game/combat/EnemyBaseClass.h"

namespace engine {
class CircleCollider2D;
class SpriteRenderer;
}  // namespace engine

// An enemy that pops up in place: a warning marker shows for a moment, the enemy appears, then
// it strikes the area round it at random intervals. Recycled, it warns and appears again at its
// new place; unless it guards a nest or is recyclable, it leaves play after being off screen for
// its lifetime.
class StaticEnemy : public engine::Cloneable<StaticEnemy, EnemyBaseClass> {
public:
    enum class State : int32_t { WaitingToAppear = 0, Appearing = 1, Ready = 2, Attacking = 3, FirstFrame = 4 };

    // A lifetime of this never runs out.
    static constexpr float EndlessLifetime = -1.0f;

    // Designer data.
    float AnticipationDelay = 2.0f;  // seconds the marker shows before the enemy appears
    engine::Vector2 AttackDelayRange;  // seconds between attacks
    float TimeIntoAttackAnimToCheckAoE = 0.1f;
    float DamagePercentOnAttack = 0.5f;
    bool IsSpawnerGuard = false;
    float LifeTimeWhenOffscreen = 10.0f;
    std::shared_ptr<AnimBase> AppearAnim;  // required; replaced by the enemy's own copy
    std::shared_ptr<AnimBase> AttackAnim;  // replaced by the enemy's own copy
    engine::SpriteRenderer* AnticipationRenderer = nullptr;  // the warning marker
    engine::CircleCollider2D* DamageArea = nullptr;  // the attack circle

    State curState = State::FirstFrame;
    float fDelay = 0.0f;
    bool bDoneAttackCheck = false;
    float fLifetime = 0.0f;

    bool FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& shadowUpdated) override;
    void PoolCreationInit() override;
    void EnableVisualsAndCollision(bool active, bool setRendererImmediately, bool ignoreCollision) override;
    void Init(engine::Vector2 position, PlayableChar* target, uint32_t uniqueId) override;
    void EligibleForRespawn() override;
    // Guards stand at a random spot round their nest.
    void SetParentSpawner(SpawnFactory* spawner) override;

    // Hidden behind the warning marker, facing a random side, waiting to appear.
    void Setup();

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // False once the enemy has been off screen for its lifetime and has asked to leave play.
    bool StepLifetime();
    void StepState(bool& posUpdated, bool& visualUpdated, bool& shadowUpdated);
    void Attack();
    void BackToReady();
    void MeasureTarget();
};
