#include "game/presentation/CardAnimation.h"

#include "engine/render/Shader.h"
#include "engine/ui/Image.h"

namespace {

int WarpIntensityId() {
    static const int id = engine::Shader::PropertyToID("_WarpIntensity");
    return id;
}

}  // namespace

void CardAnimation::Awake() {
    // Only the image's own warp material: the default UI material is shared by every element.
    if (const auto* image = gameObject()->GetComponent<engine::Image>()) objectMaterial = image->material;
}

void CardAnimation::Update() {
    if (objectMaterial) objectMaterial->SetFloat(WarpIntensityId(), warpIntensity);
}
