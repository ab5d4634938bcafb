/*
 * Times and fires salvos from a row of barrels. FrameUpdate counts fDelay down, StartSalvo rewinds
 * to the first barrel, and FireRounds spawns the rounds and ends in SalvoComplete, which chooses
 * the next wait. Player characters and bosses fire from FrameUpdate itself, while other owners
 * only become ready there and fire through FireIfReady. The barrel position and the count of
 * barrels left carry a staggered salvo from one shot to the next.
 */
#include "game/combat/RunnerMultiBarrelWeapon.h"

#include "engine/render/SpriteRenderer.h"
#include "game/combat/OrdnanceManager.h"
#include "game/mission/UniqueID.h"

void RunnerMultiBarrelWeapon::PoolCreationInit(Character* owner) {
    RunnerWeaponBase::PoolCreationInit(owner);
    if (OrdnanceManager* ordnance = OrdnanceManager::Instance.Get())
        ordnance->RequestOrdnance(projectileNameHash, ProjectileType, NumBarrels, TimeBetweenShots,
                                  EnterCoolDownAfterNumShots, CooldownTime, this);
    // Centres the row on the muzzle: three barrels with a gap of 0.05 start at -0.05 and sit at
    // -0.05, 0 and 0.05.
    fBarrelStartOffsetX = -GapBetweenBarrels * static_cast<float>(NumBarrels - 1) * 0.5f;
}

void RunnerMultiBarrelWeapon::Init() {
    DamageDone = 0.0f;
    if (fRangeOfRoundSqr == 0.0f) UpdateProjectileRange();
    curState = State::DelayBetweenShots;
    iShotsLeftUntilCooldown = EnterCoolDownAfterNumShots;
    fDelay = TimeBetweenShots * IntervalPercentage();
}

void RunnerMultiBarrelWeapon::StartSalvo() {
    curState = State::Firing;
    nextBarrelPos.x = fBarrelStartOffsetX;
    iNumBarrelsLeft = NumBarrels;
}

void RunnerMultiBarrelWeapon::FrameUpdate(float inDt) {
    dt = inDt;
    if (BaseUpdate()) return;
    if (HasMuzzleFlash) UpdateMuzzleFlash();
    switch (curState) {
        case State::Firing:
            if (bIsPlayerChar || bIsBoss)
                FireRounds();
            else
                bEnemyWeaponReadyToFire = true;  // from now on the enemy manager's fire control decides
            break;
        case State::DelayBetweenBarrels:
            fDelay -= dt;
            if (fDelay <= 0.0f) curState = State::Firing;
            break;
        case State::Cooldown:
            fDelay -= dt;
            if (fDelay <= 0.0f) {
                // Dropped after the rest, so the next targeted shot has to choose afresh.
                target = nullptr;
                StartSalvo();
            }
            break;
        case State::DelayBetweenShots:
            fDelay -= dt;
            if (fDelay <= 0.0f) StartSalvo();
            break;
        case State::Waiting:
            break;
    }
}

bool RunnerMultiBarrelWeapon::FireIfReady() {
    if (!bEnemyWeaponReadyToFire) return false;
    FireRounds();
    return true;
}

void RunnerMultiBarrelWeapon::FireRounds() {
    engine::Vector2 aim{0.0f, 1.0f};
    bool atLiveTarget = false;
    if (ShouldTargetEnemies && InDefenseMode()) {
        // With nothing to aim at, no barrel is used up and the state stays as it is, so the shot
        // is tried again later.
        if (!target && !ChooseTarget()) return;
        if (TargetAlive()) {
            vecToTarget = DirectionToTarget();
            FaceDirection(vecToTarget);
            atLiveTarget = true;
        }
        // Once the target has died, the last direction is kept, so the rest of the salvo flies the
        // same way.
        aim = vecToTarget;
    }

    engine::Vector2 offset = nextBarrelPos;
    engine::Vector2 step{GapBetweenBarrels, 0.0f};
    if (HasMuzzleFlash) {
        DoMuzzleFlash(true, nextBarrelPos.x);
        if (atLiveTarget) {
            const engine::Quaternion rotation = TurnWeaponHolder(aim);
            // Offset and step take the weapon holder's rotation, which keeps the rounds in line
            // with the turned gun.
            offset = Turn(rotation, offset);
            step = Turn(rotation, step);
        }
    }

    const engine::Vector2 muzzle = MuzzlePos();
    OrdnanceManager* ordnance = OrdnanceManager::Instance.Get();
    if (StaggerShotsBetweenBarrels) {
        if (ordnance) ordnance->Spawn(muzzle + offset, aim, projectileNameHash, UniqueID::GetNextValue(), Parent, this);
        // With two barrels the first shot leaves 1 and waits TimeBetweenBarrels; the second leaves
        // 0 and completes the salvo below.
        if (--iNumBarrelsLeft > 0) {
            curState = State::DelayBetweenBarrels;
            fDelay = TimeBetweenBarrels;
            nextBarrelPos.x += GapBetweenBarrels;
        }
    } else {
        for (int32_t i = 0; i < NumBarrels; ++i) {
            if (ordnance)
                ordnance->Spawn(muzzle + offset, aim, projectileNameHash, UniqueID::GetNextValue(), Parent, this);
            offset += step;
        }
        // All barrels have fired at once, so the check below must see the salvo as over.
        iNumBarrelsLeft = 0;
        if (HasMuzzleFlash) MoveMuzzleFlash(0.0f);
    }
    PlaySFX();
    if (iNumBarrelsLeft <= 0) SalvoComplete();
}

void RunnerMultiBarrelWeapon::SalvoComplete() {
    if (EnterCoolDownAfterNumShots != -1) {
        // Compares the count from before the decrement: starting at 3, the salvos see 3, 2 and 1,
        // and the third brings the rest. A setting of 1 rests after every salvo.
        const int32_t left = iShotsLeftUntilCooldown--;
        if (left < 2) {
            curState = State::Cooldown;
            fDelay = CooldownTime * CooldownPercentage();
            iShotsLeftUntilCooldown = EnterCoolDownAfterNumShots;
            return;
        }
    }
    curState = State::DelayBetweenShots;
    fDelay = TimeBetweenShots * IntervalPercentage();
}

void RunnerMultiBarrelWeapon::SetActive(bool active) {
    RunnerWeaponBase::SetActive(active);
    if (active) SetWeaponPause(false);
}

// Ending a pause fires without waiting out a running delay or cooldown. A salvo cut short resumes
// with its remaining barrels. SetActive(true) comes through here too, so activation overrides the
// first delay set by Init.
void RunnerMultiBarrelWeapon::SetWeaponPause(bool paused) {
    RunnerWeaponBase::SetWeaponPause(paused);
    if (paused) return;
    // Between salvos the next shot begins a whole new salvo from the first barrel.
    if (iNumBarrelsLeft <= 0)
        StartSalvo();
    else
        curState = State::Firing;
}
