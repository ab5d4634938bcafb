#pragma once

#include <memory>
#include <string>

#include "engine/render/RenderPipeline.h"

// The common frame of the game's full-screen passes: each runs before the engine's own
// post-processing, copies the camera's colour target through the temporary target "_TempRT",
// and records its blits only while its settings say it is active.
class CustomPostProcessPass : public engine::ScriptableRenderPass {
public:
    explicit CustomPostProcessPass(std::string name);

    engine::RenderTargetIdentifier source;  // the camera's colour target
    engine::RenderTargetIdentifier destA;   // the temporary target
    const int temporaryRTIdA;

    void OnCameraSetup(engine::CommandBuffer& cmd, const engine::RenderingData& data) override;
    void OnCameraCleanup(engine::CommandBuffer& cmd) override;
    void Execute(engine::ScriptableRenderContext& context, const engine::RenderingData& data) override;

protected:
    virtual bool IsActive() = 0;
    virtual void RecordBlits(engine::CommandBuffer& cmd) = 0;
    // After the recorded blits have been executed.
    virtual void AfterExecute() {}
};

// A renderer plug-in that adds its pass to every camera it renders.
template <class Pass>
class PostProcessRendererFeature : public engine::ScriptableRendererFeature {
public:
    std::unique_ptr<Pass> pass;

    void Create() override { pass = std::make_unique<Pass>(); }
    void AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData& /*data*/) override {
        renderer.EnqueuePass(pass.get());
    }
};
