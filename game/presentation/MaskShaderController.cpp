#include "game/presentation/MaskShaderController.h"

#include "engine/core/CloneMap.h"
#include "engine/render/Shader.h"

namespace {

int MaskSizeId() {
    static const int id = engine::Shader::PropertyToID("_MaskSize");
    return id;
}

}  // namespace

void MaskShaderController::Awake() {
    if (TheImage) mat = TheImage->materialForRendering();
}

void MaskShaderController::Update() {
    if (!mat || !TheImage) return;
    mat->SetFloat(MaskSizeId(), MaskAmount);
}

void MaskShaderController::RemapReferences(const engine::CloneMap& map) { map.Remap(TheImage); }
