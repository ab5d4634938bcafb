/*
 * Checks that a card's warp intensity reaches the material of its own image on each frame, and
 * that an image without its own material is left out. The component picks up the material when it
 * is added, so the image and its material have to be in place first.
 */
#include "game/presentation/CardAnimation.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/support/EngineFixture.h"

namespace {

class CardAnimationTest : public EngineFixture {};

TEST_F(CardAnimationTest, EveryFrameWritesTheWarpToTheImagesOwnMaterial) {
    engine::Object* o = engine::Object::Create("Card");
    auto* image = o->AddComponent<engine::Image>();
    image->material = std::make_shared<engine::Material>("UI/CardWarp");
    auto* warp = o->AddComponent<CardAnimation>();
    EXPECT_EQ(warp->objectMaterial, image->material);

    // Ending on values after 0 shows that the write is repeated and that zero is written like any
    // other value.
    for (const float intensity : {0.3f, 0.0f, 0.75f}) {
        warp->warpIntensity = intensity;
        engine::Engine::PumpFrames(1);
        EXPECT_FLOAT_EQ(image->material->GetFloat("_WarpIntensity"), intensity);
    }
}

TEST_F(CardAnimationTest, AnImageOnTheDefaultMaterialLeavesTheSharedMaterialAlone) {
    engine::Object* o = engine::Object::Create("Card");
    o->AddComponent<engine::Image>();
    auto* warp = o->AddComponent<CardAnimation>();
    warp->warpIntensity = 0.5f;
    engine::Engine::PumpFrames(1);
    EXPECT_EQ(warp->objectMaterial, nullptr);
    // The default material is shared between graphics, so a warp written there would bend other
    // images too.
    EXPECT_FLOAT_EQ(engine::Graphic::defaultMaterial()->GetFloat("_WarpIntensity"), 0.0f);
}

}  // namespace
