#pragma once

#include <cstdint>

#include "engine/core/ObjRef.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "game/combat/WeaponBase.h"

class ObjBase;

// A gun that fires volleys of rounds, aimed at a target or along a fixed direction, at a fixed
// interval and rests after a number of them. Squad members and bosses fire as soon as a target is
// in reach; other enemies only get ready and fire when the enemy manager's fire control asks.
class TurretGun : public engine::Cloneable<TurretGun, WeaponBase> {
public:
    enum class State : int32_t { Waiting = 0, DelayBetweenShots = 1, PickingTarget = 2, Cooldown = 3 };
    // A whole-number range x..y.
    struct IntRange {
        int32_t x = 1;
        int32_t y = 1;
    };

    // Designer data.
    bool AutoTargetEnemy = true;
    // Rounds per shot: fixed when x equals y, else a random count from x up to y - 1.
    IntRange NumRoundsPerShot;
    float NonAutoAimStartingAngle = 0.0f;  // degrees, without auto targeting
    float FireArc = 0.0f;                  // degrees covered by the rounds of one shot
    float TimeBetweenShots = 1.0f;
    int32_t EnterCoolDownAfterNumShots = -1;  // -1: never
    float CooldownTime = 3.0f;
    bool OnlyFireIfEnemyWithinRange = true;
    bool UseAimAssist = false;
    float MaxDistanceSqrForAimAssist = 4.0f;

    void PoolCreationInit(Character* owner) override;
    void Init() override;
    void FrameUpdate(float inDt) override;
    bool FireIfReady() override;
    void SetActive(bool active) override;
    void SetWeaponPause(bool paused) override;
    void UpdateProjectileRange() override;

    State CurState() const { return curState; }
    float Delay() const { return fDelay; }
    bool EnemyWeaponReadyToFire() const { return bEnemyWeaponReadyToFire; }

protected:
    // Fires one shot at the target; true when a cooldown starts.
    bool FireRounds();
    // Picks the target and checks its reach; false when there is none.
    bool ChooseTarget();
    engine::Vector2 Aim(engine::Vector2 muzzle) const;
    void SpawnRound(engine::Vector2 muzzle, engine::Vector2 direction);
    void RestartShotDelay();

    State curState = State::Waiting;
    engine::ObjRef<ObjBase> target;
    float fDelay = 0.0f;
    engine::Quaternion arcStartOffset;
    engine::Quaternion additiveArcQuat;
    bool bNoRangeOfShotNumber = false;
    int32_t iNumShotsIfNoRange = 1;
    int32_t iShotsLeftUntilCooldown = -1;
    float fRangeOfRoundSqr = 0.0f;
    bool bEnemyWeaponReadyToFire = false;
    float fAimAssistDot = 0.0f;
    engine::Vector2 fixedFireVec{0.0f, 1.0f};
};
