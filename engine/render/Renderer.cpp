/*
 * Gives each renderer a private material on demand, stores its property block and tests its bounds
 * against the cameras' views. The private copy counts as owned only while sharedMaterial still
 * points to it, and both copying and material() depend on that check.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace engine {

// The last initialiser reads this object's sharedMaterial, which works because that member is
// declared before instance. blockWrites isn't copied, so a copy counts from 0.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      sharedMaterial(other.OwnsMaterial() ? Material::Copy(*other.sharedMaterial) : other.sharedMaterial),
      sortingLayerName(other.sortingLayerName),
      sortingOrder(other.sortingOrder),
      block(other.block),
      instance(other.OwnsMaterial() ? sharedMaterial : nullptr) {}

MaterialPtr Renderer::material() {
    if (!sharedMaterial) return nullptr;
    if (!OwnsMaterial()) {
        instance = Material::Copy(*sharedMaterial);
        instance->name += " (Instance)";
        sharedMaterial = instance;
    }
    return sharedMaterial;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& value) {
    block = value;
    ++blockWrites;
}

bool Renderer::isVisible() const {
    if (!enabled() || !gameObject() || !gameObject()->activeInHierarchy()) return false;
    const std::vector<Camera*>& cameras = Camera::allCameras();
    if (cameras.empty()) return false;
    const Bounds b = bounds();
    // Only x and y are compared, so depth never hides a renderer.
    const Rect box = Rect::MinMaxRect(b.min().x, b.min().y, b.max().x, b.max().y);
    for (const Camera* cam : cameras) {
        const Rect view = cam->WorldViewRect();
        // Touching edges count: a zero-size renderer on the border is still in view.
        if (box.xMax() >= view.xMin() && box.xMin() <= view.xMax() && box.yMax() >= view.yMin() &&
            box.yMin() <= view.yMax())
            return true;
    }
    return false;
}

}  // namespace engine
