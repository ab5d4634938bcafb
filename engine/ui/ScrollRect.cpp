/*
 * Reads and sets the scroll position by measuring the content against the view, one axis at a time
 * (0 is x, 1 is y). Extents brings both into the view's space, Normalized turns them into a share
 * of the hidden length, and SetNormalized reverses that by moving the content's anchored position.
 * No measurement is cached, so a resized content counts at the next read.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"

namespace engine {

void ScrollRect::RemapReferences(const CloneMap& map) {
    map.Remap(content);
    map.Remap(viewport);
}

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

bool ScrollRect::Extents(int axis, Bounds1& view, Bounds1& contentBounds) const {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return false;
    const Rect vr = v->rect();
    const auto corners = c->GetWorldCorners();
    // GetWorldCorners updated the content's chain only, and the view need not be part of it.
    v->ForceUpdateRectTransforms();
    float lo = 0.0f, hi = 0.0f;
    // Takes the extremes of all four corners, because rotation or negative scale can put any
    // corner lowest.
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vector3 p = v->transform()->InverseTransformPoint(corners[i]);
        const float value = axis == 0 ? p.x : p.y;
        if (i == 0 || value < lo) lo = value;
        if (i == 0 || value > hi) hi = value;
    }
    view = axis == 0 ? Bounds1{vr.xMin(), vr.width} : Bounds1{vr.yMin(), vr.height};
    contentBounds = {lo, hi - lo};
    return true;
}

float ScrollRect::Normalized(int axis) const {
    Bounds1 view{}, cb{};
    if (!Extents(axis, view, cb)) return 0.0f;
    const float hidden = cb.size - view.size;
    // Content as long as the view leaves no length to divide by, so the answer is only which end
    // it has passed.
    if (hidden <= 0.001f && hidden >= -0.001f) return view.min > cb.min + 0.001f ? 1.0f : 0.0f;
    if (hidden < 0.0f) return 0.0f;
    // A view from -50 with size 100 and content from -150 with size 300 hide 200, giving 100 / 200
    // = 0.5.
    return (view.min - cb.min) / hidden;
}

bool ScrollRect::SetNormalized(int axis, float value, bool notify) {
    Bounds1 view{}, cb{};
    if (!Extents(axis, view, cb)) return false;
    const float hidden = cb.size - view.size;
    if (hidden <= 0.0f) return false;
    const float before = Normalized(axis);
    // The inverse of Normalized: with those numbers, 0.25 puts the content's start at -100, an
    // offset of 50.
    const float targetMin = view.min - value * hidden;
    const float offset = targetMin - cb.min;
    if (offset == 0.0f) return false;
    RectTransform* c = content.Get();
    // The offset is in the view's space; scale it into the content's parent's space.
    RectTransform* v = View();
    // Subtracting two transformed points cancels the translation and leaves the offset scaled and
    // rotated.
    const Vector3 a = v->transform()->TransformPoint({0.0f, 0.0f, 0.0f});
    const Vector3 b = v->transform()->TransformPoint({axis == 0 ? offset : 0.0f, axis == 1 ? offset : 0.0f, 0.0f});
    Transform* parent = c->transform()->parent();
    const Vector3 pa = parent ? parent->InverseTransformPoint(a) : a;
    const Vector3 pb = parent ? parent->InverseTransformPoint(b) : b;
    Vector2 ap = c->anchoredPosition();
    ap.x += pb.x - pa.x;
    ap.y += pb.y - pa.y;
    c->SetAnchoredPosition(ap);
    const bool changed = Normalized(axis) != before;
    if (changed && notify) onValueChanged.Invoke(normalizedPosition());
    return changed;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    // Both axes move silently so that listeners get one event with the final position. The results
    // are stored first because `||` on the calls would skip y once x had moved.
    const bool x = SetNormalized(0, value.x, false);
    const bool y = SetNormalized(1, value.y, false);
    if (x || y) onValueChanged.Invoke(normalizedPosition());
}

}  // namespace engine
