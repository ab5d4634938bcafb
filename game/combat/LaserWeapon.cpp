/*
 * Runs a beam weapon as a timed state machine: Waiting counts fDelay down to Fire, Firing damages
 * whatever the beam box overlaps until fDelay runs out, and BurnOut chooses the next wait.
 * PoolCreationInit caches the transform and box sizes that Init and CheckCollision rely on, so it
 * has to run first. FrameUpdate stores dt for the helpers it calls. In Defense mode beamQuat
 * carries the aim from Fire or UpdateTargetPos to the collision box.
 */
#include "game/combat/LaserWeapon.h"

#include <span>

#include "engine/core/CloneMap.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/DestructibleObjManager.h"
#include "game/combat/EnemyBaseClass.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/PlayableChar.h"
#include "game/mission/Consts.h"
#include "game/mission/DefenseSceneManager.h"
#include "game/mission/GameManager.h"

namespace {

// The header spells the mask as bare bits 7 and 15; this stops the build if the layer constants
// move away from them.
static_assert(LaserWeapon::HitMask == (Consts::EnemyCollisionLayerMask | Consts::DestructibleObjMask));

// Enemies above this height (jumping, flying in) pass under the beam.
constexpr float kMaxHitHeight = 0.1f;
// A turn to a new target takes a quarter of a second.
constexpr float kRetargetTurnsPerSec = 4.0f;
constexpr float kFirstShotDelay = 0.01f;

}  // namespace

void LaserWeapon::PoolCreationInit(Character* owner) {
    RunnerWeaponBase::PoolCreationInit(owner);
    laserTransform = TheRenderer ? TheRenderer->transform() : nullptr;
    // Keeps the authored x and z scale; Init replaces only y, with the beam length.
    if (laserTransform) scaleVec = laserTransform->localScale;
    if (TheRenderer) TheRenderer->SetEnabled(false);
    curState = State::None;
    colliderSize = {TheCollider ? TheCollider->size().x : 0.0f, Distance};
    colliderHalfSize = colliderSize * 0.5f;
    // Offset from the muzzle to the box centre, for a beam pointing along +y: a Distance of 6
    // gives (0, 3). CheckCollision turns it by the beam's rotation.
    colliderMiddle = {0.0f, Distance * 0.5f};
    // The beam is tested by box queries, never by its own collider.
    if (TheCollider) TheCollider->SetEnabled(false);
    bHasEmission = EmissionRender != nullptr;
    if (bHasEmission) EmissionRender->SetEnabled(false);
    if (InDefenseMode() && TheRenderer)
        if (const DefenseSceneManager* defense = DefenseSceneManager::Instance.Get())
            TheRenderer->sortingOrder = defense->ProjectileSort;
}

void LaserWeapon::Init() {
    DamageDone = 0.0f;
    curState = State::Waiting;
    fDelay = kFirstShotDelay;
    iNumShotsLeft = EnterCoolDownAfterNumShots;
    scaleVec.y = Distance;
    if (laserTransform) laserTransform->localScale = scaleVec;
    ShowBeam(true);
}

void LaserWeapon::ShowBeam(bool shown) {
    if (TheRenderer) TheRenderer->SetEnabled(shown);
    if (bHasEmission) EmissionRender->SetEnabled(shown);
}

bool LaserWeapon::BeamShown() const { return TheRenderer && TheRenderer->enabled(); }

void LaserWeapon::Fire() {
    if (InDefenseMode() && ShouldTargetEnemies) {
        if (!ChooseTarget()) return;  // still Waiting: the next frame tries again
        const engine::Vector2 direction = DirectionToTarget();
        FaceDirection(direction);
        beamQuat = TurnWeaponHolder(direction);
        // The aim above is immediate, so a swing left unfinished by the previous burn is dropped.
        // Otherwise UpdateTargetPos would go on turning between the old startQuat and endQuat.
        bTrackingNewTarget = false;
    }
    if (HasMuzzleFlash) DoMuzzleFlash(false, 0.0f);
    PlaySFX();
    curState = State::Firing;
    fDelay = ShotTime;
    ShowBeam(true);
}

void LaserWeapon::FrameUpdate(float inDt) {
    dt = inDt;
    // Returning here leaves fDelay and the state as they are, so the burn or wait resumes where it
    // stopped.
    if (BaseUpdate()) return;
    switch (curState) {
        case State::Firing:
            fDelay -= dt;
            if (fDelay > 0.0f) {
                // Aiming comes before the collision test so that the box uses this frame's
                // rotation.
                if (InDefenseMode() && ShouldConstantlyAutoTarget && ShouldTargetEnemies) UpdateTargetPos();
                CheckCollision();
            } else {
                BurnOut();
            }
            break;
        case State::Waiting:
            fDelay -= dt;
            if (fDelay <= 0.0f) Fire();
            break;
        case State::None:
            break;
    }
    if (HasMuzzleFlash) UpdateMuzzleFlash();
}

// Counts burns down to the long cooldown. With EnterCoolDownAfterNumShots at 3, the first two
// burns leave 2 and then 1 and wait TimeBetweenShots; the third finds 1, waits CooldownTime and
// refills to 3. A value of 1 cools down after each burn, and -1 never reaches the countdown.
void LaserWeapon::BurnOut() {
    ShowBeam(false);
    curState = State::Waiting;
    // The laser's waits are designer times, not shortened by passives.
    if (iNumShotsLeft == -1) {
        fDelay = TimeBetweenShots;
    } else if (iNumShotsLeft-- <= 1) {
        fDelay = CooldownTime;
        iNumShotsLeft = EnterCoolDownAfterNumShots;
    } else {
        fDelay = TimeBetweenShots;
    }
}

// Has three cases: finish a swing under way, follow a living target directly, or choose a
// successor and begin a swing. The frame that chooses a successor does not turn the beam; turning
// starts on the next call.
void LaserWeapon::UpdateTargetPos() {
    if (bTrackingNewTarget) {
        // The new target died during the swing. The beam stops at its present angle, and the next
        // call looks for another enemy.
        if (!TargetAlive()) {
            bTrackingNewTarget = false;
            return;
        }
        // At a dt of 0.05 this adds 0.2, so a swing takes five frames. The clamp below makes the
        // last step land exactly on endQuat.
        fSlerpPos += kRetargetTurnsPerSec * dt;
        if (fSlerpPos >= 1.0f) {
            fSlerpPos = 1.0f;
            bTrackingNewTarget = false;
        }
        beamQuat = engine::Quaternion::Slerp(startQuat, endQuat, fSlerpPos);
        if (ParentChar) ParentChar->SetWeaponTreeRotation(beamQuat);
        FaceDirection(Turn(beamQuat, {0.0f, 1.0f}));
        return;
    }
    if (TargetAlive()) {
        const engine::Vector2 direction = DirectionToTarget();
        FaceDirection(direction);
        beamQuat = TurnWeaponHolder(direction);
        return;
    }
    Character* next = GetNearestEnemyForDefense();
    // A candidate with the old target's collider is the one just lost, so the beam holds its angle
    // until a different enemy is nearest.
    if (!next || !next->Collider || (target && target->Collider &&
                                     next->Collider->GetInstanceID() == target->Collider->GetInstanceID()))
        return;
    target = next;
    startQuat = beamQuat;
    // The end rotation is fixed when the swing starts. If the target moves meanwhile, the direct
    // aiming after the swing makes up the difference.
    endQuat = RotationAlong(DirectionToTarget());
    fSlerpPos = 0.0f;
    bTrackingNewTarget = true;
}

void LaserWeapon::CheckCollision() {
    const engine::Vector2 muzzle = MuzzlePos();
    engine::Vector2 centre;
    float angle = 0.0f;
    if (GameManager::Mode == GameManager::GameMode::Runner) {
        centre = muzzle + colliderHalfSize;
    } else {
        centre = muzzle + Turn(beamQuat, colliderMiddle);
        const engine::Transform* holder = ParentChar ? ParentChar->WeaponTreeTrans : nullptr;
        angle = (holder ? holder->localRotation : beamQuat).eulerAngles().z;
    }
    // Fills the reused member array, which holds at most MaxHits colliders, and only the first
    // `found` entries belong to this frame.
    const int found = engine::Physics2D::OverlapBox(centre, colliderSize, angle, std::span(hits), HitMask);
    // Scaling by dt makes the damage per second independent of frame rate: a DamagePctPerSec of 1
    // at a dt of 0.02 deals a share of 0.02 this frame.
    const float pct = DamagePctPerSec * dt;
    EnemyManager* enemies = EnemyManager::Instance.Get();
    DestructibleObjManager* obstacles = DestructibleObjManager::Instance.Get();
    float dealt = 0.0f;
    for (int i = 0; i < found; ++i) {
        const engine::Collider2D* hit = hits[size_t(i)];
        const int32_t layer = hit->gameObject()->layer;
        if (layer == Consts::EnemyCollisionLayer) {
            EnemyBaseClass* enemy = enemies ? enemies->GetEnemyFromColliderID(hit->GetInstanceID()) : nullptr;
            // A collider can be hit without a matching enemy in the manager, so the lookup result
            // is tested before its flags are read.
            if (!enemy || !enemy->CollisionEnabled || enemy->IsDead || enemy->Height > kMaxHitHeight) continue;
            dealt += enemy->TakeDamage(pct, Parent, engine::Vector2(0.0f, 1.0f), true);
        } else if (layer == Consts::DestructibleObjLayer && obstacles) {
            dealt += obstacles->DamageObjFromColliderID(hit->GetInstanceID(), pct, Parent);
        }
    }
    CreditDamage(dealt, true);
}

void LaserWeapon::SetActive(bool active) {
    RunnerWeaponBase::SetActive(active);
    if (active) SetWeaponPause(false);
    if (bHasEmission) EmissionRender->SetEnabled(active);
}

// Unpausing starts a new burn at once, whatever was left of fDelay, though in Defense mode Fire
// still needs a target. SetActive(true) takes this path too.
void LaserWeapon::SetWeaponPause(bool paused) {
    RunnerWeaponBase::SetWeaponPause(paused);
    if (paused)
        ShowBeam(false);
    else
        Fire();
}

void LaserWeapon::OwnerChangedState(bool ownerAlive) {
    RunnerWeaponBase::OwnerChangedState(ownerAlive);
    // A beam still burning for a living owner stays visible: it goes on hurting what it crosses.
    ShowBeam(ownerAlive && curState == State::Firing);
}

void LaserWeapon::RemapReferences(const engine::CloneMap& map) {
    RunnerWeaponBase::RemapReferences(map);
    // The base class remaps first; these are the pointers this class adds, which in a copied
    // weapon would still name the source's components.
    map.Remap(TheCollider);
    map.Remap(EmissionRender);
}
