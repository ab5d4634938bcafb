/*
 * Moves a squad member to its post: SetTargetSquadPos records both ends and the pace, and
 * FrameUpdate advances the run and refreshes the facing, also after arrival.
 */
#include "game/combat/DefenseSquadAI.h"

#include "engine/core/Mathf.h"
#include "game/combat/PlayableChar.h"
#include "game/presentation/DefenseHUD.h"
#include "game/presentation/WeaponInfoHUD.h"

void DefenseSquadAI::ResetObj() {
    bRunningToPos = false;
    if (owner) owner->CollisionEnabled = false;
}

void DefenseSquadAI::SetTargetSquadPos(engine::Vector2 target) {
    startPos = owner ? owner->Pos : engine::Vector2::zero;
    targetPos = target;
    fCurvePos = 0.0f;
    // The run's progress goes from 0 to 1, so 0.75 seconds gives a step of 1.33 per second. A
    // MoveTime of zero or less gives a run of one second instead of a division by zero.
    fCurveTimestep = MoveTime > 0.0f ? 1.0f / MoveTime : 1.0f;
    bRunningToPos = true;
    DefenseHUD* hud = DefenseHUD::Instance.Get();
    if (hud && hud->WeaponHUD) hud->WeaponHUD->Activate(owner);
}

void DefenseSquadAI::SetFacingDirection(float x) {
    if (owner && x != 0.0f) owner->DirVec.x = x < 0.0f ? -1.0f : 1.0f;
}

void DefenseSquadAI::FrameUpdate(float inDt, bool& posUpdated, bool& visualsUpdated, bool& /*shadowUpdated*/) {
    dt = inDt;
    if (!owner) return;
    if (bRunningToPos) {
        fCurvePos += fCurveTimestep * dt;
        if (fCurvePos >= 1.0f) {
            fCurvePos = 1.0f;
            bRunningToPos = false;
        }
        // Interpolated from the fixed start, so errors do not add up; the clamp keeps a curve that
        // overshoots from carrying the member past either end.
        owner->Pos = startPos + (targetPos - startPos) * engine::Mathf::Clamp01(MoveToTargetCurve.Evaluate(fCurvePos));
        posUpdated = true;
    }
    owner->SetFacingDirection(visualsUpdated);
}
