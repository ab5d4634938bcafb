#pragma once

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"

// Feeds the mask amount and the image sprite's texture to the image's mask material every frame.
class MaskShaderController : public engine::Cloneable<MaskShaderController> {
public:
    float MaskAmount = 0.0f;
    engine::ObjRef<engine::Image> TheImage;

    engine::MaterialPtr mat;  // the image's own material, shared, not copied

protected:
    void Awake() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
