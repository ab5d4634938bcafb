#pragma once

#include <cstdint>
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
    // Moves the tint (or the fade alpha) to the target over `duration` seconds of frame time,
    // unscaled when `ignoreTimeScale`, replacing a fade of the same kind still running. A zero
    // duration, or an element not active in the hierarchy, lands at once.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // Counts requests to rebuild the element's mesh.
    void SetAllDirty() { ++dirtyCount; }
    void SetVerticesDirty() { ++dirtyCount; }
    void SetMaterialDirty() { ++dirtyCount; }
    int dirtyCount = 0;

private:
    // The routine of a running fade (0: none); copies start without a fade of their own.
    struct Tween {
        Tween() = default;
        Tween(const Tween&) {}
        Tween& operator=(const Tween&) { return *this; }
        uint64_t id = 0;
    };
    Tween colorTween;
    Tween alphaTween;
};

}  // namespace engine
