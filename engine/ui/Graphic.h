#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class Canvas;
class RectTransform;

// Anything drawn on a canvas: a colour, a material and whether it takes touches. The colour is
// the designer's; selectables tint through `tintColor` and fade through `fadeAlpha`, as the
// element's renderer does, so the designer colour survives a state change.
class Graphic : public Cloneable<Graphic> {
public:
    Color color = Color::white;
    bool raycastTarget = true;
    // The material shared with other elements; null draws with the default UI material.
    MaterialPtr material;
    Color tintColor = Color::white;
    float fadeAlpha = 1.0f;

    static MaterialPtr defaultMaterial();
    // The material it draws with: its own or the default.
    MaterialPtr materialForRendering() const { return material ? material : defaultMaterial(); }
    // Gives the element a private copy of its material (the default when it has none) and returns
    // it; later changes to the copy touch no other element.
    MaterialPtr CreateMaterialInstance();

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // Colour as drawn: designer colour times tint, the alpha also times the fade and the groups.
    Color EffectiveColor() const;
    // Headless there is nothing to animate, so cross-fades land at once.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // Counts requests to rebuild the element's mesh.
    void SetAllDirty() { ++dirtyCount; }
    void SetVerticesDirty() { ++dirtyCount; }
    void SetMaterialDirty() { ++dirtyCount; }
    int dirtyCount = 0;
};

}  // namespace engine
