/*
 * Finds the canvas that governs an object, places root canvases over the screen and combines the
 * canvas groups above an object. All of these walk up the parent chain on every call and cache
 * nothing, so reparenting or disabling a component shows in the next query.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Mathf.h"
#include "engine/core/Object.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Canvas* Canvas::Find(const Object* object) {
    for (const Object* o = object; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    // The search starts at the parent because Find would return this canvas itself. A nested
    // canvas becomes a root when the canvases above it are disabled.
    const Object* o = gameObject();
    return !o || !o->parent() || !Find(o->parent());
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (!c->isRootCanvas()) c = Find(c->gameObject()->parent());
    return const_cast<Canvas*>(c);
}

// A root at 5 with a nested canvas at 2 gives 5 for the nested one, or 2 if it overrides sorting.
int Canvas::EffectiveSortingOrder() const {
    if (isRootCanvas() || overrideSorting) return sortingOrder;
    return Find(gameObject()->parent())->EffectiveSortingOrder();
}

Vector2 Canvas::canvasSize() const {
    // A scale of zero or less counts as 1, which avoids a division by zero. A 1920x1080 screen at
    // scale 2 gives 960x540.
    const float s = scaleFactor > 0.0f ? scaleFactor : 1.0f;
    return {static_cast<float>(Screen::width) / s, static_cast<float>(Screen::height) / s};
}

void Canvas::PlaceRoot() {
    if (!gameObject() || !isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    const float s = scaleFactor > 0.0f ? scaleFactor : 1.0f;
    Transform* t = transform();
    // The origin goes to the middle of the screen, in pixels.
    t->localPosition = {static_cast<float>(Screen::width) * 0.5f, static_cast<float>(Screen::height) * 0.5f, 0.0f};
    t->localScale = {s, s, 1.0f};
}

namespace {
template <class F>
void WalkGroups(const Object* object, F visit) {
    for (const Object* o = object; o; o = o->parent()) {
        bool stop = false;
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            visit(*g);
            if (g->ignoreParentGroups) stop = true;
        }
        // Stops only after the whole object is done, so the group that ignores its parents and its
        // siblings on the same object still count.
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const Object* object) {
    // No groups means fully opaque; two nested groups at 0.5 give 0.25.
    float a = 1.0f;
    WalkGroups(object, [&](const CanvasGroup& g) { a *= Mathf::Clamp01(g.alpha); });
    return a;
}

bool CanvasGroup::AllowsInteraction(const Object* object) {
    bool ok = true;
    WalkGroups(object, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::BlocksRaycasts(const Object* object) {
    bool ok = true;
    WalkGroups(object, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace engine
