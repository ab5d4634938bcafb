#pragma once

#include "engine/render/Texture.h"
#include "game/presentation/CustomPostProcessPass.h"

// Whether the glow is drawn: a runner or defence mission runs.
class PostProcessBloom : public engine::VolumeComponent {
public:
    bool IsActive() const override;
    bool IsTileCompatible() const override { return true; }
};

// Spreads the lit emission buffer of the runner and defence scenes over the picture. It works at
// a fixed small width (128 pixels, 256 for the composed glow) whatever the screen.
class BloomPostProcessPass : public CustomPostProcessPass {
public:
    BloomPostProcessPass() : CustomPostProcessPass("BloomPostProcessPass") {}

    PostProcessBloom* customEffect = nullptr;  // refreshed at every execution

protected:
    bool IsActive() override;
    void RecordBlits(engine::CommandBuffer& cmd) override;
    void AfterExecute() override;

private:
    engine::RenderTexturePtr bufA, bufB, bufC;
};

class BloomPostProcessRenderer : public PostProcessRendererFeature<BloomPostProcessPass> {};
