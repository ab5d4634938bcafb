#include "engine/ui/Graphic.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

MaterialPtr Graphic::defaultMaterial() {
    static const MaterialPtr shared = std::make_shared<Material>("UI/Default", "Default UI Material");
    return shared;
}

MaterialPtr Graphic::CreateMaterialInstance() {
    material = Material::Copy(*materialForRendering());
    SetMaterialDirty();
    return material;
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return Canvas::Find(gameObject()); }

Color Graphic::EffectiveColor() const {
    Color c{color.r * tintColor.r, color.g * tintColor.g, color.b * tintColor.b, color.a * tintColor.a};
    c.a *= fadeAlpha * CanvasGroup::EffectiveAlpha(gameObject());
    return c;
}

void Graphic::CrossFadeColor(const Color& target, float, bool, bool useAlpha) {
    tintColor = useAlpha ? target : Color{target.r, target.g, target.b, tintColor.a};
}

void Graphic::CrossFadeAlpha(float alpha, float, bool) { fadeAlpha = alpha; }

}  // namespace engine
