#pragma once

#include "game/presentation/CustomPostProcessPass.h"

// Whether the night look is drawn: a mission runs whose flashlight is not Off, outside the runner.
class PostProcessNightsun : public engine::VolumeComponent {
public:
    bool IsActive() const override;
    bool IsTileCompatible() const override { return true; }
};

// Darkens the scene around the flashlight, with the shader pass of the mission's flashlight kind.
class NightsunPostProcessPass : public CustomPostProcessPass {
public:
    NightsunPostProcessPass() : CustomPostProcessPass("NightsunPostProcessPass") {}

    PostProcessNightsun* customEffect = nullptr;  // refreshed at every execution

protected:
    bool IsActive() override;
    void RecordBlits(engine::CommandBuffer& cmd) override;
};

class NightsunPostProcessRenderer : public PostProcessRendererFeature<NightsunPostProcessPass> {};
