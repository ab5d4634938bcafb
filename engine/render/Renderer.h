#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

// Base of everything that draws: its material, its per-renderer property block and its place in
// the draw order. Headless: nothing is drawn, the state is there for code and tests to read.
class Renderer : public Component {
public:
    // Shared with other renderers; changing it changes them all.
    MaterialPtr sharedMaterial;
    // This renderer's own copy of the shared material, made on first use (named "<name> (Instance)")
    // and made anew after another material is assigned; null without a shared material.
    MaterialPtr material();

    // Copies the renderer's block into `out` (emptied first) / replaces the renderer's block.
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block; }
    void SetPropertyBlock(const MaterialPropertyBlock& value);
    bool HasPropertyBlock() const { return !block.isEmpty(); }
    // Room in the renderer's own block, taken when a pool is filled so a first set costs no allocation.
    void ReservePropertyBlock(size_t count = MaterialPropertyBlock::kFirstRoom) { block.Reserve(count); }
    // The renderer's block as last set, and how many times it was set (for tests of batching).
    const MaterialPropertyBlock& propertyBlock() const { return block; }
    int32_t propertyBlockWrites() const { return blockWrites; }

    std::string sortingLayerName = "Default";
    int32_t sortingOrder = 0;

    // World-space box of what the renderer covers.
    virtual Bounds bounds() const = 0;
    // Enabled, on an object active in the hierarchy, and overlapping the view of an enabled camera.
    bool isVisible() const;

protected:
    Renderer() = default;
    // A copy keeps the shared material but not the original's own instance: it gets its own.
    Renderer(const Renderer& other);

private:
    bool OwnsMaterial() const { return instance && sharedMaterial == instance; }

    MaterialPropertyBlock block;
    int32_t blockWrites = 0;
    MaterialPtr instance;  // the copy material() made, while it is still the one in use
};

}  // namespace engine
