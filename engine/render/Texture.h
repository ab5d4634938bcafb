#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

enum class FilterMode : uint8_t { Point = 0, Bilinear = 1, Trilinear = 2 };

// An image by name and size. Headless: there are no pixels, only what code reads back.
class Texture {
public:
    Texture(std::string name, int width, int height) : name(std::move(name)), width(width), height(height) {}
    virtual ~Texture() = default;

    std::string name;
    int width = 0;
    int height = 0;
    FilterMode filterMode = FilterMode::Bilinear;
};

// What a render target is made like.
struct RenderTextureDescriptor {
    int width = 0;
    int height = 0;
    int depthBufferBits = 0;
    int msaaSamples = 1;

    friend bool operator==(const RenderTextureDescriptor&, const RenderTextureDescriptor&) = default;
};

// A texture cameras and blits can draw into.
class RenderTexture final : public Texture {
public:
    RenderTexture(std::string name, const RenderTextureDescriptor& desc)
        : Texture(std::move(name), desc.width, desc.height), descriptor(desc) {}
    RenderTexture(std::string name, int width, int height, int depth = 0)
        : RenderTexture(std::move(name), RenderTextureDescriptor{width, height, depth, 1}) {}

    RenderTextureDescriptor descriptor;
};

using TexturePtr = std::shared_ptr<Texture>;
using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace engine
