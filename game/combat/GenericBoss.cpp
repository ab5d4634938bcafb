/*
 * Runs a pooled boss through its states: a pulsing warning decal, a fade-in, then tracking the
 * target until an attack falls due. Attacks are taken in list order, wrapping round. An attack
 * whose Init returns false holds the boss in InAttackEvent until its FrameUpdate returns true; one
 * whose Init returns true runs beside the tracking in concurrentAttacks. PoolCreationInit has to
 * run before Init, because it builds the attack instances and material copies that a spawn uses.
 */
#include "game/combat/GenericBoss.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/Mathf.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/BossAttackEventBase.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadsManager.h"
#include "game/combat/WeaponBase.h"
#include "game/mission/MapBase.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/AnimBase.h"
#include "game/presentation/ShaderProps.h"

namespace {

void SetMatFloat(const engine::MaterialPtr& mat, int id, float value) {
    if (mat) mat->SetFloat(id, value);
}

void Show(engine::SpriteRenderer* renderer, bool shown) {
    if (renderer) renderer->SetEnabled(shown);
}

}  // namespace

// A new raw pointer to one of the boss's own parts needs a line here too, or a cloned boss would
// keep the pointer it was copied with.
void GenericBoss::RemapReferences(const engine::CloneMap& map) {
    EnemyBaseClass::RemapReferences(map);
    for (WeaponBase*& weapon : BossWeapons) map.Remap(weapon);
    map.Remap(IncomingDecal);
    map.Remap(DropAttackDecal);
    map.Remap(DashAttackArrow);
    map.Remap(DropAttackAOE);
    map.Remap(DashAttackArrowTransform);
}

// ---- Pool creation and spawn ----

void GenericBoss::PoolCreationInit() {
    EnemyBaseClass::PoolCreationInit();
    for (WeaponBase* weapon : BossWeapons)
        if (weapon) weapon->PoolCreationInit(this);
    // Own copies, so that one boss's fades never show on another.
    if (IncomingDecal) incomingDecalMat = IncomingDecal->material();
    if (DropAttackDecal) dropAttackDecalMat = DropAttackDecal->material();
    if (DashAttackArrow) dashAttackArrowMat = DashAttackArrow->material();
    bHasAttacks = !AttackEvents.empty();
    attackInstances.clear();
    for (const AttackEvent& entry : AttackEvents) {
        std::shared_ptr<BossAttackEventBase> attack = entry.Attack ? entry.Attack->Instantiate() : nullptr;
        if (attack) attack->AwakeInit(this);
        // A null is stored as well: attackInstances and AttackEvents share iCurAttackIdx, so their
        // positions must match.
        attackInstances.push_back(std::move(attack));
    }
    // IsConcurrent keeps an attack from being listed twice, so this capacity is enough for a whole
    // life without reallocation.
    concurrentAttacks.reserve(AttackEvents.size());
    attacksToRemove.reserve(AttackEvents.size());
    FlyingUpAnim = AnimBase::OwnCopy(FlyingUpAnim);
    DroppingAnim = AnimBase::OwnCopy(DroppingAnim);
    DropLandedAnim = AnimBase::OwnCopy(DropLandedAnim);
    DashWindUpAnim = AnimBase::OwnCopy(DashWindUpAnim);
    DashAttackingAnim = AnimBase::OwnCopy(DashAttackingAnim);
    EnableVisualsAndCollision(false, true, false);
}

void GenericBoss::Init(engine::Vector2 position, PlayableChar* target, uint32_t uniqueId) {
    EnemyBaseClass::Init(position, target, uniqueId);
    DirVec = DirToTarget();
    BaseSpeed = Speed;
    for (WeaponBase* weapon : BossWeapons)
        if (weapon) weapon->Init();
    PauseWeapons(true);
    MovementAnimsPaused = true;
    EnableVisualsAndCollision(false, false, false);
    // Must follow the call above, which hides this decal along with the other two.
    Show(IncomingDecal, true);
    SetMatFloat(incomingDecalMat, ShaderProps::Alpha, 1.0f);
    fPulsePhase = 0.0f;
    CanBeTargeted = false;
    fTimeUntilAppear = IncomingWarningDelay;
    curState = State::JustSpawned;
    if (bHasAttacks) {
        iCurAttackIdx = 0;
        const engine::Vector2 range = AttackEvents.front().DelayRangeBeforeAttack;
        // This delay counts down in Track alone, so the warning and the fade-in use up none of it.
        fTimeUntilAttack = engine::Random::Range(range.x, range.y);
    }
    concurrentAttacks.clear();
}

void GenericBoss::EnableVisualsAndCollision(bool active, bool setRendererImmediately, bool /*ignoreCollision*/) {
    EnemyBaseClass::EnableVisualsAndCollision(active, setRendererImmediately, false);
    // Switching on leaves the decals as they are, which lets the incoming decal stay visible while
    // the boss fades in over it.
    if (active) return;
    Show(DashAttackArrow, false);
    Show(DropAttackDecal, false);
    Show(IncomingDecal, false);
}

// ---- Frame ----

bool GenericBoss::FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& /*shadowUpdated*/) {
    bPosUpdated = false;
    // The base step also steps the boss weapons, once per frame.
    if (BaseUpdate(inDt) || IsDead) return true;
    switch (curState) {
        case State::JustSpawned:
            // The first step reports position and visuals as changed although nothing has moved
            // since the spawn.
            posUpdated = visualUpdated = true;
            curState = State::WaitingToAppear;
            break;
        case State::WaitingToAppear:
            WaitToAppear();
            break;
        case State::Appearing:
            Appear();
            break;
        case State::Tracking:
            Track(visualUpdated);
            break;
        case State::InAttackEvent:
            // An empty attack entry counts as finished at once, so the boss goes back to tracking
            // instead of getting stuck.
            if (BossAttackEventBase* attack = CurrentAttack(); !attack || attack->FrameUpdate(dt, visualUpdated)) {
                NextAttack();
                curState = State::Tracking;
            } else {
                bPosUpdated = true;
            }
            break;
    }
    // Runs in every state, so a concurrent attack continues while another one holds the boss. The
    // distance below is measured after both have had their chance to move it.
    RunConcurrentAttacks(visualUpdated);
    DistFromTargetSqr = Target ? (Target->Pos - Pos).sqrMagnitude() : UnmeasuredDistSqr;
    if (bPosUpdated) posUpdated = true;
    return false;
}

void GenericBoss::WaitToAppear() {
    CollisionEnabled = false;
    fTimeUntilAppear -= dt;
    if (fTimeUntilAppear > 0.0f) {
        fPulsePhase += PulseSpeed * dt;
        // The sine is 0 at both 0 and pi, so wrapping here causes no jump and alpha never drops
        // below the minimum. With a minimum of 0.4, alpha goes from 0.4 up to 1 at half pi and
        // back.
        if (fPulsePhase > engine::Mathf::PI) fPulsePhase -= engine::Mathf::PI;
        SetMatFloat(incomingDecalMat, ShaderProps::Alpha,
                    MinAlphaForPulse + (1.0f - MinAlphaForPulse) * std::sin(fPulsePhase));
        return;
    }
    EnableVisualsAndCollision(true, false, false);
    MovementAnimsPaused = false;
    fFadeVal = 0.0f;
    fCurveStep = FadeInPerSec;
    curState = State::Appearing;
    SetSpriteAlpha(0.0f);
    SetShadowAlpha(0.0f);
}

void GenericBoss::Appear() {
    fFadeVal += fCurveStep * dt;
    const bool done = fFadeVal > 1.0f;
    if (done) fFadeVal = 1.0f;
    SetSpriteAlpha(fFadeVal);
    SetShadowAlpha(fFadeVal);
    // The decal fades out as the boss fades in: at a fade value of 0.25 it still has alpha 0.75.
    // Collision, targeting and weapons wait for the full value.
    SetMatFloat(incomingDecalMat, ShaderProps::Alpha, 1.0f - fFadeVal);
    if (!done) return;
    curState = State::Tracking;
    CollisionEnabled = true;
    CanBeTargeted = true;
    Show(IncomingDecal, false);
    PauseWeapons(false);
}

void GenericBoss::Track(bool& visualUpdated) {
    if (ProcessMovement(visualUpdated)) bPosUpdated = true;
    if (!bHasAttacks) return;
    fTimeUntilAttack -= dt;
    if (fTimeUntilAttack > 0.0f) return;
    if (SquadsManager* squads = SquadsManager::Instance.Get()) squads->ClearLocalSquadBossHits();
    BossAttackEventBase* attack = CurrentAttack();
    // A concurrent attack still running from an earlier round is not started again; its turn is
    // skipped and the next delay begins.
    if (attack && !IsConcurrent(attack)) {
        if (!attack->Init()) {
            // The index stays put here, since CurrentAttack must keep naming this attack until it
            // ends; FrameUpdate advances it then.
            curState = State::InAttackEvent;
            return;
        }
        concurrentAttacks.push_back(attack);
    }
    NextAttack();
}

void GenericBoss::NextAttack() {
    if (!bHasAttacks) return;
    // With three attacks, index 2 gives (2 + 1) % 3 = 0. The check above also keeps an empty list
    // from dividing by zero.
    iCurAttackIdx = (iCurAttackIdx + 1) % static_cast<int32_t>(AttackEvents.size());
    const engine::Vector2 range = AttackEvents[size_t(iCurAttackIdx)].DelayRangeBeforeAttack;
    fTimeUntilAttack = engine::Random::Range(range.x, range.y);
}

bool GenericBoss::IsConcurrent(const BossAttackEventBase* attack) const {
    return std::find(concurrentAttacks.begin(), concurrentAttacks.end(), attack) != concurrentAttacks.end();
}

void GenericBoss::RunConcurrentAttacks(bool& visualUpdated) {
    // Finished attacks are gathered first and erased afterwards, because erasing inside the loop
    // would invalidate its iterators.
    attacksToRemove.clear();
    for (BossAttackEventBase* attack : concurrentAttacks)
        if (attack->FrameUpdate(dt, visualUpdated)) attacksToRemove.push_back(attack);
    for (BossAttackEventBase* attack : attacksToRemove) std::erase(concurrentAttacks, attack);
}

bool GenericBoss::ProcessMovement(bool& visualUpdated) {
    if (BaseSpeed == 0.0f) BaseSpeed = Speed;
    if (CurSpeed <= 0.0f || !Target) return false;
    const engine::Vector2 d = Target->Pos - Pos;
    // The offset is not normalised, so the step shrinks as the boss closes in: at CurSpeed 0.5 and
    // dt 0.02 it moves 0.1 from 10 units away and 0.05 from 5.
    if (d.sqrMagnitude() > StopDistSqr) Pos += d * (CurSpeed * dt);
    DirVec = d.normalized();
    const MapBase* map = MapManager::Instance ? MapManager::Instance->CurMap.Get() : nullptr;
    if (map && map->BoundariesActive) {
        const engine::Vector2 offset = Collider ? Collider->offset() : engine::Vector2::zero;
        // The walls are tested against the collider's centre, so the offset is added here and
        // taken off again when the corrected point becomes Pos.
        const engine::Vector2 centre = Pos + offset;
        engine::Vector3 inside;
        if (StaticUtils::CheckInsideAABox(engine::Vector3(centre.x, centre.y, 0.0f), ColliderRadius, DirVec,
                                          map->TopLeftBoundary, map->BottomRightBoundary, inside)) {
            Pos = engine::Vector2(inside.x, inside.y) - offset;
            HasHadForcedPositionChange = true;
        }
    }
    SetFacingDirection(visualUpdated);
    return true;
}

void GenericBoss::LateFrameUpdate() {
    EnemyBaseClass::LateFrameUpdate();
    // Concurrent attacks get no late step; this is for the attack holding the boss.
    if (curState == State::InAttackEvent)
        if (BossAttackEventBase* attack = CurrentAttack()) attack->LateFrameUpdate();
}

// ---- Weapons, contact, helpers ----

void GenericBoss::ProcessWeapons() {
    for (WeaponBase* weapon : BossWeapons)
        if (weapon) weapon->FrameUpdate(dt);
}

void GenericBoss::PauseWeapons(bool paused) {
    for (WeaponBase* weapon : BossWeapons)
        if (weapon) weapon->SetWeaponPause(paused);
}

// False also covers tracking with concurrent attacks running, as those are not asked about
// contact.
bool GenericBoss::CheckForBossImpactDamage(PlayableChar& member) {
    if (curState != State::InAttackEvent) return false;
    BossAttackEventBase* attack = CurrentAttack();
    return attack && attack->CheckForCustomImpactDamage(member);
}

// The instance stays owned by attackInstances, and the result is null for an empty entry, so
// callers check it.
BossAttackEventBase* GenericBoss::CurrentAttack() const {
    return bHasAttacks ? attackInstances[size_t(iCurAttackIdx)].get() : nullptr;
}

void GenericBoss::SetSpriteAlpha(float alpha) {
    MatPropBlock.SetFloat(ShaderProps::Alpha, alpha);
    // The changed block is marked here, as in SetShadowAlpha, so callers need not do it
    // themselves.
    MatPropBlockUpdated = true;
}

void GenericBoss::SetShadowAlpha(float alpha) {
    ShadowMatPropBlock.SetFloat(ShaderProps::Alpha, alpha);
    ShadowMatPropBlockUpdated = true;
}

// Without an animation nothing changes and movement animations keep running. After a true result
// they stay paused, as nothing here resumes them.
bool GenericBoss::PlayAttackAnim(const std::shared_ptr<AnimBase>& anim) {
    if (!anim) return false;
    MovementAnimsPaused = true;
    PlayAnim(anim.get(), true, {});
    return true;
}

void GenericBoss::PlayIdle() {
    if (Idle) PlayAnim(Idle.get(), true, {});
}
