/*
 * Runs each enemy as a small state machine: Init or one of the launch calls picks the first state,
 * and FrameUpdate carries out one state's step per frame. A regular spawn passes from JustSpawned
 * through the search for space and a short delay to TrackingTarget, where a launch ends as well.
 * The steps share Pos, DirVec and dt; ProcessMovement and Patrol report movement through
 * bPosUpdated, which FrameUpdate passes on to its caller. A true result from FrameUpdate after the
 * search for space means the enemy has gone back to its pool.
 */
#include "game/combat/GenericEnemy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/PlayableChar.h"
#include "game/mission/Consts.h"
#include "game/presentation/AnimBase.h"
#include "game/presentation/ShaderProps.h"

namespace {

constexpr float kPatrolArrivalSqr = 0.05f;
constexpr float kPatrolSpeedShare = 0.5f;
constexpr float kGuardPatrolMinDist = 0.7f;
constexpr float kLaunchDrag = 2.0f;       // ground speed lost per second in flight
constexpr float kLaunchGrowRate = 3.0f;   // scale gained per second
constexpr float kLaunchFadeRate = 4.0f;   // alpha gained per second
constexpr float kShadowFullBelow = 0.05f; // heights between these fade the shadow out
constexpr float kShadowGoneAbove = 0.5f;

}  // namespace

// ---- Spawn ----

void GenericEnemy::Init(engine::Vector2 position, PlayableChar* target, uint32_t uniqueId) {
    EnemyBaseClass::Init(position, target, uniqueId);
    BaseSpeed = Speed;
    // The tutorial flag is tested first, so it wins when TriggeredByProximity is set as well.
    if (IsStaticTutorialEnemy) {
        curState = State::StaticForTutorial;
        MovementAnimsPaused = true;
        if (Idle) {
            PlayAnim(Idle.get(), true, {});
            Idle->RandomizeFrame();
        }
    } else if (TriggeredByProximity) {
        EnableVisualsAndCollision(true, false, false);
        UpdateTarget(true);
        CanBeTargeted = false;
        curState = State::WaitingToBeTriggered;
        if (TheTransform) TheTransform->SetPosition(engine::Vector3(Pos.x, Pos.y, 0.0f));
        // Overrides the near end of the designer's range, so a guard's patrol points are drawn
        // from at least this far out, unless the far end is smaller.
        PatrolDistFromStartPos.x = kGuardPatrolMinDist;
        SetPatrolToPos();
    } else {
        DirVec = DirToTarget();
        EnableVisualsAndCollision(false, false, false);
        // Enemies spawned later in this frame must see this one; the collider-disable queue
        // switches the circle off again before this enemy looks for its own space.
        if (CrowdCollider) {
            CrowdCollider->SetLayer(Consts::CrowdControlLayer);
            CrowdCollider->SetEnabled(true);
        }
        fSpawnTimeout = 0.0f;
        MovementAnimsPaused = true;
        curState = State::JustSpawned;
    }
    // FrameUpdate stops early while this is set, so a value left from an earlier life would freeze
    // the enemy.
    bPlayingPreDeathAnim = false;
}

void GenericEnemy::SetPatrolToPos() {
    // The angle is measured from the y axis: a quarter turn with a radius of 2 gives startPos +
    // (2, 0). The centre is startPos rather than Pos, so repeated patrols don't wander off.
    const float a = engine::Random::Range(0.0f, 2.0f * engine::Mathf::PI);
    const float r = engine::Random::Range(PatrolDistFromStartPos.x, PatrolDistFromStartPos.y);
    patrolToPos = startPos + engine::Vector2(std::sin(a), std::cos(a)) * r;
}

// ---- Frame ----

bool GenericEnemy::FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& shadowUpdated) {
    // Cleared each frame because the steps only ever set it; a leftover true would report movement
    // that did not happen.
    bPosUpdated = false;
    // A flight skips BaseUpdate, the knockback and the target check, so dt has to be stored here
    // for ProcessSpawning.
    if (curState == State::LaunchedFromSpawner) {
        dt = inDt;
        ProcessSpawning(posUpdated, visualUpdated, shadowUpdated);
        return false;
    }
    if (BaseUpdate(inDt)) return true;
    // While the slide still moves the enemy it uses up the whole frame; once it returns false the
    // state's own step runs again.
    if (bInKnockback && StepKnockbackSlide()) {
        posUpdated = true;
        return false;
    }
    if (bPlayingPreDeathAnim) return false;
    // The steps below read Target->Pos without a test, so a frame without a target only looks for
    // one.
    if (!Target) {
        UpdateTarget(true);
        return false;
    }
    switch (curState) {
        case State::TrackingTarget:
            ProcessMovement(visualUpdated);
            break;
        case State::JustSpawned:
            // Nothing else happens in this frame, so the search for space starts one frame after
            // the spawn or relocation.
            MeasureTarget(true);
            posUpdated = visualUpdated = true;
            curState = State::WaitingForFreeSpace;
            break;
        case State::WaitingForFreeSpace: {
            bool returned = false;
            CheckForFreeSpace(returned);
            if (returned) return true;
            break;
        }
        case State::MakeVisibleAfterDelay:
            // At 60 frames per second the 0.035 seconds run out on the third update: 0.035 - 3 *
            // 0.0167 is below zero.
            fTimeUntilVisible -= dt;
            if (fTimeUntilVisible <= 0.0f) {
                EnableVisualsAndCollision(true, true, false);
                curState = State::TrackingTarget;
                bPosUpdated = true;
            }
            break;
        case State::StaticForTutorial:
            posUpdated = visualUpdated = true;
            MeasureTarget(false);
            break;
        case State::WaitingToLaunchProj:
            // CanFireImmediately leads here. The enemy stands until the Fire animation ends;
            // without one it goes back to the chase on the next update.
            if (!Fire || !Fire->IsPlaying) {
                curState = State::TrackingTarget;
                MovementAnimsPaused = false;
            }
            break;
        // Already handled at the top of the method, before the switch.
        case State::LaunchedFromSpawner:
            break;
        case State::WaitingToBeTriggered:
            Patrol(visualUpdated);
            break;
    }
    if (bPosUpdated) posUpdated = true;
    return false;
}

void GenericEnemy::MeasureTarget(bool normalise) {
    // The distance must be taken before normalising. With the target at an offset of (3, 4) the
    // key is 25 and the direction becomes (0.6, 0.8); without normalising DirVec keeps its length
    // of 5.
    DirVec = Target->Pos - Pos;
    DistFromTargetSqr = DirVec.sqrMagnitude();
    if (normalise) DirVec = DirVec.normalized();
}

void GenericEnemy::ProcessMovement(bool& visualUpdated) {
    MeasureTarget(true);
    if (!StoppedByCrowd) {
        UpdateTarget(false);
        if (CurSpeed > 0.0f) {
            Pos += DirVec * (CurSpeed * dt);
            SetFacingDirection(visualUpdated);
            bPosUpdated = true;
        }
        // Restores the speed a push or a crowd stop took away, so a pushed enemy rests one frame.
        BaseSpeed = Speed;
    }
    // The rest concerns only guards that go home. Rage holds them in the chase however far the
    // target is, and its timer runs down only here, while tracking.
    if (!TriggeredByProximity || !ReturnToStartPosIfPlayerOutOfRange) return;
    if (fRageTimeLeft > 0.0f) fRageTimeLeft -= dt;
    if (fRageTimeLeft <= 0.0f && DistFromTargetSqr > ProximityDistanceSqr) {
        // Draws a new point around the start position, so the first patrol leg leads the guard
        // home.
        SetPatrolToPos();
        CanBeTargeted = false;
        curState = State::WaitingToBeTriggered;
    }
}

bool GenericEnemy::CheckForFreeSpace(bool& returned) {
    returned = false;
    CollisionEnabled = false;
    int count = 0;
    if (CrowdCollider) {
        const engine::Vector2 offset = CrowdCollider->offset();
        // The offset follows the scale, sign included: an offset of 0.2 on x with a scale of -1
        // puts the centre 0.2 to the left of Pos. Without a crowd collider the count stays 0 and
        // the spot passes as free.
        const engine::Vector2 centre = Pos + engine::Vector2(offset.x * Scale.x, offset.y * Scale.y);
        const int found = engine::Physics2D::OverlapCircle(centre, CrowdControlRadius, Hits, Consts::CrowdControlMask);
        // Before the mission's collider-disable queue runs, the enemy's own circle is still on.
        for (int i = 0; i < found; ++i)
            if (Hits[size_t(i)] != CrowdCollider) ++count;
    }
    if (count == 0) {
        MovementAnimsPaused = false;
        fTimeUntilVisible = AppearDelay;
        CollisionEnabled = true;
        curState = State::MakeVisibleAfterDelay;
        return true;
    }
    // Failed searches add up across frames and also across a Relocate, because only Init resets
    // the timer.
    fSpawnTimeout += dt;
    if (fSpawnTimeout > MaxSpawnWait) {
        if (EnemyManager* enemies = EnemyManager::Instance.Get()) enemies->ReturnToPool(this, false);
        // Tells FrameUpdate to stop at once, as the enemy now belongs to the pool.
        returned = true;
    }
    return false;
}

void GenericEnemy::Patrol(bool& visualUpdated) {
    // A guard that is not visible neither walks nor notices a target, however close.
    if (!TheRenderer || !TheRenderer->isVisible()) return;
    if ((Target->Pos - Pos).sqrMagnitude() < ProximityDistanceSqr) {
        Trigger();
    } else {
        if (fPatrolPauseTime > 0.0f) {
            // When the pause runs out, the next point is drawn and the walk begins in the same
            // frame.
            fPatrolPauseTime -= dt;
            if (fPatrolPauseTime <= 0.0f) {
                SetPatrolToPos();
                MovementAnimsPaused = false;
            }
        }
        if (fPatrolPauseTime <= 0.0f) {
            DirVec = patrolToPos - Pos;
            // The limit is squared, so arrival means within about 0.22 units. The pause set here
            // takes effect on the next frame; this one still takes its step.
            if (DirVec.sqrMagnitude() < kPatrolArrivalSqr) {
                fPatrolPauseTime = engine::Random::Range(PatrolThinkingTime.x, PatrolThinkingTime.y);
                if (Idle) PlayAnim(Idle.get(), false, {});
                MovementAnimsPaused = true;
            }
            DirVec = DirVec.normalized();
            Pos += DirVec * (CurSpeed * kPatrolSpeedShare * dt);
            SetFacingDirection(visualUpdated);
            bPosUpdated = true;
            BaseSpeed = Speed;
        }
    }
    // The crowd pass reads this direction.
    MeasureTarget(false);
}

void GenericEnemy::Trigger() {
    curState = State::TrackingTarget;
    CanBeTargeted = true;
    MovementAnimsPaused = false;
    if (Walk) PlayAnim(Walk.get(), false, {});
}

// ---- Launches ----

void GenericEnemy::ProcessSpawning(bool& posUpdated, bool& visualUpdated, bool& shadowUpdated) {
    if (TheRenderer) TheRenderer->GetPropertyBlock(MatPropBlock);
    // Drag works on the ground speed alone: a launch at speed 3 slides for 1.5 seconds and covers
    // about 2.25 units, unless it lands first.
    if (BaseSpeed > 0.0f) {
        Pos += DirVec * (BaseSpeed * dt);
        BaseSpeed = std::max(0.0f, BaseSpeed - kLaunchDrag * dt);
    }
    if (fSpawnScale < 1.0f) {
        fSpawnScale += kLaunchGrowRate * dt;
        if (fSpawnScale > baseScale.x) fSpawnScale = 1.0f;
        const float s = fSpawnScale;
        Scale = engine::Vector3(DirVec.x > 0.0f ? -s : s, s, s);
        visualUpdated = true;
    }
    if (fSpawnAlpha < 1.0f) {
        fSpawnAlpha = std::min(1.0f, fSpawnAlpha + kLaunchFadeRate * dt);
        MatPropBlock.SetFloat(ShaderProps::Alpha, fSpawnAlpha);
        MatPropBlockUpdated = true;
    }
    Height += UpwardInertia * dt;
    // Landing comes before the shadow is worked out, so the height of 0 it sets gives a full
    // shadow in the same frame.
    if (Height <= 0.0f) Land(visualUpdated);
    float shadowAlpha = 1.0f;
    if (Height >= kShadowGoneAbove) shadowAlpha = 0.0f;
    else if (Height > kShadowFullBelow) shadowAlpha = 1.0f - (Height - kShadowFullBelow) / (kShadowGoneAbove - kShadowFullBelow);
    ShadowMatPropBlock.SetFloat(ShaderProps::Alpha, shadowAlpha);
    ShadowMatPropBlockUpdated = true;
    // Both speeds are negative when falling, so max caps the fall. The change counts from the next
    // frame's height.
    UpwardInertia = std::max(MaxFallSpeed, UpwardInertia - LaunchGravity * dt);
    // An enemy thrown upward can't collide until it has passed the top of its arc.
    if (UpwardInertia < 0.0f) CollisionEnabled = true;
    posUpdated = shadowUpdated = true;
    if (bPlayingHitEffect) UpdateHitEffect();
}

// Undoes what the launch calls switched off and restores the speed that drag used up, so the chase
// can start on the next frame.
void GenericEnemy::Land(bool& visualUpdated) {
    Height = 0.0f;
    curState = State::TrackingTarget;
    BaseSpeed = Speed;
    DirVec = DirToTarget();
    Scale.x = DirVec.x > 0.0f ? -1.0f : 1.0f;
    visualUpdated = true;
    CanBeTargeted = true;
    ParticipateInCrowdControl = true;
    CollisionEnabled = true;
    MovementAnimsPaused = false;
}

void GenericEnemy::LaunchFromSpawner(engine::Vector2 speedRange, engine::Vector2 upwardSpeedRange) {
    EnableVisualsAndCollision(true, false, false);
    fSpawnScale = 0.25f;
    DirVec = engine::Vector2(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f)).normalized();
    BaseSpeed = engine::Random::Range(speedRange.x, speedRange.y);
    // The range should be positive: with Height at 0, a speed of zero or less would land the enemy
    // on its first step.
    UpwardInertia = engine::Random::Range(upwardSpeedRange.x, upwardSpeedRange.y);
    Height = 0.0f;
    fSpawnAlpha = 1.0f;
    curState = State::LaunchedFromSpawner;
    CanBeTargeted = false;
    ParticipateInCrowdControl = false;
    CollisionEnabled = false;
    if (Idle) PlayAnim(Idle.get(), false, {});
}

void GenericEnemy::LaunchFromAirStrike(engine::Vector2 direction, float speed) {
    EnableVisualsAndCollision(true, false, false);
    // Used as given, so its length scales the speed; the spawner launch normalises its own.
    DirVec = direction;
    BaseSpeed = speed;
    CanBeTargeted = false;
    ParticipateInCrowdControl = false;
    // Starts out falling, so collision comes on with the first step. From height 2 the fall
    // reaches its cap after 0.375 seconds and lands after about 0.64, while the fade-in takes
    // 0.25.
    UpwardInertia = -1.0f;
    Height = 2.0f;
    curState = State::LaunchedFromSpawner;
    fSpawnScale = 1.0f;
    fSpawnAlpha = 0.0f;
    CollisionEnabled = false;
    if (Idle) PlayAnim(Idle.get(), false, {});
}

// ---- Other hooks ----

void GenericEnemy::Relocate(engine::Vector2 position) {
    EnemyBaseClass::Relocate(position);
    if (Target) {
        MeasureTarget(true);
    } else {
        DirVec = engine::Vector2(1.0f, 0.0f);
    }
    // The time already spent waiting for space still counts.
    curState = State::JustSpawned;
}

void GenericEnemy::EligibleForRespawn() {
    if (EnemyManager* enemies = EnemyManager::Instance.Get()) enemies->RespawnEnemy(*this);
}

void GenericEnemy::ProcessMovementAnims() { WalkWhileMoving(); }

bool GenericEnemy::CanFireImmediately(const std::function<void()>& onComplete) {
    // Not while hidden, and not in flight: a shot would end the arc where the enemy hangs.
    if (curState == State::JustSpawned || curState == State::WaitingForFreeSpace ||
        curState == State::MakeVisibleAfterDelay || curState == State::LaunchedFromSpawner)
        return false;
    // When the base refuses, the enemy is parked in a state that holds its movement until the Fire
    // animation is over.
    if (EnemyBaseClass::CanFireImmediately(onComplete)) return true;
    curState = State::WaitingToLaunchProj;
    return false;
}

void GenericEnemy::OnFireAnimTrigger(int /*trigger*/) { FireWeapon(); }

void GenericEnemy::SpawnerAttacked() {
    if (curState == State::WaitingToBeTriggered) {
        curState = State::TrackingTarget;
        DirVec = DirToTarget();
        MovementAnimsPaused = false;
        CanBeTargeted = true;
        if (Walk) PlayAnim(Walk.get(), false, {});
    }
    // Drawn again on each call, whatever the state, so repeated attacks on the nest keep its
    // guards enraged.
    fRageTimeLeft = engine::Random::Range(RageTimeRange.x, RageTimeRange.y);
}

void GenericEnemy::ConvertToNonTutorial() {
    // Cleared so that a later Init takes one of the ordinary spawn paths.
    IsStaticTutorialEnemy = false;
    MovementAnimsPaused = false;
    curState = State::TrackingTarget;
    DirVec = DirToTarget();
}
