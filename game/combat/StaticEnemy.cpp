/*
 * Steps a stationary enemy through its states, at most one change per frame: a hidden first frame,
 * the warning marker, appearing, then a loop of waiting and striking. `FrameUpdate` runs the base
 * step and the off-screen lifetime before the state step. `fDelay` is shared by the states: it
 * counts down while the marker shows and between attacks, and up during a strike. The end of an
 * animation, not a timer, moves the enemy out of appearing and attacking.
 */
#include "game/combat/StaticEnemy.h"

#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/Mathf.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/PlayableChar.h"
#include "game/presentation/AnimBase.h"

namespace {

// A missing animation counts as finished, so waiting on it ends at the next step instead of
// blocking the state.
bool Playing(const std::shared_ptr<AnimBase>& anim) { return anim && anim->IsPlaying; }

}  // namespace

void StaticEnemy::RemapReferences(const engine::CloneMap& map) {
    EnemyBaseClass::RemapReferences(map);
    map.Remap(AnticipationRenderer);
    map.Remap(DamageArea);
}

void StaticEnemy::PoolCreationInit() {
    EnemyBaseClass::PoolCreationInit();
    // The state step reads `IsPlaying` on these, so an animation shared with another enemy would
    // move both through their states together.
    AppearAnim = AnimBase::OwnCopy(AppearAnim);
    AttackAnim = AnimBase::OwnCopy(AttackAnim);
    // Only its shape is read; switched on it would answer the physics queries as a body.
    if (DamageArea) DamageArea->SetEnabled(false);
}

void StaticEnemy::Init(engine::Vector2 position, PlayableChar* target, uint32_t uniqueId) {
    EnemyBaseClass::Init(position, target, uniqueId);
    CanBeTargeted = false;
    CollisionEnabled = false;
    curState = State::FirstFrame;
    MovementAnimsPaused = true;
    fLifetime = LifeTimeWhenOffscreen;
    DistFromTargetSqr = Target ? (Target->Pos - position).sqrMagnitude() : UnmeasuredDistSqr;
    EnableVisualsAndCollision(false, false, false);
}

void StaticEnemy::SetParentSpawner(SpawnFactory* spawner) {
    EnemyBaseClass::SetParentSpawner(spawner);
    const float a = engine::Random::Range(0.0f, 2.0f * engine::Mathf::PI);
    const float r = engine::Random::Range(PatrolDistFromStartPos.x, PatrolDistFromStartPos.y);
    // The offset is added to the current position, so that must already be the nest's. The angle
    // counts from straight up: with a = 0 and r = 2 the guard stands (0, 2) from the nest.
    Pos += engine::Vector2(std::sin(a), std::cos(a)) * r;
}

void StaticEnemy::Setup() {
    EnableVisualsAndCollision(false, false, false);
    // Must follow the hiding call above, which switches the marker off.
    if (AnticipationRenderer) AnticipationRenderer->SetEnabled(true);
    curState = State::WaitingToAppear;
    CanBeTargeted = false;
    CollisionEnabled = false;
    BaseSpeed = 0.0f;
    fDelay = AnticipationDelay;
    fLifetime = LifeTimeWhenOffscreen;
    StopAnim();
    // Sprites are drawn facing left.
    if (engine::Random::Range(0, 100) < 50) {
        DirVec.x = 1.0f;
        Scale = engine::Vector3(-1.0f, 1.0f, 1.0f);
    } else {
        DirVec.x = -1.0f;
        Scale = engine::Vector3(1.0f, 1.0f, 1.0f);
    }
    for (AnimBase* anim : {AppearAnim.get(), Idle.get(), AttackAnim.get()})
        if (anim) anim->Init();
}

// ---- Frame ----

bool StaticEnemy::FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& shadowUpdated) {
    bPosUpdated = false;
    BaseUpdate(inDt);
    if (!StepLifetime()) return true;
    StepState(posUpdated, visualUpdated, shadowUpdated);
    if (bPosUpdated) posUpdated = true;
    return false;
}

// Each visible frame refills the whole lifetime: with 10 seconds, an enemy unseen for 9 and then
// seen for one frame has 10 again. An enemy without a renderer counts as unseen.
bool StaticEnemy::StepLifetime() {
    if (IsSpawnerGuard || IsRecyclable || LifeTimeWhenOffscreen == EndlessLifetime) return true;
    if (TheRenderer && TheRenderer->isVisible()) {
        fLifetime = LifeTimeWhenOffscreen;
        return true;
    }
    fLifetime -= dt;
    if (fLifetime > 0.0f) return true;
    if (EnemyManager* enemies = EnemyManager::Instance.Get()) enemies->QueueForReturnToPool(this);
    return false;
}

void StaticEnemy::StepState(bool& posUpdated, bool& visualUpdated, bool& shadowUpdated) {
    switch (curState) {
        case State::FirstFrame:
            Setup();
            posUpdated = visualUpdated = shadowUpdated = true;
            break;
        case State::WaitingToAppear:
            fDelay -= dt;
            if (fDelay > 0.0f) {
                CollisionEnabled = false;
                break;
            }
            EnableVisualsAndCollision(true, false, false);
            if (AnticipationRenderer) AnticipationRenderer->SetEnabled(false);
            PlayAnim(AppearAnim.get(), true, {});
            curState = State::Appearing;
            break;
        case State::Appearing:
            if (Playing(AppearAnim)) break;
            CanBeTargeted = true;
            CollisionEnabled = true;
            BackToReady();
            break;
        case State::Ready:
            MeasureTarget();
            fDelay -= dt;
            if (fDelay > 0.0f) break;
            PlayAnim(AttackAnim.get(), true, {});
            curState = State::Attacking;
            fDelay = 0.0f;
            bDoneAttackCheck = false;
            break;
        case State::Attacking:
            // At most one damage check per strike, and only while the animation still plays, so
            // one shorter than the check time does no damage. With the check at 0.1 and frames of
            // 0.04 seconds, the sum goes 0.04, 0.08, 0.12 and the third frame strikes.
            if (Playing(AttackAnim) && !bDoneAttackCheck) {
                fDelay += dt;
                if (fDelay >= TimeIntoAttackAnimToCheckAoE) Attack();
            }
            if (!Playing(AttackAnim)) BackToReady();
            break;
    }
}

void StaticEnemy::BackToReady() {
    PlayAnim(Idle.get(), true, {});
    curState = State::Ready;
    fDelay = engine::Random::Range(AttackDelayRange.x, AttackDelayRange.y);
}

void StaticEnemy::Attack() {
    // Set before the early return, so an enemy without a damage area does not come back here for
    // the rest of the animation.
    bDoneAttackCheck = true;
    if (!DamageArea) return;
    const engine::Vector2 offset = DamageArea->offset();
    // The scale's sign mirrors the circle along with the sprite: at (3, 1) facing right, scale x
    // is -1 and an offset of (0.5, 0.2) puts the centre at (2.5, 1.2).
    const engine::Vector2 centre = Pos + engine::Vector2(offset.x * Scale.x, offset.y * Scale.y);
    // The squad only, and no push.
    OrdnanceManager::CheckForDamageFromAOE(centre, DamageArea->radius(), Hits, DamagePercentOnAttack, this, false,
                                           true, 0.0f);
}

void StaticEnemy::MeasureTarget() {
    if (Target) DistFromTargetSqr = (Target->Pos - Pos).sqrMagnitude();
}

// ---- Other hooks ----

void StaticEnemy::EnableVisualsAndCollision(bool active, bool setRendererImmediately, bool /*ignoreCollision*/) {
    EnemyBaseClass::EnableVisualsAndCollision(active, setRendererImmediately, false);
    if (!active && AnticipationRenderer) AnticipationRenderer->SetEnabled(false);
}

void StaticEnemy::EligibleForRespawn() {
    if (EnemyManager* enemies = EnemyManager::Instance.Get()) enemies->RespawnEnemy(*this);
    Setup();
    bHasBeenInView = false;
    fTimeOutOfView = 0.0f;
}
