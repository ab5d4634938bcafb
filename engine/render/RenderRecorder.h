#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// Where a draw reads from or writes to: the camera's own colour target, a temporary target by
// property id, or a texture.
struct RenderTargetIdentifier {
    enum class Kind : uint8_t { None, CameraTarget, NameId, Texture };

    Kind kind = Kind::None;
    int nameId = 0;
    const Texture* texture = nullptr;  // identity only once recorded: the texture may be gone by then
    std::optional<std::string> recordedName;  // the texture's name when the recorder took the command

    RenderTargetIdentifier() = default;
    RenderTargetIdentifier(int id) : kind(Kind::NameId), nameId(id) {}  // NOLINT: as the engine converts
    RenderTargetIdentifier(const Texture* t) : kind(Kind::Texture), texture(t) {}  // NOLINT
    RenderTargetIdentifier(const TexturePtr& t) : RenderTargetIdentifier(t.get()) {}  // NOLINT
    RenderTargetIdentifier(const RenderTexturePtr& t) : RenderTargetIdentifier(t.get()) {}  // NOLINT
    static RenderTargetIdentifier CameraTarget() {
        RenderTargetIdentifier r;
        r.kind = Kind::CameraTarget;
        return r;
    }

    // "CameraTarget", the property name ("_TempRT") or the texture's name.
    std::string ToString() const;
    friend bool operator==(const RenderTargetIdentifier& a, const RenderTargetIdentifier& b) {
        return a.kind == b.kind && a.nameId == b.nameId && a.texture == b.texture;
    }
};

// One recorded render command.
struct RenderCommand {
    enum class Kind : uint8_t {
        Camera,              // a camera started rendering (name = camera's object, dest = its target texture)
        Pass,                // a render pass started (name = pass, passEvent = its event)
        GetTemporaryRT,      // nameId (or name for a temporary texture), width, height, depth, filter
        ReleaseTemporaryRT,  // nameId (or name)
        Blit,                // source, dest, material ("" for a plain copy), shaderPass (-1 for all)
        SetGlobalTexture,    // nameId = property, source = the target
    };

    Kind kind = Kind::Camera;
    std::string name;
    int passEvent = 0;
    int nameId = 0;
    int width = 0;
    int height = 0;
    int depth = 0;
    FilterMode filter = FilterMode::Point;
    RenderTargetIdentifier source;
    RenderTargetIdentifier dest;
    std::string material;
    int shaderPass = -1;

    // One readable line, for asserting whole command lists:
    //   "camera Main Camera"   ("camera EmissionCam -> EmissionBuf" with a target texture)
    //   "pass 550 FadePostProcessPass"
    //   "get _TempRT 1080x1920 depth 0 Bilinear"
    //   "blit CameraTarget -> _TempRT material Fade pass 0"   ("blit a -> b" without material)
    //   "release _TempRT"
    //   "global _BloomTex = _TempC"
    std::string ToString() const;
};

// Everything the render pipeline executed since the last Clear, in order, and the temporary
// targets currently held. Main thread only.
class RenderRecorder {
public:
    static const std::vector<RenderCommand>& Commands();
    static std::vector<std::string> Lines();
    static void Clear();
    // Temporary targets got and not yet released (property or texture names, in order of getting).
    static const std::vector<std::string>& LiveTemporaryTargets();

    static void Record(RenderCommand command);
    static void ResetForTests();
};

}  // namespace engine
