/*
 * Clones the template at random positions, gives each copy a sprite and records the copies and
 * their property blocks in two parallel lists.
 */
#include "game/debug/RenderTest.h"

#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/presentation/AnimBase.h"

void RenderTest::Start() {
    if (!Obj) return;
    for (int32_t i = 0; i < NumObjs; ++i) {
        engine::Object* copy = engine::Instantiate(*Obj.Get());
        const float x = engine::Random::Range(-2.0f, 2.0f);
        const float y = engine::Random::Range(-4.8f, 4.6f);
        copy->transform()->SetPosition({x, y, 0.0f});
        engine::MaterialPropertyBlock block;
        auto* renderer = copy->GetComponent<engine::SpriteRenderer>();
        if (renderer) renderer->GetPropertyBlock(block);
        // A frame the animation does not have leaves the template's sprite.
        const auto frame = static_cast<size_t>(engine::Random::Range(0, 2));
        // The integer range leaves out its upper bound, so the frame is 0 or 1.
        if (renderer && Anim && frame < Anim->Frames.size()) renderer->sprite = Anim->Frames[frame];
        if (renderer) renderer->SetPropertyBlock(block);
        objs.emplace_back(copy);
        // Added even for a copy without a renderer, so that an index means the same copy in both
        // lists.
        objPropBlocks.push_back(block);
    }
}
