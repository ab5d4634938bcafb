/*
 * Draws the scene's glow at low resolution, blurs it and lays it over the camera picture. The base
 * class's Execute asks IsActive, then has RecordBlits fill the command buffer, and calls
 * AfterExecute once those commands have been executed. The three pooled buffers are the state
 * carried between the last two steps.
 */
#include "game/presentation/BloomPostProcessPass.h"

#include "game/mission/GameManager.h"
#include "game/mission/MissionManager.h"
#include "game/mission/SceneManagerBase.h"
#include "game/presentation/GameplayCam.h"

namespace {

constexpr int kBloomWidth = 128;

// Null when no scene manager exists or the current one carries no emission data; RecordBlits then
// records nothing.
const EmissionSceneData* CurrentGlowLayer() {
    const auto& gm = GameManager::Instance;
    return gm && gm->SceneManager ? dynamic_cast<const EmissionSceneData*>(gm->SceneManager.Get()) : nullptr;
}

}  // namespace

bool PostProcessBloom::IsActive() const {
    return GameManager::Instance && MissionManager::Instance &&
           (GameManager::Mode == GameManager::GameMode::Runner || GameManager::Mode == GameManager::GameMode::Defense);
}

bool BloomPostProcessPass::IsActive() {
    customEffect = engine::VolumeManager::stack().GetComponent<PostProcessBloom>();
    return customEffect->IsActive();
}

void BloomPostProcessPass::RecordBlits(engine::CommandBuffer& cmd) {
    const EmissionSceneData* scene = CurrentGlowLayer();
    if (!scene || !scene->EmissionMatInst || !scene->BlurMat) return;
    const auto& cam = GameManager::Instance->GameCam;
    const int h = static_cast<int>(cam ? cam->AspectMultiplier : 0.0f) * kBloomWidth;
    bufA = engine::RenderPipeline::GetTemporary(kBloomWidth, h, 0, engine::FilterMode::Bilinear);
    bufB = engine::RenderPipeline::GetTemporary(kBloomWidth, h, 0, engine::FilterMode::Bilinear);
    bufC = engine::RenderPipeline::GetTemporary(2 * kBloomWidth, 2 * h, 0, engine::FilterMode::Bilinear);

    // The picture goes to destA first because source is overwritten at the end; destA feeds both
    // the glow extraction and the final composition.
    cmd.Blit(source, destA);
    cmd.Blit(destA, bufA, scene->EmissionMatInst, 0);  // the glow, at low resolution
    cmd.Blit(bufA, bufB, scene->BlurMat, 0);           // the two blur directions
    cmd.Blit(bufB, bufA, scene->BlurMat, 1);
    cmd.Blit(bufA, bufC);                              // upscale
    scene->BlurMat->SetTexture("_BloomTex", bufC);
    cmd.Blit(destA, source, scene->BlurMat, 2);        // composed over the picture
}

void BloomPostProcessPass::AfterExecute() {
    // Emptying the handles keeps a later frame in which RecordBlits returns early from releasing
    // these buffers twice.
    for (auto* buf : {&bufC, &bufB, &bufA}) {
        engine::RenderPipeline::ReleaseTemporary(*buf);
        buf->reset();
    }
}
