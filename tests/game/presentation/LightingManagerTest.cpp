/*
 * Checks how short-lived lights take slots, age with each update and reach the post-processing
 * material as two vector arrays. Apart from the test on a second manager, a test adds lights,
 * calls FrameUpdate with a chosen time step and reads the arrays back. Positions are expected as
 * screen fractions: x is 0.5 plus world x over 35.56, and y is 0.5 plus world y over 20. The
 * fixture must set the material and the camera position before the first update.
 */
#include "game/presentation/LightingManager.h"

#include <gtest/gtest.h>

#include "tests/game/presentation/MissionSceneFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Vector4;

// A runner scene on a 16:9 screen: the camera at the origin with half-height 10, so the view is 35.56
// world units wide and 20 high.
class LightingManagerTest : public MissionSceneFixture {
protected:
    void SetUp() override {
        MissionSceneFixture::SetUp();
        MakeScene(GameManager::GameMode::Runner, 1920, 1080);
        Step(0.016f);
        // Placed after the step and before Init, so the view that the lights are measured against
        // is centred on the world origin.
        cam->CamTransform->SetPosition(engine::Vector3(0.0f, 0.0f, -1.0f));
        root->PostProcessLightingMatInst = std::make_shared<engine::Material>("Lighting");
        lights = engine::Object::Create("Lights")->AddComponent<LightingManager>();
        lights->Init();
    }

    // A span owns nothing, so the tests ask for it again after an update instead of keeping an old
    // one.
    std::span<const Vector4> Written(const char* property) const {
        return root->PostProcessLightingMatInst->GetVectorArray(property);
    }

    LightingManager* lights = nullptr;
};

TEST_F(LightingManagerTest, SecondManagerWarnsAndTheFirstKeepsItsSlots) {
    LogCapture log;
    auto* second = engine::Object::Create("Lights 2")->AddComponent<LightingManager>();
    second->Init();
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"LightingManager has already been initialized!"});
    EXPECT_EQ(LightingManager::Instance.Get(), lights);
    EXPECT_EQ(lights->FreeLightIdx, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(lights->TheCam.Get(), cam);
}

TEST_F(LightingManagerTest, NinthLightIsDroppedAndTheEightRunOn) {
    LightSetupData setup;
    setup.Lifetime = 1.0f;
    setup.FadesOut = false;
    for (int i = 0; i < 9; ++i) lights->AddLight(static_cast<float>(i), 0.0f, setup, 1.0f);
    EXPECT_EQ(lights->InUseLightIdxs, (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0}));  // taken from the back
    EXPECT_EQ(lights->GetFreeLightIdx(), -1);

    lights->FrameUpdate(0.1f);
    const auto data = Written("_LightData");
    ASSERT_EQ(data.size(), 8u);
    for (int k = 0; k < 8; ++k) {
        // Entry k belongs to the k-th light added, not to slot k: the light at x = 4 sits in slot
        // 3 but is written at index 4, with x = 0.5 + 4 / 35.56 = 0.6125.
        EXPECT_NEAR(data[static_cast<size_t>(k)].x, 0.5f + static_cast<float>(k) / (2.0f * 17.777779f), 1e-5f) << k;
        EXPECT_EQ(data[static_cast<size_t>(k)].w, 0.5f) << k;
    }
}

TEST_F(LightingManagerTest, DefaultLightFadesAtTenPerSecondAndIsWrittenOnceAtZeroWhenItEnds) {
    LightSetupData setup;  // intensity 0.5 over 0.05 s, fading
    setup.Color = engine::Color(1.0f, 0.5f, 0.25f, 0.0f);
    lights->AddLight(0.0f, 5.0f, setup, 2.0f);
    const int slot = lights->InUseLightIdxs.front();
    // An intensity of 0.5 over 0.05 s decays at 10 per second, so the first step of 0.02 s takes
    // off 0.2 and leaves 0.3.
    EXPECT_FLOAT_EQ(lights->Lights[static_cast<size_t>(slot)].Decay, 10.0f);
    EXPECT_NEAR(lights->Lights[static_cast<size_t>(slot)].Radius, 0.2f / 35.555557f, 1e-6f);

    lights->FrameUpdate(0.02f);
    EXPECT_NEAR(Written("_LightData")[0].w, 0.3f, 1e-6f);
    EXPECT_NEAR(Written("_LightData")[0].y, 0.75f, 1e-6f);
    EXPECT_EQ(Written("_LightColors")[0], Vector4(1.0f, 0.5f, 0.25f, 0.1f));

    lights->FrameUpdate(0.02f);
    lights->FrameUpdate(0.02f);  // the lifespan runs out
    EXPECT_EQ(Written("_LightData")[0].w, 0.0f);
    EXPECT_TRUE(lights->InUseLightIdxs.empty());
    EXPECT_EQ(lights->FreeLightIdx.size(), 8u);

    // With no light left the material is not touched again.
    root->PostProcessLightingMatInst->SetVectorArray("_LightData", std::vector<Vector4>(8, Vector4(9, 9, 9, 9)));
    lights->FrameUpdate(0.02f);
    EXPECT_EQ(Written("_LightData")[0].w, 9.0f);
}

TEST_F(LightingManagerTest, ArraysArePackedInTakingOrderAndAnEndedEntryKeepsItsPlaceAtZero) {
    LightSetupData brief;
    brief.FadesOut = false;
    brief.Lifetime = 0.1f;
    LightSetupData growing;
    growing.FadesOut = false;
    growing.Lifetime = 1.0f;
    growing.ScalePerSec = 0.5f;
    lights->AddLight(0.0f, 5.0f, brief, 1.0f);
    lights->AddLight(0.0f, -10.0f, growing, 1.0f);

    lights->FrameUpdate(0.1f);
    // A step of 0.1 s uses up the lifetime of 0.1 s exactly, which already counts as the end. The
    // entry goes dark at once although this light does not fade.
    EXPECT_EQ(Written("_LightData")[0].w, 0.0f);  // the brief light, ending
    EXPECT_EQ(Written("_LightData")[1].w, 0.5f);
    lights->FrameUpdate(0.1f);
    const auto data = Written("_LightData");
    EXPECT_EQ(data[0].y, 0.0f);  // the growing light moved up to the front
    // Growth is added as a screen fraction, after the division by the view width: two steps of 0.1
    // s at 0.5 per second add 0.1.
    EXPECT_NEAR(data[0].z, 0.1f / 35.555557f + 0.1f, 1e-5f);
    // One frame earlier this index held the growing light at 0.5; left lit, it would show that
    // light twice.
    EXPECT_EQ(data[1].w, 0.0f);  // stale entry, dark
    EXPECT_EQ(data[1].y, 0.0f);
}

TEST_F(LightingManagerTest, LightOnATransformFollowsIt) {
    engine::Object* muzzle = engine::Object::Create("Muzzle");
    LightSetupData setup;
    setup.FadesOut = false;
    setup.Lifetime = 1.0f;
    lights->AddLight(muzzle->transform(), setup);
    // Moved after the light was added, so the position has to be read from the transform at each
    // update.
    muzzle->transform()->SetPosition(engine::Vector3(0.0f, 5.0f, 0.0f));
    lights->FrameUpdate(0.016f);
    EXPECT_NEAR(Written("_LightData")[0].y, 0.75f, 1e-6f);
    muzzle->transform()->SetPosition(engine::Vector3(0.0f, -5.0f, 0.0f));
    lights->FrameUpdate(0.016f);
    EXPECT_NEAR(Written("_LightData")[0].y, 0.25f, 1e-6f);
}

}  // namespace
