#pragma once

#include "game/presentation/CustomPostProcessPass.h"

// Whether the picture is tinted and faded: while the mission root's fade is switched on.
class PostProcessFade : public engine::VolumeComponent {
public:
    bool IsActive() const override;
    bool IsTileCompatible() const override { return true; }
};

// Tints the whole picture through the mission root's fade material.
class FadePostProcessPass : public CustomPostProcessPass {
public:
    FadePostProcessPass() : CustomPostProcessPass("FadePostProcessPass") {}

protected:
    bool IsActive() override;
    void RecordBlits(engine::CommandBuffer& cmd) override;
};

class FadePostProcessRenderer : public PostProcessRendererFeature<FadePostProcessPass> {};
