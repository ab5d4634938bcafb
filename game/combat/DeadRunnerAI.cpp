/*
 * Waits until neither the death nor the ghost animation is playing, then reports the owner to the
 * squad that ResetObj took from it.
 */
#include "game/combat/DeadRunnerAI.h"

#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/presentation/AnimBase.h"

void DeadRunnerAI::ResetObj() {
    squad = owner ? owner->Squad : nullptr;
    ShowHealthBar(false);
    PlayDeath();
}

void DeadRunnerAI::FrameUpdate(float inDt, bool& /*posUpdated*/, bool& /*visualsUpdated*/, bool& /*shadowUpdated*/) {
    dt = inDt;
    if (!owner || !squad || !owner->GhostAnim) return;
    if (!owner->GhostAnim->IsPlaying && !DeathPlaying()) squad->CharIsDead(owner);
}
