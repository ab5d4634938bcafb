/*
 * Cycles a gun through waiting, picking a target and firing, with a cooldown after a set number of
 * shots. Player and boss guns fire inside `FrameUpdate` as soon as a target is chosen; other guns
 * only mark themselves ready there and fire when `FireIfReady` is called. `PoolCreationInit` works
 * out the rotations and the fixed round count that shots rely on, so it has to run before the
 * first one.
 */
#include "game/combat/TurretGun.h"

#include "engine/random/Random.h"
#include "game/combat/ObjBase.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/SceneManagerBase.h"
#include "game/mission/UniqueID.h"

namespace {

engine::Quaternion TurnBy(float degrees) { return engine::Quaternion::Euler(0.0f, 0.0f, degrees); }

}  // namespace

void TurretGun::PoolCreationInit(Character* owner) {
    SetupOwner(owner);
    if (OrdnanceManager* ordnance = OrdnanceManager::Instance.Get())
        ordnance->RequestOrdnance(projectileNameHash, ProjectileType, NumRoundsPerShot.y, TimeBetweenShots,
                                  EnterCoolDownAfterNumShots, CooldownTime, this);
    if (!AutoTargetEnemy) fixedFireVec = Turn(TurnBy(-NonAutoAimStartingAngle), engine::Vector2(0.0f, 1.0f));
    // Rounds fan out evenly about the aim: with an arc of 30 degrees and 4 rounds the step is 10,
    // so they go at -15, -5, 5 and 15.
    arcStartOffset = TurnBy(-FireArc * 0.5f);
    bNoRangeOfShotNumber = NumRoundsPerShot.x == NumRoundsPerShot.y;
    if (bNoRangeOfShotNumber) {
        iNumShotsIfNoRange = NumRoundsPerShot.x;
        // A single round needs no spread (and would divide by zero).
        if (iNumShotsIfNoRange > 1) additiveArcQuat = TurnBy(FireArc / static_cast<float>(iNumShotsIfNoRange - 1));
    }
}

void TurretGun::Init() {
    DamageDone = 0.0f;
    // Zero means not measured yet. Later calls keep the range, so a change to it needs a direct
    // call of `UpdateProjectileRange`.
    if (fRangeOfRoundSqr == 0.0f) UpdateProjectileRange();
    iShotsLeftUntilCooldown = EnterCoolDownAfterNumShots;
    target = nullptr;
    RestartShotDelay();
}

void TurretGun::RestartShotDelay() {
    curState = State::DelayBetweenShots;
    fDelay = TimeBetweenShots * IntervalPercentage();
}

void TurretGun::UpdateProjectileRange() {
    const OrdnanceManager* ordnance = OrdnanceManager::Instance.Get();
    const float range = ordnance ? ordnance->GetRange(projectileNameHash, Parent) : 0.0f;
    fRangeOfRoundSqr = range * range;
}

void TurretGun::FrameUpdate(float inDt) {
    dt = inDt;
    if (BaseUpdate()) return;
    switch (curState) {
        case State::DelayBetweenShots:
        case State::Cooldown:
            fDelay -= dt;
            if (fDelay <= 0.0f) curState = State::PickingTarget;
            break;
        case State::PickingTarget:
            if (!ChooseTarget()) break;
            if (bIsPlayerChar || bIsBoss) {
                if (FireRounds()) {
                    curState = State::Cooldown;
                    fDelay = CooldownTime * CooldownPercentage();
                } else {
                    RestartShotDelay();
                }
            } else {
                // From now on the enemy manager's fire control decides when it fires.
                bEnemyWeaponReadyToFire = true;
            }
            // The state is left at picking for a ready enemy gun, so it goes on updating its
            // target each time it gets here.
            break;
        case State::Waiting:
            break;
    }
}

bool TurretGun::ChooseTarget() {
    ObjBase* chosen = nullptr;
    if (ParentChar) {
        const GameManager* game = GameManager::Instance.Get();
        SceneManagerBase* scene = game ? game->SceneManager.Get() : nullptr;
        chosen = scene ? scene->GetNearestEnemy(ParentChar) : nullptr;
    } else if (const SquadsManager* squads = SquadsManager::Instance.Get()) {
        chosen = squads->LocalPlayer.Get();
    }
    if (chosen && OnlyFireIfEnemyWithinRange && Parent &&
        (chosen->Pos - Parent->Pos).sqrMagnitude() > fRangeOfRoundSqr)
        return false;  // the last target stays: a ready enemy gun still fires at it when told to
    if (!chosen) return false;
    target = chosen;
    return true;
}

// True means the gun was ready, not that a round left: `FireRounds` may find the arena gate closed
// or no target.
bool TurretGun::FireIfReady() {
    if (!bEnemyWeaponReadyToFire) return false;
    FireRounds();
    return true;
}

void TurretGun::SetActive(bool active) {
    WeaponBase::SetActive(active);
    if (active) SetWeaponPause(false);
}

void TurretGun::SetWeaponPause(bool paused) {
    WeaponPaused = paused;
    // Ending a pause starts a full shot delay from whatever state the gun was in, so an
    // interrupted cooldown is dropped.
    if (!paused) RestartShotDelay();
}

engine::Vector2 TurretGun::Aim(engine::Vector2 muzzle) const {
    const engine::Vector2 toTarget = target->Pos - muzzle;
    if (AutoTargetEnemy) return toTarget.normalized();
    engine::Vector2 aim = ParentChar ? ParentChar->DirVec : fixedFireVec;
    if (UseAimAssist && toTarget.sqrMagnitude() < MaxDistanceSqrForAimAssist) {
        const engine::Vector2 unit = toTarget.normalized();
        // Between unit vectors the dot product is the cosine of the angle, so a threshold of 0.9,
        // for example, would snap the aim to targets within about 26 degrees.
        if (engine::Vector2::Dot(unit, aim) >= fAimAssistDot) aim = unit;
    }
    return aim;
}

void TurretGun::SpawnRound(engine::Vector2 muzzle, engine::Vector2 direction) {
    if (OrdnanceManager* ordnance = OrdnanceManager::Instance.Get())
        ordnance->Spawn(muzzle, direction, projectileNameHash, UniqueID::GetNextValue(), Parent, this);
}

// Fires one shot, which may be several rounds, and tells the caller whether to start the cooldown.
// A closed gate also answers true, so `FrameUpdate` goes into the cooldown without a shot.
bool TurretGun::FireRounds() {
    if (ArenaGateClosed()) return true;
    if (!target) {
        curState = State::PickingTarget;
        return true;
    }
    const engine::Vector2 muzzle = MuzzlePos();
    const engine::Vector2 aim = Aim(muzzle);
    const int32_t rounds =
        bNoRangeOfShotNumber ? iNumShotsIfNoRange : engine::Random::Range(NumRoundsPerShot.x, NumRoundsPerShot.y);
    if (rounds == 1) {
        SpawnRound(muzzle, aim);
    } else if (rounds > 1) {
        // The count can differ from shot to shot, so the step is worked out again; more than one
        // round keeps the divisor at 1 or above.
        if (!bNoRangeOfShotNumber) additiveArcQuat = TurnBy(FireArc / static_cast<float>(rounds - 1));
        engine::Vector2 direction = Turn(arcStartOffset, aim);
        for (int32_t i = 0; i < rounds; ++i) {
            SpawnRound(muzzle, direction);
            direction = Turn(additiveArcQuat, direction);
        }
    }
    PlaySFX();

    if (EnterCoolDownAfterNumShots == -1) return false;
    // With 3 shots per cooldown the count goes 3, 2, 1: the first two shots answer false, and the
    // third sets it back to 3 and answers true.
    const int32_t left = iShotsLeftUntilCooldown;
    iShotsLeftUntilCooldown = left >= 2 ? left - 1 : EnterCoolDownAfterNumShots;
    return left <= 1;
}
