/*
 * Runs a gun as a small state machine: FrameUpdate counts a delay down, moves to Firing and, on a
 * later frame, shoots and picks the next wait. FireIfReady drives one shot through FireRounds,
 * which asks Aim for a direction, spawns the rounds and counts towards the cooldown.
 * PoolCreationInit has to run first, since it works out the spread rotations and registers the
 * projectile with the ordnance manager. An enemy that cannot fire at once is parked in
 * WaitingForFireAnim until FireIfReady or the end of a pause moves it on.
 */
#include "game/combat/RunnerWeapon.h"

#include "game/combat/EnemyBaseClass.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/PlayableChar.h"
#include "game/mission/UniqueID.h"
#include "game/presentation/AnimBase.h"

namespace {

engine::Quaternion TurnBy(float degrees) { return engine::Quaternion::Euler(0.0f, 0.0f, degrees); }

}  // namespace

void RunnerWeapon::PoolCreationInit(Character* owner) {
    RunnerWeaponBase::PoolCreationInit(owner);
    if (OrdnanceManager* ordnance = OrdnanceManager::Instance.Get())
        ordnance->RequestOrdnance(projectileNameHash, ProjectileType, NumRoundsPerShot, TimeBetweenShots,
                                  EnterCoolDownAfterNumShots, CooldownTime, this);
    // The spread is centred on the aim: with FireArc 30 and 4 rounds the first round turns by -15
    // degrees and the step is 10, giving -15, -5, 5 and 15.
    arcStartOffset = TurnBy(-FireArc * 0.5f);
    // A single round needs no spread (and would divide by zero).
    if (NumRoundsPerShot > 1) additiveArcQuat = TurnBy(FireArc / static_cast<float>(NumRoundsPerShot - 1));
    parentEnemy = dynamic_cast<EnemyBaseClass*>(owner);
}

void RunnerWeapon::Init() {
    DamageDone = 0.0f;
    // A squared range of 0 counts as not yet known, so a later Init asks again if the ordnance
    // manager was absent.
    if (fRangeOfRoundSqr == 0.0f) UpdateProjectileRange();
    iShotsLeftUntilCooldown = EnterCoolDownAfterNumShots;
    RestartShotDelay();
}

void RunnerWeapon::RestartShotDelay() {
    curState = State::DelayBetweenShots;
    fDelay = TimeBetweenShots * IntervalPercentage();
}

void RunnerWeapon::FrameUpdate(float inDt) {
    dt = inDt;
    if (BaseUpdate()) return;
    if (HasMuzzleFlash) UpdateMuzzleFlash();
    switch (curState) {
        case State::Cooldown:
            fDelay -= dt;
            if (fDelay <= 0.0f) {
                // Forgetting the target makes Aim choose a new one for the next burst; the shots
                // within a burst keep the same one.
                target = nullptr;
                curState = State::Firing;
            }
            break;
        case State::DelayBetweenShots:
            fDelay -= dt;
            if (fDelay <= 0.0f) curState = State::Firing;
            break;
        case State::Firing:
            if (bIsPlayerChar || !parentEnemy || parentEnemy->CanFireImmediately([this] { OnFireAnimComplete(); }))
                FireIfReady();
            else
                curState = State::WaitingForFireAnim;  // the animation's trigger frame fires
            break;
        case State::Waiting:
        case State::WaitingForFireAnim:
            break;
    }
}

// A shot that found no target also ends in RestartShotDelay, so the gun waits a full interval
// before it looks again. The result is true either way.
bool RunnerWeapon::FireIfReady() {
    if (FireRounds()) {
        curState = State::Cooldown;
        fDelay = CooldownTime * CooldownPercentage();
    } else {
        RestartShotDelay();
    }
    return true;
}

bool RunnerWeapon::Aim(engine::Vector2& aim, bool& atLiveTarget) {
    atLiveTarget = false;
    if (!bIsPlayerChar) {
        aim = {0.0f, -1.0f};
        return true;
    }
    if (!(ShouldTargetEnemies && InDefenseMode())) {
        aim = {0.0f, 1.0f};
        return true;
    }
    if (!target && !ChooseTarget()) return false;
    if (TargetAlive()) {
        // A dead target leaves the aim where it was until the next cooldown forgets it.
        vecToTarget = DirectionToTarget();
        FaceDirection(vecToTarget);
        atLiveTarget = true;
    }
    aim = vecToTarget;
    return true;
}

bool RunnerWeapon::FireRounds() {
    engine::Vector2 aim;
    bool atLiveTarget = false;
    if (!Aim(aim, atLiveTarget)) return false;

    const engine::Vector2 muzzle = MuzzlePos();
    OrdnanceManager* ordnance = OrdnanceManager::Instance.Get();
    if (ordnance) {
        if (NumRoundsPerShot == 1) {
            ordnance->Spawn(muzzle, aim, projectileNameHash, UniqueID::GetNextValue(), Parent, this);
        } else {
            engine::Vector2 direction = Turn(arcStartOffset, aim);
            for (int32_t i = 0; i < NumRoundsPerShot; ++i) {
                ordnance->Spawn(muzzle, direction, projectileNameHash, UniqueID::GetNextValue(), Parent, this);
                direction = Turn(additiveArcQuat, direction);
            }
        }
    }
    if (HasMuzzleFlash) {
        DoMuzzleFlash(false, 0.0f);
        if (atLiveTarget) targetQuat = TurnWeaponHolder(aim);
    }
    PlaySFX();

    if (EnterCoolDownAfterNumShots == -1) return false;
    // With 3 shots to a burst the counter starts at 3; two shots bring it to 1 and return false,
    // the third brings it to 0, refills it and starts the cooldown.
    if (--iShotsLeftUntilCooldown > 0) return false;
    iShotsLeftUntilCooldown = EnterCoolDownAfterNumShots;
    return true;
}

void RunnerWeapon::SetActive(bool active) {
    RunnerWeaponBase::SetActive(active);
    if (active) SetWeaponPause(false);
}

void RunnerWeapon::SetWeaponPause(bool paused) {
    RunnerWeaponBase::SetWeaponPause(paused);
    // Drops whatever delay or animation wait was running, so the gun tries to shoot on its next
    // update that BaseUpdate lets through. SetActive(true) ends here too.
    if (!paused) curState = State::Firing;
}

// Leaves curState alone: it is FireIfReady that takes the gun out of WaitingForFireAnim, so this
// callback just hands the enemy back to its movement and idle animations.
void RunnerWeapon::OnFireAnimComplete() {
    if (!parentEnemy) return;
    parentEnemy->MovementAnimsPaused = false;
    if (parentEnemy->Idle) parentEnemy->PlayAnim(parentEnemy->Idle.get(), false, {});
}
