#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/ObjRef.h"
#include "game/combat/EnemyBaseClass.h"

class GameplayCam;

// The enemy of the runner track: it appears hidden, then walks at the runners (`TrackPlayer`) or
// straight down the track, and leaves play once it is fully below the view.
class RunnerEnemy : public engine::Cloneable<RunnerEnemy, EnemyBaseClass> {
public:
    enum class State : int32_t { TrackingTarget = 0, MovingWithoutTracking = 1, JustSpawned = 2 };

    // Designer data.
    bool TrackPlayer = false;

    State curState = State::JustSpawned;
    engine::ObjRef<GameplayCam> theCam;
    float StartingHealth = 0.0f;

    bool FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& shadowUpdated) override;
    void PoolCreationInit() override;
    void ProcessMovementAnims() override { WalkWhileMoving(); }
    void Init(engine::Vector2 position, PlayableChar* target, uint32_t uniqueId) override;
    using EnemyBaseClass::TakeDamage;
    float TakeDamage(float pct, Character* attacker, engine::Vector2 direction, bool mayCrit) override;
    bool CanFireImmediately(const std::function<void()>& onComplete) override;
    void OnFireAnimTrigger(int /*trigger*/) override { FireWeapon(); }

    // The walk of one frame along the current direction, unless the speed is spent.
    void ProcessMovement(bool& visualUpdated);

private:
    // Aims at the target and keeps the squared distance as the manager's sort key.
    void AimAtTarget();
    bool FullyBelowView() const;
};
