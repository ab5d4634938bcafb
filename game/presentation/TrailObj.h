#pragma once

#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/SpriteRenderer.h"

// One dropped trail sprite: it shrinks and fades over its lifetime. Its colour and alpha go
// through its own property block, so every trail sprite shares one material.
class TrailObj : public engine::Cloneable<TrailObj> {
public:
    engine::Transform* TheTransform = nullptr;
    engine::ObjRef<engine::SpriteRenderer> TheRenderer;
    engine::MaterialPropertyBlock MatPropBlock;
    float Alpha = 1.0f;
    float Scale = 1.0f;
    float TimeLeft = 0.0f;    // seconds
    float fScaleStep = 0.0f;  // per second

protected:
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(TheRenderer); }
};
