#include "game/presentation/MaskShaderController.h"

#include "engine/core/CloneMap.h"
#include "game/presentation/ShaderProps.h"

void MaskShaderController::Awake() {
    if (TheImage) mat = TheImage->materialForRendering();
}

void MaskShaderController::Update() {
    if (!mat || !TheImage) return;
    mat->SetFloat(ShaderProps::MaskSize, MaskAmount);
    // The mask shader samples the sprite's whole texture; an image without a sprite keeps the last.
    if (TheImage->sprite) mat->SetTexture(ShaderProps::Texture, TheImage->sprite->texture);
}

void MaskShaderController::RemapReferences(const engine::CloneMap& map) { map.Remap(TheImage); }
