/*
 * Draws the camera picture through the fade material while the game manager's fade is on.
 */
#include "game/presentation/FadePostProcessPass.h"

#include "game/mission/GameManager.h"

bool PostProcessFade::IsActive() const { return GameManager::Instance && GameManager::Instance->PostProcessFadeActive; }

bool FadePostProcessPass::IsActive() { return engine::VolumeManager::stack().GetComponent<PostProcessFade>()->IsActive(); }

void FadePostProcessPass::RecordBlits(engine::CommandBuffer& cmd) {
    cmd.Blit(source, destA, GameManager::Instance->PostProcessFadeMaterial, 0);
    // The tinted picture returns by a plain copy, so the tint applies once.
    cmd.Blit(destA, source);
}
