/*
 * Checks that a mask controller copies its amount and the texture of its image's sprite into the
 * image's material as frames pass. The controller is wired while its object is inactive, picks up
 * the material on activation, and is then driven by engine ticks alone.
 */
#include "game/presentation/MaskShaderController.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/loop/Engine.h"
#include "game/presentation/ShaderProps.h"
#include "tests/support/EngineFixture.h"

namespace {

engine::SpritePtr SpriteOn(const engine::TexturePtr& texture) {
    auto sprite = engine::Sprite::Create("Icon", {0, 0, 16, 16});
    sprite->texture = texture;
    return sprite;
}

class MaskShaderControllerTest : public EngineFixture {};

TEST_F(MaskShaderControllerTest, TheMaskMaterialFollowsTheAmountAndTheSpriteTexture) {
    auto shared = std::make_shared<engine::Material>("UI/Mask");
    auto first = std::make_shared<engine::Texture>("Portraits", 256, 256);
    auto second = std::make_shared<engine::Texture>("Icons", 128, 128);
    engine::Object* o = engine::Object::Create("Masked");
    // Kept inactive until the image and the amount are set, because the controller takes its
    // material as soon as the object becomes active.
    o->SetActive(false);
    auto* image = o->AddComponent<engine::Image>();
    image->material = shared;
    image->sprite = SpriteOn(first);
    auto* mask = o->AddComponent<MaskShaderController>();
    mask->TheImage = image;
    mask->MaskAmount = 0.4f;
    o->SetActive(true);
    // The material is shared by pointer, so the values read from it below are the ones the
    // controller wrote.
    EXPECT_EQ(mask->mat, shared);  // the image's own material, not a copy

    engine::Engine::Tick(0.1f);
    EXPECT_FLOAT_EQ(shared->GetFloat(ShaderProps::MaskSize), 0.4f);
    EXPECT_EQ(shared->GetTexture(ShaderProps::Texture), first);

    // A change of amount or sprite shows on the next frame; without a sprite the texture stays.
    mask->MaskAmount = 0.9f;
    image->sprite = SpriteOn(second);
    engine::Engine::Tick(0.1f);
    EXPECT_FLOAT_EQ(shared->GetFloat(ShaderProps::MaskSize), 0.9f);
    EXPECT_EQ(shared->GetTexture(ShaderProps::Texture), second);
    image->sprite = nullptr;
    // A missing sprite must neither fail nor clear the texture, so the last one stays in place.
    engine::Engine::Tick(0.1f);
    EXPECT_EQ(shared->GetTexture(ShaderProps::Texture), second);
}

}  // namespace
