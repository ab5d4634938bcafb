/*
 * Once the death animation is over, this starts the owner's ghost animation and moves and fades
 * the character until its squad is asked to remove it. ResetObj stores the x that the sway swings
 * round, so it has to run with the character already at its place of death.
 */
#include "game/combat/DeadArenaAI.h"

#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/mission/Consts.h"
#include "game/presentation/AnimBase.h"
#include "game/presentation/ShaderProps.h"

void DeadArenaAI::ResetObj() {
    ShowHealthBar(false);
    PlayDeath();
    if (!owner) return;
    if (owner->Shadow) owner->Shadow->SetEnabled(false);
    fAlpha = 1.0f;
    fBaseX = owner->Pos.x;
}

void DeadArenaAI::FrameUpdate(float inDt, bool& posUpdated, bool& /*visualsUpdated*/, bool& /*shadowUpdated*/) {
    dt = inDt;
    if (!owner || !owner->GhostAnim) return;
    AnimBase& ghost = *owner->GhostAnim;
    if (!ghost.IsPlaying) {
        if (!DeathPlaying()) owner->PlayAnim(&ghost, true, {});
        return;
    }
    owner->Height += UpwardSpeedPerSec * dt;
    fSinPos += dt * SwaySpeed;
    if (fSinPos >= Consts::TwoPI) fSinPos -= Consts::TwoPI;
    // Computed from the stored base rather than added to the last x, so the sway cannot drift.
    owner->Pos.x = fBaseX + SwaySize * std::sin(fSinPos);
    posUpdated = true;
    fAlpha -= FadeSpeedPerSec * dt;
    if (fAlpha <= 0.0f) {
        // The faded-out frame ends here, so no alpha of zero or below reaches the material.
        if (owner->Squad) owner->Squad->QueueCharForRemoval(owner);
        return;
    }
    owner->MatPropBlock.SetFloat(ShaderProps::Alpha, fAlpha);
    owner->MatPropBlockUpdated = true;
}
