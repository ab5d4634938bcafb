#pragma once

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

// Feeds the warp amount, which the designer's animation drives, to the card image's material.
class CardAnimation : public engine::Cloneable<CardAnimation> {
public:
    engine::TexturePtr Texture;  // designer content only
    float warpIntensity = 0.0f;
    engine::MaterialPtr objectMaterial;  // the image's own material, shared, not copied

protected:
    void Awake() override;
    void Update() override;
};
