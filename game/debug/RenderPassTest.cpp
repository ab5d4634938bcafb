/*
 * Flips a flag on the space key and writes it each frame, as 1 or 0, to the listed sprites.
 */
#include "game/debug/RenderPassTest.h"

#include "engine/input/Input.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "game/presentation/ShaderProps.h"

void RenderPassTest::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) bToggle = !bToggle;
    engine::MaterialPropertyBlock block;
    for (const auto& renderer : TestObjs) {
        if (!renderer) continue;
        // Starting from the renderer's current block keeps its other properties.
        renderer->GetPropertyBlock(block);
        block.SetFloat(ShaderProps::AwayTeam, bToggle ? 1.0f : 0.0f);
        renderer->SetPropertyBlock(block);
    }
}
