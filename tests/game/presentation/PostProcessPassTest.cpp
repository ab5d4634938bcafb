/*
 * Renders a frame through the three post-process features and checks the commands the recorder
 * kept. A test builds its scene first, since the passes read the mission and the materials when
 * they draw, and then calls Render, which clears the recorder before the camera runs.
 * DrawingPasses reads that same recording afterwards, so it describes the last render. The checks
 * cover buffer sizes, which pass blits in which game state, the materials used, and that temporary
 * targets and command buffers are given back.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderRecorder.h"
#include "game/mission/MissionManager.h"
#include "game/mission/RunnerSceneManager.h"
#include "game/presentation/BloomPostProcessPass.h"
#include "game/presentation/FadePostProcessPass.h"
#include "game/presentation/NightsunPostProcessPass.h"
#include "tests/game/presentation/MissionSceneFixture.h"

namespace {

using Mode = GameManager::GameMode;
using Flashlight = GameMissionBase::FlashlightType;

// The three passes in the renderer's designer order, a mission of the chosen look, and the
// materials of the scene.
class PostProcessPassTest : public MissionSceneFixture {
protected:
    // All three passes record the same order number, 550, so the expected list in BloomBuffers
    // depends on the order in which the features are added here.
    void SetUp() override {
        MissionSceneFixture::SetUp();
        auto renderer = std::make_shared<engine::ScriptableRenderer>();
        renderer->AddFeature(std::make_shared<BloomPostProcessRenderer>());
        renderer->AddFeature(std::make_shared<FadePostProcessRenderer>());
        renderer->AddFeature(std::make_shared<NightsunPostProcessRenderer>());
        engine::RenderPipeline::SetRenderer(renderer);
    }

    // MakeScene comes first because root is written to below. CurMission gets the address of the
    // fixture's own mission, so a test can change mission.Flashlight between two renders without
    // building the scene again.
    void MakeMission(Mode mode, Flashlight flashlight, int width = 1080, int height = 1920) {
        MakeScene(mode, width, height);
        mission.Flashlight = flashlight;
        engine::Object::Create("Mission")->AddComponent<MissionManager>()->CurMission = &mission;
        root->PostProcessFadeMaterial = std::make_shared<engine::Material>("Fade");
        root->PostProcessNightsunMaterial = std::make_shared<engine::Material>("Night");
        glow = engine::Object::Create("Runner")->AddComponent<RunnerSceneManager>();
        glow->EmissionMatInst = std::make_shared<engine::Material>("EmissionInst");
        glow->BlurMat = std::make_shared<engine::Material>("Blur");
        root->SceneManager = glow;
    }

    std::vector<std::string> Render() {
        engine::RenderRecorder::Clear();
        mainCamera->Render();
        return engine::RenderRecorder::Lines();
    }

    // The passes that recorded a blit in the last render.
    std::set<std::string> DrawingPasses() {
        std::set<std::string> out;
        std::string pass;
        // The recording is a flat list in which a pass line precedes the blits of that pass, so
        // the latest pass name owns each blit. A pass that merely gets and releases a target adds
        // nothing to the set.
        for (const auto& c : engine::RenderRecorder::Commands()) {
            if (c.kind == engine::RenderCommand::Kind::Pass) pass = c.name;
            if (c.kind == engine::RenderCommand::Kind::Blit) out.insert(pass);
        }
        return out;
    }

    GameMissionBase mission;
    // Stays null until MakeMission runs.
    RunnerSceneManager* glow = nullptr;
};

// A screen size with the bloom buffer sizes expected for it, written the way the recorder prints
// them.
struct BloomCase {
    int width;
    int height;
    std::string small;  // A and B
    std::string large;  // C
};

class BloomBuffers : public PostProcessPassTest, public ::testing::WithParamInterface<BloomCase> {};

TEST_P(BloomBuffers, SizedFromTheAspectMultiplierAndBlittedInOrder) {
    const BloomCase c = GetParam();
    MakeMission(Mode::Runner, Flashlight::Off, c.width, c.height);
    const std::string screen = std::to_string(c.width) + "x" + std::to_string(c.height);
    // The whole recording is compared, so one extra, lost or swapped command fails the test. Bloom
    // goes from the camera to _TempRT, through buffers 1 and 2 with the two blur passes, into the
    // larger buffer 3, and back to the camera. The fade and night passes each get _TempRT but blit
    // nothing here. The three gets of _TempRT are matched by three releases at the very end, after
    // all passes have run.
    EXPECT_EQ(Render(), (std::vector<std::string>{
                            "camera Main Camera",
                            "pass 550 BloomPostProcessPass",
                            "get _TempRT " + screen + " depth 0 Bilinear",
                            "get TempBuffer 1 " + c.small + " depth 0 Bilinear",
                            "get TempBuffer 2 " + c.small + " depth 0 Bilinear",
                            "get TempBuffer 3 " + c.large + " depth 0 Bilinear",
                            "blit CameraTarget -> _TempRT",
                            "blit _TempRT -> TempBuffer 1 material EmissionInst pass 0",
                            "blit TempBuffer 1 -> TempBuffer 2 material Blur pass 0",
                            "blit TempBuffer 2 -> TempBuffer 1 material Blur pass 1",
                            "blit TempBuffer 1 -> TempBuffer 3",
                            "blit _TempRT -> CameraTarget material Blur pass 2",
                            "release TempBuffer 3",
                            "release TempBuffer 2",
                            "release TempBuffer 1",
                            "pass 550 FadePostProcessPass",
                            "get _TempRT " + screen + " depth 0 Bilinear",
                            "pass 550 NightsunPostProcessPass",
                            "get _TempRT " + screen + " depth 0 Bilinear",
                            "release _TempRT",
                            "release _TempRT",
                            "release _TempRT",
                        }));
    // The last blit names just _TempRT as its source, so the blurred image has to reach the shader
    // through the material's _BloomTex. The ASSERT stops the test before the next line would
    // dereference a null texture.
    ASSERT_TRUE(glow->BlurMat->GetTexture("_BloomTex"));
    EXPECT_EQ(glow->BlurMat->GetTexture("_BloomTex")->name, "TempBuffer 3");
    EXPECT_TRUE(engine::RenderRecorder::LiveTemporaryTargets().empty());
    EXPECT_EQ(engine::CommandBufferPool::InUse(), 0);
}

// 2340 / 1080 is about 2.17 and gives 2, which doubles the heights: 128x256 and 256x512. 2048 /
// 1536 is about 1.33 and gives 1, which leaves the buffers square.
INSTANTIATE_TEST_SUITE_P(Table, BloomBuffers, ::testing::Values(
    BloomCase{1080, 2340, "128x256", "256x512"},    // aspect multiplier 2
    BloomCase{1536, 2048, "128x128", "256x256"}));  // 4:3, aspect multiplier 1

// The field drawing holds the exact set of passes that may blit; an empty set means that the frame
// passes through untouched.
struct ActivityCase {
    Mode mode;
    Flashlight flashlight;
    bool tint;
    std::set<std::string> drawing;
};

class PassActivity : public PostProcessPassTest, public ::testing::WithParamInterface<ActivityCase> {};

TEST_P(PassActivity, EachPassDrawsOnlyInItsGameState) {
    const ActivityCase c = GetParam();
    MakeMission(c.mode, c.flashlight);
    if (c.tint) root->SetScreenTint(engine::Color(1.0f, 0.0f, 0.0f, 1.0f), 0.5f);
    Render();
    EXPECT_EQ(DrawingPasses(), c.drawing);
}

// Bloom follows the mode: Runner and Defense have it, Game and Arena do not. Night follows the
// flashlight, except in Runner. Fade follows the tint, so the last row draws fade and night
// together without bloom.
INSTANTIATE_TEST_SUITE_P(Table, PassActivity, ::testing::Values(
    ActivityCase{Mode::Game, Flashlight::Off, false, {}},
    ActivityCase{Mode::Arena, Flashlight::Off, false, {}},
    ActivityCase{Mode::Runner, Flashlight::Off, false, {"BloomPostProcessPass"}},
    ActivityCase{Mode::Runner, Flashlight::SmoothCircle, false, {"BloomPostProcessPass"}},  // no night in the runner
    ActivityCase{Mode::Defense, Flashlight::IntenseSpotFlashlight, false,
                 {"BloomPostProcessPass", "NightsunPostProcessPass"}},
    ActivityCase{Mode::Game, Flashlight::NightVisionGoggles, true, {"FadePostProcessPass", "NightsunPostProcessPass"}}));

// MakeMission is not called, so there is no scene for the passes to read. A bare camera stands in,
// and the frame must still complete with its command buffers returned.
TEST_F(PostProcessPassTest, WithoutAMissionRootNoPassDraws) {
    mainCamera = engine::Object::Create("Menu Camera")->AddComponent<engine::Camera>();
    Render();
    EXPECT_TRUE(DrawingPasses().empty());
    EXPECT_EQ(engine::CommandBufferPool::InUse(), 0);
}

// The integer value of the flashlight kind is used directly as the shader pass index, so the
// enumerators and the shader's passes must keep the same order. The copy back to the camera uses
// no material.
TEST_F(PostProcessPassTest, NightPassUsesTheShaderPassOfTheFlashlightKind) {
    MakeMission(Mode::Game, Flashlight::SmoothCircle);
    for (Flashlight kind : {Flashlight::SmoothCircle, Flashlight::IntenseSpotFlashlight,
                            Flashlight::SofterFalloffFlashlight, Flashlight::NightVisionGoggles}) {
        mission.Flashlight = kind;
        const auto lines = Render();
        const std::string blit = "blit CameraTarget -> _TempRT material Night pass " + std::to_string(static_cast<int>(kind));
        EXPECT_NE(std::find(lines.begin(), lines.end(), blit), lines.end()) << blit;
        EXPECT_NE(std::find(lines.begin(), lines.end(), "blit _TempRT -> CameraTarget"), lines.end());
    }
}

TEST_F(PostProcessPassTest, ScreenTintFeedsTheFadeMaterialUntilSwitchedOff) {
    MakeMission(Mode::Game, Flashlight::Off);
    // A non-zero value is planted first, so that the 0 read below proves that SetScreenTint resets
    // the desaturation and does not merely find it at zero.
    root->PostProcessFadeMaterial->SetFloat("_DesatIntensity", 0.7f);
    root->SetScreenTint(engine::Color(0.0f, 0.5f, 1.0f, 1.0f), 0.25f);
    EXPECT_EQ(root->PostProcessFadeMaterial->GetColor("_FadeColor"), engine::Color(0.0f, 0.5f, 1.0f, 1.0f));
    EXPECT_EQ(root->PostProcessFadeMaterial->GetFloat("_FadeIntensity"), 0.25f);
    EXPECT_EQ(root->PostProcessFadeMaterial->GetFloat("_DesatIntensity"), 0.0f);
    const auto lines = Render();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "blit CameraTarget -> _TempRT material Fade pass 0"), lines.end());

    // The materials stay in place; switching the tint off is enough to stop the fade pass from
    // drawing.
    root->DisableScreenTint();
    Render();
    EXPECT_TRUE(DrawingPasses().empty());
}

}  // namespace
