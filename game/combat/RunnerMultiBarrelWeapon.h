#pragma once

#include <cstdint>

#include "engine/core/Vector2.h"
#include "game/combat/RunnerWeaponBase.h"

// A gun of the Runner and Defense modes with several barrels side by side, centred on the
// muzzle: a salvo fires one round per barrel, one barrel after the other or all at once, then
// waits between salvos and rests after a number of them.
class RunnerMultiBarrelWeapon : public engine::Cloneable<RunnerMultiBarrelWeapon, RunnerWeaponBase> {
public:
    enum class State : int32_t { Waiting = 0, Firing = 1, DelayBetweenBarrels = 2, DelayBetweenShots = 3, Cooldown = 4 };

    // Designer data.
    int32_t NumBarrels = 2;
    float GapBetweenBarrels = 0.05f;
    bool StaggerShotsBetweenBarrels = true;
    float TimeBetweenBarrels = 0.2f;
    float TimeBetweenShots = 1.0f;  // after a whole salvo
    int32_t EnterCoolDownAfterNumShots = -1;  // salvos; -1: never
    float CooldownTime = 3.0f;

    void PoolCreationInit(Character* owner) override;
    void Init() override;
    void FrameUpdate(float inDt) override;
    bool FireIfReady() override;
    void SetActive(bool active) override;
    void SetWeaponPause(bool paused) override;

    State CurState() const { return curState; }
    float Delay() const { return fDelay; }
    bool EnemyWeaponReadyToFire() const { return bEnemyWeaponReadyToFire; }

protected:
    void FireRounds();
    void StartSalvo();
    // After the last barrel of a salvo: the wait for the next one, or the rest.
    void SalvoComplete();

    State curState = State::Waiting;
    float fDelay = 0.0f;
    int32_t iShotsLeftUntilCooldown = -1;
    bool bEnemyWeaponReadyToFire = false;
    float fBarrelStartOffsetX = 0.0f;
    engine::Vector2 nextBarrelPos;
    int32_t iNumBarrelsLeft = 0;
    engine::Vector2 vecToTarget{0.0f, 1.0f};
};
