/*
 * Checks what the render pipeline records when cameras render, passes run and textures are copied.
 * A Feature supplies two passes to a ScriptableRenderer; for a camera the renderer sets them up,
 * runs them in event order and cleans up after them, and RenderRecorder keeps each step as a
 * command and as a line of text. The tests compare those lines, so both their wording and their
 * order count. Pooled command buffers and temporary targets must be handed back, which the tests
 * check by looking at what is still in use.
 */
#include "engine/render/RenderPipeline.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::CommandBuffer;
using engine::CommandBufferPool;
using engine::RenderingData;
using engine::RenderPassEvent;
using engine::RenderRecorder;
using engine::RenderTargetIdentifier;
using engine::ScriptableRenderContext;
using engine::ScriptableRenderer;
using engine::ScriptableRenderPass;
using engine::ScriptableRendererFeature;

// Stands in for the settings of an effect. The volume stack hands out one object of this type, so
// a test can change the flag on the very object that FadePass::Execute reads.
class FadeSettings : public engine::VolumeComponent {
public:
    // On by default, so a test that wants the blits has nothing to set up.
    bool active = true;
    bool IsActive() const override { return active; }
};

// The shape of a full-screen pass: a temporary copy of the camera image, drawn back through a
// material.
class FadePass final : public ScriptableRenderPass {
public:
    // The event decides the place in the frame, not the order of enqueuing. It is recorded as 550,
    // ahead of the 600 of LatePass.
    explicit FadePass(engine::MaterialPtr mat) : material(std::move(mat)) {
        renderPassEvent = RenderPassEvent::BeforeRenderingPostProcessing;
        passName = "FadePass";
    }
    void OnCameraSetup(CommandBuffer& cmd, const RenderingData& data) override {
        auto desc = data.cameraData.cameraTargetDescriptor;
        // The copy holds colour only, so a depth buffer would be wasted memory. The recorded line
        // shows this as depth 0.
        desc.depthBufferBits = 0;
        // Source is taken anew at each camera setup, since it belongs to the renderer of the
        // camera being drawn. Execute depends on source and dest having been filled in here.
        source = data.cameraData.renderer->cameraColorTarget();
        cmd.GetTemporaryRT(tempId, desc, engine::FilterMode::Bilinear);
        dest = tempId;
    }
    void Execute(ScriptableRenderContext& context, const RenderingData&) override {
        // Each Get needs its Release at the end of this method, or CommandBufferPool::InUse()
        // would not return to 0.
        CommandBuffer* cmd = CommandBufferPool::Get("Custom Post Processing");
        cmd->Clear();
        if (engine::VolumeManager::stack().GetComponent<FadeSettings>()->IsActive()) {
            // The image goes through the material into the temporary target and is then copied
            // back, because a shader cannot in general read from the target it is writing to.
            cmd->Blit(source, dest, material, 0);
            cmd->Blit(dest, source);
        }
        // This stands outside the condition, so an inactive effect executes an empty buffer. It
        // must also come before Release, after which the buffer may be handed to someone else.
        context.ExecuteCommandBuffer(*cmd);
        CommandBufferPool::Release(cmd);
    }
    // Gives back the target taken in OnCameraSetup under the same id. Cleanup comes after the last
    // pass has run, so the release is recorded below LatePass.
    void OnCameraCleanup(CommandBuffer& cmd) override { cmd.ReleaseTemporaryRT(tempId); }

    const int tempId = engine::Shader::PropertyToID("_TempRT");
    RenderTargetIdentifier source, dest;
    engine::MaterialPtr material;
};

// Draws nothing. It exists for its pass line, which shows where the renderer placed it.
class LatePass final : public ScriptableRenderPass {
public:
    LatePass() {
        renderPassEvent = RenderPassEvent::AfterRenderingPostProcessing;
        passName = "LatePass";
    }
    void Execute(ScriptableRenderContext&, const RenderingData&) override {}
};

// Owns its passes and lends them to the renderer as raw pointers, so it has to outlive the
// rendering. Create must run before AddRenderPasses, as the pointers are null until then.
class Feature final : public ScriptableRendererFeature {
public:
    void Create() override {
        late = std::make_unique<LatePass>();
        fade = std::make_unique<FadePass>(std::make_shared<engine::Material>("Custom/Fade", "FadeMat"));
        // Lets a test see that installing the feature created the passes once and not again.
        ++creates;
    }
    // The late pass is enqueued first; events put it after the fade pass.
    void AddRenderPasses(ScriptableRenderer& renderer, RenderingData&) override {
        renderer.EnqueuePass(late.get());
        renderer.EnqueuePass(fade.get());
    }
    std::unique_ptr<LatePass> late;
    std::unique_ptr<FadePass> fade;
    int creates = 0;
};

class RenderPipelineTest : public EngineFixture {
protected:
    engine::Camera* MainCamera() {
        auto* o = engine::Object::Create("Main Camera");
        o->tag = "MainCamera";
        return o->AddComponent<engine::Camera>();
    }
    // Makes a renderer with the feature the current one of the pipeline. The feature is returned
    // for tests that inspect it; others can drop the result.
    std::shared_ptr<Feature> Install() {
        auto renderer = std::make_shared<ScriptableRenderer>();
        auto feature = std::make_shared<Feature>();
        renderer->AddFeature(feature);
        engine::RenderPipeline::SetRenderer(renderer);
        return feature;
    }
};

TEST_F(RenderPipelineTest, PassesRecordEventTemporaryTargetsAndBlitsInOrder) {
    // The temporary target copies the camera's descriptor, so this size must appear in its
    // recorded line.
    engine::Screen::SetResolution(1080, 2340);
    auto feature = Install();
    EXPECT_EQ(feature->creates, 1);
    MainCamera()->Render();

    // FadePass was enqueued second yet is listed first, as 550 comes before 600. Its target is
    // taken after its own pass line and given back once both passes are done.
    EXPECT_EQ(RenderRecorder::Lines(), (std::vector<std::string>{
        "camera Main Camera",
        "pass 550 FadePass",
        "get _TempRT 1080x2340 depth 0 Bilinear",
        "blit CameraTarget -> _TempRT material FadeMat pass 0",
        "blit _TempRT -> CameraTarget",
        "pass 600 LatePass",
        "release _TempRT",
    }));
    // Index 3 is the first blit, after the camera, pass and get commands. The fields are checked
    // besides the text, because two different targets could print alike.
    const auto& blit = RenderRecorder::Commands()[3];
    EXPECT_EQ(blit.source, RenderTargetIdentifier::CameraTarget());
    EXPECT_EQ(blit.dest, RenderTargetIdentifier(engine::Shader::PropertyToID("_TempRT")));
    EXPECT_EQ(blit.shaderPass, 0);
    EXPECT_TRUE(RenderRecorder::LiveTemporaryTargets().empty());
    EXPECT_EQ(CommandBufferPool::InUse(), 0);
}

TEST_F(RenderPipelineTest, InactiveSettingsRecordNoBlits) {
    Install();
    // Changes the shared settings object before rendering; the pass asks the stack for it again on
    // each Execute.
    engine::VolumeManager::stack().GetComponent<FadeSettings>()->active = false;
    MainCamera()->Render();
    for (const auto& c : RenderRecorder::Commands()) EXPECT_NE(c.kind, engine::RenderCommand::Kind::Blit);
}

// RenderFrame is not given a camera and has to find the one in the scene by itself. With no
// renderer installed there are no passes, yet the render is still counted.
TEST_F(RenderPipelineTest, WithoutARendererACameraOnlyRecordsItsRender) {
    auto* cam = MainCamera();
    engine::RenderPipeline::RenderFrame();
    EXPECT_EQ(RenderRecorder::Lines(), std::vector<std::string>{"camera Main Camera"});
    EXPECT_EQ(cam->renderCount(), 1);
}

// A camera with a target texture records that texture as its destination, and a copy can be made
// outside any renderer.
TEST_F(RenderPipelineTest, CameraIntoATextureThenACopyThroughAMaterial) {
    auto* cam = engine::Object::Create("EmissionCam")->AddComponent<engine::Camera>();
    auto emission = std::make_shared<engine::RenderTexture>("EmissionBuf", 270, 585);
    auto lit = std::make_shared<engine::RenderTexture>("EmissionBufWithLighting", 270, 585);
    cam->targetTexture = emission;
    cam->Render();
    engine::Material lighting("Custom/Lighting", "PostProcessLighting");
    // No shader pass is named here, which the recorder shows as pass -1, unlike the explicit pass
    // 0 of FadePass.
    engine::RenderPipeline::Blit(emission, lit, &lighting);
    EXPECT_EQ(RenderRecorder::Lines(), (std::vector<std::string>{
        "camera EmissionCam -> EmissionBuf",
        "blit EmissionBuf -> EmissionBufWithLighting material PostProcessLighting pass -1",
    }));
}

// Temporary textures are numbered in the order they are taken, so a is TempBuffer 1 and c is
// TempBuffer 2.
TEST_F(RenderPipelineTest, TemporaryTexturesAreTrackedUntilReleased) {
    auto a = engine::RenderPipeline::GetTemporary(128, 256, 0, engine::FilterMode::Bilinear);
    auto c = engine::RenderPipeline::GetTemporary(256, 512, 0, engine::FilterMode::Bilinear);
    EXPECT_EQ(a->width, 128);
    EXPECT_EQ(RenderRecorder::LiveTemporaryTargets().size(), 2u);
    CommandBuffer cmd;
    cmd.Blit(a, c);
    cmd.SetGlobalTexture("_BloomTex", c);
    // The buffered commands are carried out here, while both textures are still held. Releasing
    // them first would put the uses after the releases in the record.
    ScriptableRenderContext().ExecuteCommandBuffer(cmd);
    // Released in the reverse of the order taken, which is why TempBuffer 2 leaves the list before
    // TempBuffer 1.
    engine::RenderPipeline::ReleaseTemporary(c);
    engine::RenderPipeline::ReleaseTemporary(a);
    EXPECT_EQ(RenderRecorder::Lines(), (std::vector<std::string>{
        "get TempBuffer 1 128x256 depth 0 Bilinear",
        "get TempBuffer 2 256x512 depth 0 Bilinear",
        "blit TempBuffer 1 -> TempBuffer 2",
        "global _BloomTex = TempBuffer 2",
        "release TempBuffer 2",
        "release TempBuffer 1",
    }));
    EXPECT_TRUE(RenderRecorder::LiveTemporaryTargets().empty());
}

// The same pointer must come back each time; the inactive-settings test depends on it, since it
// switches off the object that the pass later looks up.
TEST_F(RenderPipelineTest, VolumeStackHandsOutOneObjectPerType) {
    auto* a = engine::VolumeManager::stack().GetComponent<FadeSettings>();
    EXPECT_EQ(engine::VolumeManager::stack().GetComponent<FadeSettings>(), a);
}

}  // namespace
