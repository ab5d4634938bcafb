/*
 * Supplies the steps shared by the full-screen passes. OnCameraSetup prepares source and destA,
 * Execute lets the derived pass record its blits between them, and OnCameraCleanup releases the
 * temporary target.
 */
#include "game/presentation/CustomPostProcessPass.h"

#include "engine/render/Shader.h"

CustomPostProcessPass::CustomPostProcessPass(std::string name)
    : temporaryRTIdA(engine::Shader::PropertyToID("_TempRT")) {
    renderPassEvent = engine::RenderPassEvent::BeforeRenderingPostProcessing;
    passName = std::move(name);
}

void CustomPostProcessPass::OnCameraSetup(engine::CommandBuffer& cmd, const engine::RenderingData& data) {
    engine::RenderTextureDescriptor desc = data.cameraData.cameraTargetDescriptor;
    // The temporary target only holds colour copies, so it needs no depth buffer.
    desc.depthBufferBits = 0;
    source = data.cameraData.renderer ? data.cameraData.renderer->cameraColorTarget()
                                      : engine::RenderTargetIdentifier::CameraTarget();
    cmd.GetTemporaryRT(temporaryRTIdA, desc, engine::FilterMode::Bilinear);
    destA = engine::RenderTargetIdentifier(temporaryRTIdA);
}

void CustomPostProcessPass::OnCameraCleanup(engine::CommandBuffer& cmd) { cmd.ReleaseTemporaryRT(temporaryRTIdA); }

void CustomPostProcessPass::Execute(engine::ScriptableRenderContext& context, const engine::RenderingData& /*data*/) {
    engine::CommandBuffer* cmd = engine::CommandBufferPool::Get("Custom Post Processing");
    cmd->Clear();
    // Asked once per execution, so AfterExecute runs exactly when RecordBlits did, and only after
    // the context has taken the commands that use the pass's resources.
    const bool active = IsActive();
    if (active) RecordBlits(*cmd);
    context.ExecuteCommandBuffer(*cmd);
    if (active) AfterExecute();
    engine::CommandBufferPool::Release(cmd);
}
