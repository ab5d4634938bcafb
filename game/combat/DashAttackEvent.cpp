/*
 * Drives a boss dash as a state machine: charge up, pull back, dash with a slowing tail, then cool
 * down. Init starts the charge and pauses the boss's weapons, and FrameUpdate runs the current
 * state's step until the cooldown ends, when it resumes the weapons and returns true. The steps
 * share boss->DirVec as the heading, which the charge aims and a bounce reverses. fTimeLeft times
 * the charge and the cooldown, while fCurvePos runs from 0 to 1 for the pull-back and again for
 * the slowdown, so each change of state must set them up anew.
 */
#include "game/combat/DashAttackEvent.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/BarrierManager.h"
#include "game/combat/GenericBoss.h"
#include "game/combat/PlayableChar.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/ShaderProps.h"
#include "game/presentation/VFXManager.h"

void DashAttackEvent::AwakeInit(GenericBoss* owner) {
    BossAttackEventBase::AwakeInit(owner);
    // Squared once here and handed to LerpToTargetPos along with the plain limit; the default 0.1
    // gives 0.01.
    fMaxTrackSpeedSqr = MaxDashChargeTrackSpeedPerSec * MaxDashChargeTrackSpeedPerSec;
}

bool DashAttackEvent::Init() {
    fTimeLeft = DashChargeUpTime;
    dashStartPoint = boss->Pos;
    // Without a target the aim point is the boss's own position, which gives no direction to turn
    // the arrow to; SetArrowDir then leaves its rotation alone.
    dashTargetPoint = boss->Target ? boss->Target->Pos : boss->Pos;
    curState = State::DashChargingUp;
    if (boss->DashAttackArrow) boss->DashAttackArrow->SetEnabled(true);
    if (const engine::MaterialPtr& arrow = boss->DashAttackArrowMat()) arrow->SetFloat(ShaderProps::Fill, 0.0f);
    SetArrowAlpha(0.0f);
    boss->DirVec = (dashTargetPoint - boss->Pos).normalized();
    SetArrowDir();
    if (boss->DashAttackArrowTransform)
        boss->DashAttackArrowTransform->SetPosition(engine::Vector3(dashStartPoint.x, dashStartPoint.y, 0.0f));
    boss->PauseWeapons(true);
    boss->PlayAttackAnim(boss->DashWindUpAnim);
    ImpactVFX.Init();
    return false;
}

bool DashAttackEvent::FrameUpdate(float inDt, bool& visualUpdated) {
    dt = inDt;
    switch (curState) {
        case State::DashChargingUp:
            ChargeUp();
            break;
        case State::PullingBack:
            PullBack(visualUpdated);
            break;
        case State::Dashing:
            Dash(visualUpdated);
            break;
        case State::DashCooldown:
            fTimeLeft -= dt;
            if (fTimeLeft <= 0.0f) {
                boss->PauseWeapons(false);
                return true;
            }
            break;
    }
    return false;
}

void DashAttackEvent::ChargeUp() {
    fTimeLeft -= dt;
    if (fTimeLeft <= 0.0f) {
        curState = State::PullingBack;
        fCurvePos = 0.0f;
        fCurveStep = 1.0f / DrawbackTime;
        // The aim point is reused as the end of the pull-back, behind the boss. The aim itself
        // lives on in DirVec, which is no longer changed by tracking after this.
        dashTargetPoint = boss->Pos - boss->DirVec * DrawbackDistance;
        return;
    }
    if (const engine::MaterialPtr& arrow = boss->DashAttackArrowMat())
        arrow->SetFloat(ShaderProps::Fill, (DashChargeUpTime - fTimeLeft) / DashChargeUpTime);
    if (TrackPlayerDuringChargeUp && boss->Target) {
        // The aim point trails the target instead of jumping to it, so a moving target can get out
        // of the line of the dash.
        dashTargetPoint = LerpToTargetPos(dashTargetPoint, boss->Target->Pos, DashChargeTrackLerpSpeed,
                                          fMaxTrackSpeedSqr, MaxDashChargeTrackSpeedPerSec);
        boss->DirVec = (dashTargetPoint - boss->Pos).normalized();
        SetArrowDir();
    }
    SetArrowAlpha(std::min(1.0f, fArrowAlpha + ArrowFadeInPerSec * dt));
}

void DashAttackEvent::PullBack(bool& visualUpdated) {
    fCurvePos += fCurveStep * dt;
    if (fCurvePos >= 1.0f) {
        curState = State::Dashing;
        fDistLeft = DashDistance;
        // When PlayAttackAnim returns false, the movement animations are let run during the dash
        // instead.
        if (!boss->PlayAttackAnim(boss->DashAttackingAnim)) boss->MovementAnimsPaused = false;
        bDecelerating = false;
    }
    // Placed from the fixed start point each frame rather than moved by steps, so the pull-back
    // does not depend on the frame rate.
    boss->Pos = dashStartPoint + (dashTargetPoint - dashStartPoint) * DrawbackCurve.Evaluate(fCurvePos);
    boss->SetFacingDirection(visualUpdated);
}

// Full speed lasts until DashDistance is used up, then the speed falls evenly to zero over
// DecelTime. With the defaults that is 1.5 units in 0.3 seconds, plus a slide of about 1.25 units
// in 0.5 seconds. Both parts count as Dashing, so the boss still deals impact damage while it
// slows.
void DashAttackEvent::Dash(bool& visualUpdated) {
    if (!bDecelerating) {
        boss->Pos += boss->DirVec * (DashSpeed * dt);
        fDistLeft -= DashSpeed * dt;
        if (fDistLeft <= 0.0f) {
            bDecelerating = true;
            fCurvePos = 0.0f;
            fCurveStep = 1.0f / DecelTime;
        }
    } else {
        fCurvePos += fCurveStep * dt;
        if (fCurvePos >= 1.0f) {
            fCurvePos = 1.0f;
            curState = State::DashCooldown;
            fTimeLeft = CooldownAfterDash;
            boss->PlayIdle();
            boss->MovementAnimsPaused = false;
            if (boss->DashAttackArrow) boss->DashAttackArrow->SetEnabled(false);
        }
        boss->Pos += boss->DirVec * (DashSpeed * (1.0f - engine::Mathf::Clamp01(fCurvePos)) * dt);
        // The arrow is gone halfway through the slowdown: at a position of 0.25 its alpha is 0.5,
        // at 0.5 it is 0.
        SetArrowAlpha(std::max(0.0f, 1.0f - 2.0f * fCurvePos));
    }
    CheckWalls();
    boss->SetFacingDirection(visualUpdated);
}

void DashAttackEvent::CheckWalls() {
    engine::Vector2 inside;
    if (!KeepInsideWalls(boss->Pos, boss->DirVec, inside)) return;
    if (!BounceOffBarriers) {
        boss->Pos = inside;
        // Using up the distance makes the next Dash call begin the slowdown. During the slowdown
        // it changes nothing.
        fDistLeft = 0.0f;
        return;
    }
    const engine::Vector2 offset = boss->Collider ? boss->Collider->offset() : engine::Vector2::zero;
    const engine::Vector2 centre = boss->Pos + offset;
    const float r = boss->ColliderRadius;
    const engine::Vector2 tl = BarrierManager::MapTL;
    const engine::Vector2 br = BarrierManager::MapBR;
    engine::Vector2& dir = boss->DirVec;
    // A side counts only while the boss heads for it, so a boss that has just turned is not turned
    // back. Both axes are tested, so a corner reverses both. With the left wall at -3, radius 0.5
    // and offset 0.1, the boss is put at -2.6, and its circle just touches the wall.
    if (dir.x < 0.0f && centre.x - r < tl.x) {
        dir.x = -dir.x;
        boss->Pos.x = tl.x + r - offset.x;
    } else if (dir.x > 0.0f && centre.x + r > br.x) {
        dir.x = -dir.x;
        boss->Pos.x = br.x - r - offset.x;
    }
    if (dir.y < 0.0f && centre.y - r < br.y) {
        dir.y = -dir.y;
        boss->Pos.y = br.y + r - offset.y;
    } else if (dir.y > 0.0f && centre.y + r > tl.y) {
        dir.y = -dir.y;
        boss->Pos.y = tl.y - r - offset.y;
    }
}

// Keeps the arrow at the point where the attack began while the boss moves away from it.
void DashAttackEvent::LateFrameUpdate() {
    if (curState != State::PullingBack && curState != State::Dashing) return;
    if (boss->DashAttackArrowTransform)
        boss->DashAttackArrowTransform->SetPosition(engine::Vector3(dashStartPoint.x, dashStartPoint.y, 0.0f));
}

bool DashAttackEvent::CheckForCustomImpactDamage(PlayableChar& member) {
    if (curState != State::Dashing) return false;
    // A member already hit is still reported as handled, but takes no second impact.
    if (member.HitByBossAttack) return true;
    member.HitByBossAttack = true;
    member.TakeDamage(DamagePercentUponImpact, boss);
    if (ImpactVFX.Valid)
        if (VFXManager* effects = VFXManager::Instance.Get()) effects->Play(member.Pos.x, member.Pos.y, ImpactVFX);
    return true;
}

void DashAttackEvent::SetArrowDir() {
    if (!boss->DashAttackArrowTransform || boss->DirVec == engine::Vector2::zero) return;
    boss->DashAttackArrowTransform->SetRotation(engine::Quaternion::LookRotation(
        engine::Vector3::forward, engine::Vector3(boss->DirVec.x, boss->DirVec.y, 0.0f)));
}

void DashAttackEvent::SetArrowAlpha(float alpha) {
    fArrowAlpha = alpha;
    if (const engine::MaterialPtr& arrow = boss->DashAttackArrowMat()) arrow->SetFloat(ShaderProps::Alpha, alpha);
}
