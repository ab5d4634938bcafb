#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {
class SpriteRenderer;
}

// A health bar in the world, over a character or an enemy: one sprite whose shader fills it by
// "_FillAmount". A pulse swells or shrinks it and lets it settle back; the bar steps only then.
class ProgressBarInGame : public engine::Cloneable<ProgressBarInGame> {
public:
    engine::SpriteRenderer* BarRenderer = nullptr;

    void Init(float startValue, float maxValue);
    void SetVal(float value);
    void SetMaterial(const engine::MaterialPtr& material);
    void ShowHide(bool show);
    void Pulse(bool down);

    float PulseScale() const { return fScale; }

protected:
    void Awake() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(BarRenderer); }

private:
    float dt = 0.0f;
    float fBarMax = 1.0f;
    engine::MaterialPropertyBlock block;
    float fScale = 1.0f;
    engine::Vector3 baseScale = engine::Vector3::one;
    engine::Vector3 scaleVec = engine::Vector3::one;
    engine::Transform* TheTransform = nullptr;
};
