#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/RenderRecorder.h"
#include "engine/render/Texture.h"

namespace engine {

class Camera;
class ScriptableRenderer;

// Points in a camera's frame where a pass may run; passes run in ascending order.
enum class RenderPassEvent : int {
    BeforeRendering = 0,
    BeforeRenderingShadows = 50,
    AfterRenderingShadows = 100,
    BeforeRenderingPrePasses = 150,
    AfterRenderingPrePasses = 200,
    BeforeRenderingOpaques = 250,
    AfterRenderingOpaques = 300,
    BeforeRenderingSkybox = 350,
    AfterRenderingSkybox = 400,
    BeforeRenderingTransparents = 450,
    AfterRenderingTransparents = 500,
    BeforeRenderingPostProcessing = 550,
    AfterRenderingPostProcessing = 600,
    AfterRendering = 1000,
};

// A list of draw commands, executed by a render context into the recorder.
class CommandBuffer {
public:
    explicit CommandBuffer(std::string name = {}) : name(std::move(name)) {}

    std::string name;

    void Clear() { commands.clear(); }
    size_t sizeInCommands() const { return commands.size(); }

    void GetTemporaryRT(int nameId, const RenderTextureDescriptor& desc, FilterMode filter = FilterMode::Point);
    void GetTemporaryRT(int nameId, int width, int height, int depthBuffer = 0, FilterMode filter = FilterMode::Point);
    void ReleaseTemporaryRT(int nameId);
    // Copies source into dest, through the material's shader pass when a material is given
    // (pass -1: every pass).
    void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest);
    void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest, const Material* material,
              int pass = -1);
    void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest, const MaterialPtr& material,
              int pass = -1) {
        Blit(source, dest, material.get(), pass);
    }
    void SetGlobalTexture(int nameId, const RenderTargetIdentifier& value);
    void SetGlobalTexture(std::string_view name, const RenderTargetIdentifier& value);

    const std::vector<RenderCommand>& recorded() const { return commands; }

private:
    std::vector<RenderCommand> commands;
};

// Pooled command buffers, as passes take one per execution.
class CommandBufferPool {
public:
    static CommandBuffer* Get(std::string_view name = {});
    static void Release(CommandBuffer* buffer);
    static int InUse();
};

// Executes command buffers: here, into the RenderRecorder.
class ScriptableRenderContext {
public:
    void ExecuteCommandBuffer(CommandBuffer& buffer);
};

struct CameraData {
    Camera* camera = nullptr;
    RenderTextureDescriptor cameraTargetDescriptor;
    ScriptableRenderer* renderer = nullptr;
};

struct RenderingData {
    CameraData cameraData;
};

// A step of a camera's frame. The renderer calls, for each enqueued pass in event order,
// OnCameraSetup and Execute, and once every pass has run, OnCameraCleanup of each.
class ScriptableRenderPass {
public:
    virtual ~ScriptableRenderPass() = default;

    RenderPassEvent renderPassEvent = RenderPassEvent::AfterRenderingOpaques;
    std::string passName;  // recorded with the pass; the class name if left empty is unknown here

    virtual void OnCameraSetup(CommandBuffer& /*cmd*/, const RenderingData& /*data*/) {}
    virtual void Execute(ScriptableRenderContext& context, const RenderingData& data) = 0;
    virtual void OnCameraCleanup(CommandBuffer& /*cmd*/) {}
};

// A plug-in of the renderer that adds passes to every camera it renders.
class ScriptableRendererFeature {
public:
    virtual ~ScriptableRendererFeature() = default;

    std::string name;
    bool isActive = true;

    virtual void Create() = 0;
    virtual void AddRenderPasses(ScriptableRenderer& renderer, RenderingData& data) = 0;
};

// Renders cameras: asks each active feature for its passes, then runs them.
class ScriptableRenderer {
public:
    // Adds a feature and calls its Create.
    void AddFeature(std::shared_ptr<ScriptableRendererFeature> feature);
    const std::vector<std::shared_ptr<ScriptableRendererFeature>>& features() const { return featureList; }

    void EnqueuePass(ScriptableRenderPass* pass);
    RenderTargetIdentifier cameraColorTarget() const { return RenderTargetIdentifier::CameraTarget(); }

    void RenderCamera(Camera& camera);

private:
    std::vector<std::shared_ptr<ScriptableRendererFeature>> featureList;
    std::vector<ScriptableRenderPass*> queue;
};

// Settings of the post-processing volume system: one object per type, shared by every pass.
class VolumeComponent {
public:
    virtual ~VolumeComponent() = default;
    virtual bool IsActive() const { return true; }
    virtual bool IsTileCompatible() const { return false; }
};

class VolumeStack {
public:
    // The stack's object of type T, made on first use.
    template <class T>
    T* GetComponent() {
        auto& slot = components[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<T>();
        return static_cast<T*>(slot.get());
    }
    void Clear() { components.clear(); }

private:
    std::unordered_map<std::type_index, std::unique_ptr<VolumeComponent>> components;
};

class VolumeManager {
public:
    static VolumeStack& stack();
};

// The active renderer and the frame's camera rendering. Without a renderer, a camera's render
// only records that it rendered.
class RenderPipeline {
public:
    static void SetRenderer(std::shared_ptr<ScriptableRenderer> renderer);
    static ScriptableRenderer* renderer();
    static void RenderCamera(Camera& camera);
    // Renders every enabled camera in ascending depth (ties in enabling order).
    static void RenderFrame();

    // A blit outside any pass (as a camera's late step copies its buffers), recorded at once.
    static void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest,
                     const Material* material = nullptr, int pass = -1);
    static void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest,
                     const MaterialPtr& material, int pass = -1) {
        Blit(source, dest, material.get(), pass);
    }

    // Temporary textures outside command buffers, recorded as "get"/"release" by their names.
    static RenderTexturePtr GetTemporary(int width, int height, int depth = 0, FilterMode filter = FilterMode::Point);
    static void ReleaseTemporary(const RenderTexturePtr& texture);

    // Forgets the renderer, the volume stack, pooled buffers and the recorder.
    static void ResetForTests();
};

}  // namespace engine
