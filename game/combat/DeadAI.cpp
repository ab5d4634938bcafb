/*
 * Runs a dead member until its squad leader revives it. ResetObj plays the death and clears the
 * timer; FrameUpdate then waits for the death animation to end before showing the ghost, and fills
 * or drains fReviveTimer by the leader's distance. The ring shows that timer through the material
 * copy made in AwakeInit.
 */
#include "game/combat/DeadAI.h"

#include "engine/render/SpriteRenderer.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/presentation/AnimBase.h"
#include "game/presentation/ShaderProps.h"

void DeadAI::AwakeInit(PlayableChar* inOwner) {
    ControlBase::AwakeInit(inOwner);
    engine::SpriteRenderer* ring = owner ? owner->ReviveRenderer : nullptr;
    // Without a ring or its material reviveMatInst stays null, and SetProgress does nothing.
    if (!ring || !ring->sharedMaterial) return;
    reviveMatInst = engine::Material::Copy(*ring->sharedMaterial);
    ring->sharedMaterial = reviveMatInst;
}

void DeadAI::ResetObj() {
    squad = owner ? owner->Squad : nullptr;
    ShowHealthBar(false);
    fReviveTimer = 0.0f;
    PlayDeath();
}

void DeadAI::FrameUpdate(float inDt, bool& /*posUpdated*/, bool& /*visualsUpdated*/, bool& /*shadowUpdated*/) {
    dt = inDt;
    if (!owner) return;
    // The ghost shows once the death animation has ended.
    if (owner->GhostAnim && !owner->GhostAnim->IsPlaying && !DeathPlaying())
        ActivateOffscreenIndicator();
    engine::SpriteRenderer* ring = owner->ReviveRenderer;
    const PlayableChar* leader = squad ? squad->Leader : nullptr;
    const float reach = 2.0f * ReviveRadius;
    // Both sides are squared to avoid a root: the default radius 0.2 gives a reach of 0.4,
    // compared as 0.16.
    if (leader && !leader->IsDead() && (owner->Pos - leader->Pos).sqrMagnitude() < reach * reach) {
        fReviveTimer += ReviveFillSpeed * dt;
        if (fReviveTimer >= ReviveTime) {
            owner->Revive();
            return;
        }
        if (ring && !ring->enabled()) ring->SetEnabled(true);
        SetProgress();
    } else if (ring && ring->enabled()) {
        // Leaving does not lose the progress at once: with the defaults, one second of filling
        // takes two seconds to drain. The ring is hidden when the timer reaches zero, which also
        // ends the draining.
        fReviveTimer -= ReviveDrainSpeed * dt;
        if (fReviveTimer <= 0.0f) {
            ring->SetEnabled(false);
            fReviveTimer = 0.0f;
        }
        SetProgress();
    }
}

void DeadAI::SetProgress() {
    if (reviveMatInst) reviveMatInst->SetFloat(ShaderProps::Progress, fReviveTimer / ReviveTime);
}

void DeadAI::ActivateOffscreenIndicator() {
    if (!owner) return;
    if (owner->GhostAnim) owner->PlayAnim(owner->GhostAnim.get(), true, {});
    // The speech bubble is switched on only while the offscreen indicator is not active, so this
    // call does not add it to an indicator already showing.
    const bool indicatorShown = owner->OffscreenIndicatorContainer && owner->OffscreenIndicatorContainer->activeSelf();
    if (!indicatorShown) {
        if (owner->GhostSpeechBubbleBg) owner->GhostSpeechBubbleBg->SetEnabled(true);
        if (owner->GhostSpeechBubbleHeart) owner->GhostSpeechBubbleHeart->SetEnabled(true);
    }
    const float facing = owner->VisualsContainerTransform ? owner->VisualsContainerTransform->localScale.x
                                                          : owner->Scale.x;
    if (owner->GhostSpeechBubbleHeart) owner->GhostSpeechBubbleHeart->flipX = facing < 0.0f;
}
