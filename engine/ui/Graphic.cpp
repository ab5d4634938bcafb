/*
 * Computes the colour an element is drawn with and runs the two timed fades that feed it.
 * CrossFadeColor moves tintColor and CrossFadeAlpha moves fadeAlpha, both through the Fade
 * routine, and EffectiveColor multiplies them into the designer colour on request. Each kind of
 * fade keeps its routine id in its own tween, so a tint and an alpha fade can run side by side.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/async/Routines.h"
#include "engine/core/Object.h"
#include "engine/loop/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

MaterialPtr Graphic::defaultMaterial() {
    static const MaterialPtr shared = std::make_shared<Material>("UI/Default", "Default UI Material");
    return shared;
}

MaterialPtr Graphic::CreateMaterialInstance() {
    // With no material set, the copy is taken from the shared default, which itself stays
    // unchanged.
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

namespace {

// Calls `apply` with the share of the fade done (0..1], linearly, once per frame until it is done.
template <class Apply>
Routine Fade(float duration, bool ignoreTimeScale, Apply apply) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // Yields before adding time, so the delta read belongs to the frame in which the routine
        // resumes. The clamp makes an overshoot land exactly: 0.55 of 0.5 seconds gives a share of
        // 1.
        co_yield nullptr;
        elapsed += ignoreTimeScale ? Time::unscaledDeltaTime : Time::deltaTime;
        apply(std::clamp(elapsed / duration, 0.0f, 1.0f));
    }
}

Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // A fade left running would go on writing tintColor each frame against the new one.
    StopRoutine(RoutineId{colorTween.id});
    colorTween.id = 0;
    const Color to = useAlpha ? target : Color{target.r, target.g, target.b, tintColor.a};
    // Fade never calls `apply` for a zero duration, so the target has to be written here.
    if (duration <= 0.0f || !gameObject()->activeInHierarchy()) {
        tintColor = to;
        return;
    }
    // Starts from wherever a replaced fade had got to, so the colour does not jump.
    const Color from = tintColor;
    colorTween.id = StartRoutine(*this, Fade(duration, ignoreTimeScale, [this, from, to](float t) {
                                     tintColor = Lerp(from, to, t);
                                 })).value;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    StopRoutine(RoutineId{alphaTween.id});
    alphaTween.id = 0;
    if (duration <= 0.0f || !gameObject()->activeInHierarchy()) {
        fadeAlpha = alpha;
        return;
    }
    const float from = fadeAlpha;
    alphaTween.id = StartRoutine(*this, Fade(duration, ignoreTimeScale, [this, from, alpha](float t) {
                                     fadeAlpha = from + (alpha - from) * t;
                                 })).value;
}

}  // namespace engine
