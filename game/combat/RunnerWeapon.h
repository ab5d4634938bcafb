#pragma once

#include <cstdint>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "game/combat/RunnerWeaponBase.h"

class EnemyBaseClass;

// A single-barrel gun of the Runner and Defense modes: a spread of rounds straight up for the
// squad (or at its target in the Defense mode), straight down for enemies, at a fixed interval
// with a rest after a number of shots. An enemy with a fire animation shoots on its trigger frame.
class RunnerWeapon : public engine::Cloneable<RunnerWeapon, RunnerWeaponBase> {
public:
    enum class State : int32_t { Waiting = 0, Firing = 1, DelayBetweenShots = 2, Cooldown = 3, WaitingForFireAnim = 4 };

    // Designer data.
    int32_t NumRoundsPerShot = 1;
    float FireArc = 0.0f;  // degrees covered by the rounds of one shot
    float TimeBetweenShots = 1.0f;
    int32_t EnterCoolDownAfterNumShots = -1;  // -1: never
    float CooldownTime = 3.0f;

    void PoolCreationInit(Character* owner) override;
    void Init() override;
    void FrameUpdate(float inDt) override;
    bool FireIfReady() override;
    void SetActive(bool active) override;
    void SetWeaponPause(bool paused) override;
    // The end of the owner enemy's fire animation.
    void OnFireAnimComplete();

    State CurState() const { return curState; }
    float Delay() const { return fDelay; }

protected:
    // Fires one shot; true when a cooldown starts.
    bool FireRounds();
    // The direction of this shot; false when a Defense-mode gun has no target.
    bool Aim(engine::Vector2& aim, bool& atLiveTarget);
    void RestartShotDelay();

    State curState = State::Waiting;
    float fDelay = 0.0f;
    engine::Quaternion arcStartOffset;
    engine::Quaternion additiveArcQuat;
    int32_t iShotsLeftUntilCooldown = -1;
    EnemyBaseClass* parentEnemy = nullptr;
    engine::Vector2 vecToTarget{0.0f, 1.0f};
    engine::Quaternion targetQuat;
};
