/*
 * Drives an enemy from the pool to its exit below the camera view. Init leaves it hidden with its
 * walk animation paused; the first frame step that has a target picks its direction, shows it and
 * starts the animation, and walking begins on the frame after. From then on the state decides
 * whether it aims anew each frame or keeps its direction. ProcessMovement reports a move through
 * bPosUpdated, which FrameUpdate clears at its start and passes on at its end.
 */
#include "game/combat/RunnerEnemy.h"

#include "engine/physics2d/Collider2D.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/PlayableChar.h"
#include "game/mission/Consts.h"
#include "game/mission/GameManager.h"
#include "game/presentation/GameplayCam.h"

void RunnerEnemy::PoolCreationInit() {
    EnemyBaseClass::PoolCreationInit();
    // Without a game manager the camera stays null, and FullyBelowView then never takes the enemy
    // out of play.
    const GameManager* gm = GameManager::Instance.Get();
    theCam = gm ? gm->GameCam.Get() : nullptr;
}

void RunnerEnemy::Init(engine::Vector2 position, PlayableChar* target, uint32_t uniqueId) {
    EnemyBaseClass::Init(position, target, uniqueId);
    BaseSpeed = Speed;
    DirVec = DirToTarget();
    EnableVisualsAndCollision(false, false, false);
    // Enemies spawned later in this frame must see this one's crowd circle.
    if (CrowdCollider) {
        CrowdCollider->SetLayer(Consts::CrowdControlLayer);
        CrowdCollider->SetEnabled(true);
    }
    MovementAnimsPaused = true;
    curState = State::JustSpawned;
    HideHealthBarUntilHit();
    StartingHealth = CurrentHealth;
}

// Returns true when the enemy is finished for this frame step: the base class ended it, or it was
// queued for its pool. A knockback slide or the pre-death animation returns early, so neither
// state logic nor the view check runs meanwhile.
bool RunnerEnemy::FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& /*shadowUpdated*/) {
    bPosUpdated = false;
    if (BaseUpdate(inDt)) return true;
    if (bInKnockback && StepKnockbackSlide()) {
        posUpdated = true;
        return false;
    }
    if (bPlayingPreDeathAnim) return false;
    if (Target) {
        switch (curState) {
            case State::JustSpawned:
                if (TrackPlayer) {
                    AimAtTarget();
                    curState = State::TrackingTarget;
                } else {
                    DirVec = engine::Vector2(0.0f, -1.0f);
                    curState = State::MovingWithoutTracking;
                }
                posUpdated = visualUpdated = true;
                EnableVisualsAndCollision(true, false, false);
                MovementAnimsPaused = false;
                break;
            case State::MovingWithoutTracking:
                if (!StoppedByCrowd) ProcessMovement(visualUpdated);
                break;
            case State::TrackingTarget:
                // Aims even while the crowd holds it, so the squared distance stays current for
                // sorting.
                AimAtTarget();
                if (!StoppedByCrowd) {
                    UpdateTarget(false);
                    ProcessMovement(visualUpdated);
                }
                break;
        }
    } else {
        UpdateTarget(true);
    }
    if (FullyBelowView()) {
        if (EnemyManager* enemies = EnemyManager::Instance.Get()) enemies->QueueForReturnToPool(this);
        return true;
    }
    if (bPosUpdated) posUpdated = true;
    return false;
}

void RunnerEnemy::AimAtTarget() {
    DirVec = Target->Pos - Pos;
    // Taken before normalizing, which would reduce the length to 1.
    DistFromTargetSqr = DirVec.sqrMagnitude();
    DirVec = DirVec.normalized();
}

void RunnerEnemy::ProcessMovement(bool& visualUpdated) {
    if (CurSpeed > 0.0f) {
        Pos += DirVec * (CurSpeed * dt);
        SetFacingDirection(visualUpdated);
        bPosUpdated = true;
    }
    // Restores the speed a push or a crowd stop took away.
    BaseSpeed = Speed;
}

bool RunnerEnemy::FullyBelowView() const {
    const GameplayCam* cam = theCam.Get();
    if (!cam || !cam->CamTransform) return false;
    // Takes the view's bottom to be as far below the camera as its top is above. With the camera
    // at y 10, a top of 5 and a radius of 0.5, the enemy leaves below y 4.
    return Pos.y < cam->CamTransform->position().y - cam->LocalFrustumTop - 2.0f * ColliderRadius;
}

bool RunnerEnemy::CanFireImmediately(const std::function<void()>& onComplete) {
    if (curState == State::JustSpawned) return false;
    if (EnemyBaseClass::CanFireImmediately(onComplete)) return true;
    // A refusal by the base class also makes an enemy that walked straight down aim at its target
    // from now on.
    curState = State::TrackingTarget;
    return false;
}

float RunnerEnemy::TakeDamage(float pct, Character* attacker, engine::Vector2 direction, bool mayCrit) {
    const float dealt = EnemyBaseClass::TakeDamage(pct, attacker, direction, mayCrit);
    ShowHealthBarAfterHit(StartingHealth);
    return dealt;
}
