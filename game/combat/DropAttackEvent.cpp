/*
 * Runs the boss's drop attack as a chain of states, one per frame step, each of which sets up the
 * timer or curve of the next before handing over. Init must run before the first FrameUpdate,
 * because it rewinds the chain and takes the boss out of targeting and collision. FrameUpdate
 * returns true once, when the delay after landing has run out and the boss has been given back its
 * weapons, collision and idle animation. The curve position and step are shared by the flight up,
 * the fade-in and the drop, so each hand-over has to set them again.
 */
#include "game/combat/DropAttackEvent.h"

#include <algorithm>
#include <span>

#include "engine/core/Mathf.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/GenericBoss.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/PlayableChar.h"
#include "game/mission/GameManager.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/ShaderProps.h"
#include "game/presentation/VFXManager.h"

void DropAttackEvent::AwakeInit(GenericBoss* owner) {
    BossAttackEventBase::AwakeInit(owner);
    // Squared once here for the tracking step, which takes both forms of the limit: 0.3 gives
    // 0.09. A later change of the limit would need this run again.
    fMaxTrackSpeedSqr = MaxDropAttackTrackSpeedPerSec * MaxDropAttackTrackSpeedPerSec;
    DropLandingVFX.Init();
}

bool DropAttackEvent::Init() {
    curState = State::DropFlyingUp;
    boss->CollisionEnabled = false;
    boss->ParticipateInCrowdControl = false;
    boss->CanBeTargeted = false;
    fCurvePos = 0.0f;
    // Curve positions run from 0 to 1, so the step is the inverse of the duration: 1.5 seconds
    // gives about 0.67 per second. The duration must not be 0.
    fCurveStep = 1.0f / DropAttackFlyingUpTime;
    boss->PlayAttackAnim(boss->FlyingUpAnim);
    if (boss->DropAttackDecal) boss->DropAttackDecal->SetEnabled(true);
    boss->SetSpriteAlpha(1.0f);
    boss->SetShadowAlpha(1.0f);
    fMarkerAlpha = 0.0f;
    SetMarkerFloat(ShaderProps::Alpha, 0.0f);
    SetMarkerFloat(ShaderProps::Radius, 0.0f);
    // Set already here but not counted down until the tracking state, so the flight up takes
    // nothing from it.
    fTimeLeft = TrackingTime;
    boss->PauseWeapons(true);
    // Kept for a boss without a safe area collider; with one, the end of the attack reads the
    // radius from the collider instead.
    fAvoidRadiusBefore = boss->AutoPlaySafeAreaRadius;
    if (boss->DropAttackAOE) boss->AutoPlaySafeAreaRadius = boss->DropAttackAOE->radius() * AvoidanceRadiusScale;
    return false;
}

bool DropAttackEvent::FrameUpdate(float inDt, bool& visualUpdated) {
    dt = inDt;
    // Set again on each step, so collision switched on elsewhere during the attack lasts no longer
    // than the next step. The last state turns it back on after this line.
    boss->CollisionEnabled = false;
    switch (curState) {
        case State::DropFlyingUp:
            FlyUp();
            break;
        case State::DropTrackingPlayer:
            TrackTarget(visualUpdated);
            break;
        case State::DropAppearing:
            AppearAbove();
            break;
        case State::Dropping:
            Drop();
            break;
        case State::DelayAfterDrop:
            fTimeLeft -= dt;
            if (fTimeLeft > 0.0f) break;
            boss->CollisionEnabled = true;
            boss->CanBeTargeted = true;
            boss->PauseWeapons(false);
            boss->PlayIdle();
            boss->MovementAnimsPaused = false;
            boss->AutoPlaySafeAreaRadius =
                boss->AutoPlaySafeAreaCollider ? boss->AutoPlaySafeAreaCollider->radius() : fAvoidRadiusBefore;
            return true;
    }
    return false;
}

void DropAttackEvent::FlyUp() {
    fCurvePos += fCurveStep * dt;
    if (fCurvePos < 1.0f) {
        boss->Height = FlyUpCurve.Evaluate(fCurvePos) * FlyingUpMaxHeight;
        const float alpha = FlyUpFadeOutCurve.Evaluate(fCurvePos);
        boss->SetSpriteAlpha(alpha);
        boss->SetShadowAlpha(alpha);
        return;
    }
    curState = State::DropTrackingPlayer;
    // From here the boss is only a position with a marker. The decal is switched on after this
    // call so that the marker shows whatever the call did to it.
    boss->EnableVisualsAndCollision(false, false, false);
    if (boss->DropAttackDecal) boss->DropAttackDecal->SetEnabled(true);
    fMarkerAlpha = 0.0f;
    SetMarkerFloat(ShaderProps::Alpha, 0.0f);
    if (!SnapToPlayerPosAfterFade || !boss->Target) return;
    const engine::Vector2 target = boss->Target->Pos;
    // The direction has to be taken before the position is overwritten below, since afterwards
    // there would be no distance left to measure.
    boss->DirVec = (target - boss->Pos).normalized();
    engine::Vector2 inside;
    boss->Pos = KeepInsideWalls(target, boss->DirVec, inside) ? inside : target;
}

void DropAttackEvent::TrackTarget(bool& visualUpdated) {
    // At 2 per second the marker is fully opaque after half a second, whatever the tracking time.
    fMarkerAlpha = std::min(1.0f, fMarkerAlpha + MarkerFadeInPerSec * dt);
    SetMarkerFloat(ShaderProps::Alpha, fMarkerAlpha);
    if (boss->Target) {
        boss->Pos = LerpToTargetPos(boss->Pos, boss->Target->Pos, DropAttackTrackLerpSpeed, fMaxTrackSpeedSqr,
                                    MaxDropAttackTrackSpeedPerSec);
        boss->SetFacingDirection(visualUpdated);
    }
    fTimeLeft -= dt;
    // The ring grows during the second half of the tracking time.
    const float half = TrackingTime * 0.5f;
    // With 1.5 seconds of tracking, half is 0.75: the clamp holds the ring at 0 until 0.75 seconds
    // are left, then it reads 0.5 at 0.375 left and 1 at the end.
    SetMarkerFloat(ShaderProps::Radius, engine::Mathf::Clamp01((half - fTimeLeft) / half));
    if (fTimeLeft > 0.0f) return;
    curState = State::DropAppearing;
    fFadeVal = 0.0f;
    fCurveStep = 1.0f / AppearTime;
    boss->EnableVisualsAndCollision(true, false, false);
    boss->SetSpriteAlpha(0.0f);
    // Placed at the height where the drop curve starts, so that the boss does not jump when the
    // fade-in ends and the drop begins.
    boss->Height = DroppingCurve.Evaluate(0.0f) * FlyingUpMaxHeight;
    fTimeLeft = 0.0f;
}

void DropAttackEvent::AppearAbove() {
    // Only the alpha changes here. The boss no longer follows the target, so the landing point is
    // already fixed and there is time to step out of it.
    fFadeVal += fCurveStep * dt;
    const bool shown = fFadeVal >= 1.0f;
    if (shown) fFadeVal = 1.0f;
    boss->SetSpriteAlpha(fFadeVal);
    if (!shown) return;
    curState = State::Dropping;
    fCurvePos = 0.0f;
    fCurveStep = 1.0f / DroppingTime;
    if (!boss->PlayAttackAnim(boss->DroppingAnim)) boss->PlayIdle();
}

void DropAttackEvent::Drop() {
    fCurvePos += fCurveStep * dt;
    // The curve is not evaluated at or past 1; Land sets the height to exactly 0, so the boss ends
    // on the ground even if the curve does not.
    if (fCurvePos < 1.0f) {
        boss->Height = DroppingCurve.Evaluate(fCurvePos) * FlyingUpMaxHeight;
        return;
    }
    Land();
}

void DropAttackEvent::Land() {
    boss->Height = 0.0f;
    curState = State::DelayAfterDrop;
    fTimeLeft = DelayAfterDrop;
    if (boss->DropAttackDecal) boss->DropAttackDecal->SetEnabled(false);
    // The flight up faded the shadow along with the sprite, but the fade-in brings back only the
    // sprite.
    boss->SetShadowAlpha(1.0f);
    const GameManager* gm = GameManager::Instance.Get();
    if (GameplayCam* cam = gm ? gm->GameCam.Get() : nullptr) cam->ShakeScreen(LandingShakeSeconds);
    if (boss->DropAttackAOE) {
        const engine::Vector2 offset = boss->DropAttackAOE->offset();
        // The collider's offset is in the boss's local space, so it is scaled to world size first:
        // an offset of 0.2 on a boss of scale 2 moves the centre by 0.4.
        const engine::Vector2 centre = boss->Pos + engine::Vector2(offset.x * boss->Scale.x, offset.y * boss->Scale.y);
        OrdnanceManager::CheckForDamageFromAOE(centre, boss->DropAttackAOE->radius(), std::span(hits),
                                               DropAttackDamagePercent, boss, false, true, 0.0f);
    }
    if (DropLandingVFX.Valid)
        if (VFXManager* effects = VFXManager::Instance.Get()) effects->Play(boss->Pos.x, boss->Pos.y, DropLandingVFX);
    if (!boss->PlayAttackAnim(boss->DropLandedAnim)) boss->PlayIdle();
}

void DropAttackEvent::SetMarkerFloat(int id, float value) const {
    if (const engine::MaterialPtr& marker = boss->DropAttackDecalMat()) marker->SetFloat(id, value);
}
