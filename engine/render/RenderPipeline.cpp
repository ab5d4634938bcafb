/*
 * Records the camera's rendering as a stream of commands instead of drawing it. RenderFrame orders
 * the cameras and calls Render on each; RenderPipeline::RenderCamera records the camera and passes
 * it to the current renderer, if there is one. The renderer collects passes from its active
 * features, sorts them by event, and runs setup and execution pass by pass, then all cleanups.
 * Commands gathered in a CommandBuffer reach the RenderRecorder only when a context executes the
 * buffer. The renderer, buffer pool, volume stack and temporary texture counter live in one shared
 * PipelineState.
 */
#include "engine/render/RenderPipeline.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"

namespace engine {
namespace {

struct PipelineState {
    std::shared_ptr<ScriptableRenderer> renderer;
    std::vector<std::unique_ptr<CommandBuffer>> freeBuffers;
    std::vector<std::unique_ptr<CommandBuffer>> usedBuffers;
    VolumeStack stack;
    int tempCounter = 0;
};

PipelineState& State() {
    // Allocated once and never deleted, so destructors of other static objects can still use it
    // while the program exits.
    static PipelineState* s = new PipelineState();
    return *s;
}

}  // namespace

void CommandBuffer::GetTemporaryRT(int nameId, const RenderTextureDescriptor& desc, FilterMode filter) {
    RenderCommand c;
    c.kind = RenderCommand::Kind::GetTemporaryRT;
    c.nameId = nameId;
    c.width = desc.width;
    c.height = desc.height;
    c.depth = desc.depthBufferBits;
    c.filter = filter;
    commands.push_back(std::move(c));
}

void CommandBuffer::GetTemporaryRT(int nameId, int width, int height, int depthBuffer, FilterMode filter) {
    GetTemporaryRT(nameId, RenderTextureDescriptor{width, height, depthBuffer, 1}, filter);
}

void CommandBuffer::ReleaseTemporaryRT(int nameId) {
    RenderCommand c;
    c.kind = RenderCommand::Kind::ReleaseTemporaryRT;
    c.nameId = nameId;
    commands.push_back(std::move(c));
}

void CommandBuffer::Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest) {
    Blit(source, dest, static_cast<const Material*>(nullptr), -1);
}

void CommandBuffer::Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest,
                         const Material* material, int pass) {
    RenderCommand c;
    c.kind = RenderCommand::Kind::Blit;
    c.source = source;
    c.dest = dest;
    if (material) c.material = material->name;
    // A pass index means nothing without a material, so it is recorded as -1 whatever the caller
    // gave.
    c.shaderPass = material ? pass : -1;
    commands.push_back(std::move(c));
}

void CommandBuffer::SetGlobalTexture(int nameId, const RenderTargetIdentifier& value) {
    RenderCommand c;
    c.kind = RenderCommand::Kind::SetGlobalTexture;
    c.nameId = nameId;
    // The texture to bind travels in the source field; dest keeps its default.
    c.source = value;
    commands.push_back(std::move(c));
}

void CommandBuffer::SetGlobalTexture(std::string_view name, const RenderTargetIdentifier& value) {
    SetGlobalTexture(Shader::PropertyToID(name), value);
}

CommandBuffer* CommandBufferPool::Get(std::string_view name) {
    PipelineState& s = State();
    std::unique_ptr<CommandBuffer> buf;
    if (s.freeBuffers.empty()) {
        buf = std::make_unique<CommandBuffer>();
    } else {
        buf = std::move(s.freeBuffers.back());
        s.freeBuffers.pop_back();
    }
    buf->name = std::string(name);
    // Release has already emptied a reused buffer, but this also drops commands added through an
    // old pointer after that.
    buf->Clear();
    s.usedBuffers.push_back(std::move(buf));
    // The pool owns the buffer and the caller only borrows it until Release. Growth of the list
    // moves the owning pointers and not the buffers, so the address stays valid.
    return s.usedBuffers.back().get();
}

void CommandBufferPool::Release(CommandBuffer* buffer) {
    PipelineState& s = State();
    // Looked up by address, so a null or foreign pointer matches nothing and is ignored.
    auto it = std::find_if(s.usedBuffers.begin(), s.usedBuffers.end(), [&](const auto& b) { return b.get() == buffer; });
    if (it == s.usedBuffers.end()) return;  // not ours, or released twice
    (*it)->Clear();
    s.freeBuffers.push_back(std::move(*it));
    s.usedBuffers.erase(it);
}

int CommandBufferPool::InUse() { return static_cast<int>(State().usedBuffers.size()); }

void ScriptableRenderContext::ExecuteCommandBuffer(CommandBuffer& buffer) {
    // The buffer is left as it is: executing it again without Clear records the same commands
    // twice.
    for (const RenderCommand& c : buffer.recorded()) RenderRecorder::Record(c);
}

void ScriptableRenderer::AddFeature(std::shared_ptr<ScriptableRendererFeature> feature) {
    if (!feature) return;
    // Create runs once, before the feature joins the list, so its passes can be prepared before
    // AddRenderPasses is first called.
    feature->Create();
    featureList.push_back(std::move(feature));
}

void ScriptableRenderer::EnqueuePass(ScriptableRenderPass* pass) {
    // The queue does not own passes. A pass must stay alive until its OnCameraCleanup has run for
    // this camera.
    if (pass) queue.push_back(pass);
}

void ScriptableRenderer::RenderCamera(Camera& camera) {
    RenderingData data;
    data.cameraData.camera = &camera;
    data.cameraData.renderer = this;
    data.cameraData.cameraTargetDescriptor = RenderTextureDescriptor{camera.pixelWidth(), camera.pixelHeight(), 24, 1};

    // Passes queued outside this collection step are dropped here and do not run.
    queue.clear();
    // Copied: a feature may add features while adding its passes; those join the next frame.
    const auto current = featureList;
    for (const auto& f : current)
        if (f->isActive) f->AddRenderPasses(*this, data);
    std::vector<ScriptableRenderPass*> passes;
    // Taken out of the member queue, so a pass enqueued while others execute cannot change the
    // list being walked; the next camera's clear discards it.
    passes.swap(queue);
    // Stable, so passes with the same event keep the order they were enqueued in: events 500, 300,
    // 300 run as the second, the third, then the first.
    std::stable_sort(passes.begin(), passes.end(), [](const ScriptableRenderPass* a, const ScriptableRenderPass* b) {
        return static_cast<int>(a->renderPassEvent) < static_cast<int>(b->renderPassEvent);
    });

    ScriptableRenderContext context;
    // A local buffer and not a pooled one, so CommandBufferPool::InUse counts only what is taken
    // through Get.
    CommandBuffer setup("Setup");
    for (ScriptableRenderPass* pass : passes) {
        RenderCommand begin;
        begin.kind = RenderCommand::Kind::Pass;
        begin.name = pass->passName;
        begin.passEvent = static_cast<int>(pass->renderPassEvent);
        RenderRecorder::Record(std::move(begin));
        // One buffer serves every pass, so without this each pass would record the setup commands
        // of those before it again.
        setup.Clear();
        pass->OnCameraSetup(setup, data);
        context.ExecuteCommandBuffer(setup);
        pass->Execute(context, data);
    }
    CommandBuffer cleanup("Cleanup");
    // A separate loop, so whatever a pass releases in its cleanup is still there for the passes
    // that execute after it.
    for (ScriptableRenderPass* pass : passes) {
        cleanup.Clear();
        pass->OnCameraCleanup(cleanup);
        context.ExecuteCommandBuffer(cleanup);
    }
}

VolumeStack& VolumeManager::stack() { return State().stack; }

void RenderPipeline::SetRenderer(std::shared_ptr<ScriptableRenderer> renderer) { State().renderer = std::move(renderer); }

ScriptableRenderer* RenderPipeline::renderer() { return State().renderer.get(); }

void RenderPipeline::RenderCamera(Camera& camera) {
    RenderCommand c;
    c.kind = RenderCommand::Kind::Camera;
    c.name = camera.gameObject() ? camera.gameObject()->name : std::string();
    // Without a target texture, dest keeps its default value.
    if (camera.targetTexture) c.dest = RenderTargetIdentifier(camera.targetTexture);
    RenderRecorder::Record(std::move(c));
    // Held for the frame, so a pass that swaps the renderer does not free the one running.
    if (auto r = State().renderer) r->RenderCamera(camera);
}

void RenderPipeline::RenderFrame() {
    std::vector<Camera*> cams = Camera::allCameras();
    // Sorts a local copy of the list. Cameras of equal depth keep their order: depths 1, 0, 0
    // render as the second, the third, then the first.
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (Camera* c : cams) c->Render();
}

void RenderPipeline::Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest,
                          const Material* material, int pass) {
    CommandBuffer cmd;
    cmd.Blit(source, dest, material, pass);
    ScriptableRenderContext().ExecuteCommandBuffer(cmd);
}

RenderTexturePtr RenderPipeline::GetTemporary(int width, int height, int depth, FilterMode filter) {
    // Each call makes a new texture, and the counter gives it its own name, starting with
    // "TempBuffer 1". That name, not an id, ties the recorded get to its release.
    auto rt = std::make_shared<RenderTexture>("TempBuffer " + std::to_string(++State().tempCounter), width, height, depth);
    rt->filterMode = filter;
    RenderCommand c;
    c.kind = RenderCommand::Kind::GetTemporaryRT;
    c.name = rt->name;
    c.width = width;
    c.height = height;
    c.depth = depth;
    c.filter = filter;
    RenderRecorder::Record(std::move(c));
    return rt;
}

// Only records the release. The texture itself is freed when its last shared pointer goes.
void RenderPipeline::ReleaseTemporary(const RenderTexturePtr& texture) {
    if (!texture) return;
    RenderCommand c;
    c.kind = RenderCommand::Kind::ReleaseTemporaryRT;
    c.name = texture->name;
    RenderRecorder::Record(std::move(c));
}

void RenderPipeline::ResetForTests() {
    PipelineState& s = State();
    s.renderer.reset();
    s.freeBuffers.clear();
    // Destroys buffers still handed out too, so pointers obtained from CommandBufferPool::Get must
    // not be used after a reset.
    s.usedBuffers.clear();
    s.stack.Clear();
    // Names start again from "TempBuffer 1", so a test's recorded names do not depend on the tests
    // run before it.
    s.tempCounter = 0;
    RenderRecorder::ResetForTests();
}

}  // namespace engine
