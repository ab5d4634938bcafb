/*
 * Converts between anchored layout values and the transform's local position. Sync compares the
 * transform with the position last seen to decide which side moved, and WriteTransform pushes the
 * layout side out. The setters take in a direct move through Sync, change their value and then
 * write the transform. A root canvas outside world space is skipped in both directions, and its
 * rectangle comes from the canvas size.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace engine {

bool RectTransform::IsRootCanvas() const {
    const Canvas* c = GetComponent<Canvas>();
    // A world-space root canvas does not count here; it is laid out from its own anchors and size
    // delta.
    return c && c->isRootCanvas() && c->renderMode != RenderMode::WorldSpace;
}

RectTransform* RectTransform::parentRect() const {
    const Object* o = gameObject();
    return o && o->parent() ? o->parent()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRectValue() const {
    const RectTransform* p = parentRect();
    return p ? p->rect() : Rect{};
}

Vector2 RectTransform::AnchorReference() const {
    const Rect p = ParentRectValue();
    const Vector2 lo = p.position() + aMin * p.size();
    const Vector2 hi = p.position() + aMax * p.size();
    // The pivot picks the point between the anchors. For a parent running from -100 to 100 with
    // anchors 0 and 0.5 and pivot 0.25, lo is -100, hi is 0 and the reference is -75.
    return lo + (hi - lo) * pv;
}

void RectTransform::Sync() const {
    if (!gameObject() || IsRootCanvas()) return;
    const Vector3 local = transform()->localPosition;
    const Vector2 now{local.x, local.y};
    if (!synced || !(now == lastLocal)) {
        // First sight, or the transform was moved directly: the position counts from there.
        ap = now - AnchorReference();
        lastLocal = now;
        synced = true;
        return;
    }
    WriteTransform();
}

void RectTransform::WriteTransform() const {
    if (!gameObject() || IsRootCanvas()) return;
    const Vector2 p = AnchorReference() + ap;
    Transform* t = transform();
    t->localPosition.x = p.x;
    t->localPosition.y = p.y;
    // Remembering the written position keeps the next Sync from taking this write for a move made
    // by other code.
    lastLocal = p;
    synced = true;
}

void RectTransform::ForceUpdateRectTransforms() const {
    if (!gameObject()) return;
    if (Canvas* c = Canvas::Find(gameObject())) c->rootCanvas()->PlaceRoot();
    // The recursion syncs the parents before this element, up to the first ancestor without a
    // layout rectangle. Conversions to and from world space need that whole chain to be current.
    if (const RectTransform* p = parentRect()) p->ForceUpdateRectTransforms();
    Sync();
}

Vector2 RectTransform::anchoredPosition() const {
    // Reading can also write, since Sync may adopt a moved transform or rewrite it; hence the
    // mutable fields.
    Sync();
    return ap;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    Sync();
    ap = value;
    WriteTransform();
}

void RectTransform::SetAnchorMin(Vector2 value) {
    // Must run before the anchor changes, because a direct move has to be measured from the old
    // reference point.
    Sync();
    aMin = value;
    WriteTransform();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    Sync();
    aMax = value;
    WriteTransform();
}

void RectTransform::SetPivot(Vector2 value) {
    Sync();
    pv = value;
    WriteTransform();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    Sync();
    sd = value;
    WriteTransform();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sd * pv; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + sd * (Vector2{1.0f, 1.0f} - pv); }

void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 offset = value - offsetMin();
    Sync();
    // Keeps the upper right corner in place. With size 100, pivot 0.5 and position 0, moving the
    // lower offset from -50 to -30 gives size 80 and position 10, so the upper offset is still 50.
    sd -= offset;
    ap += offset * (Vector2{1.0f, 1.0f} - pv);
    WriteTransform();
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 offset = value - offsetMax();
    Sync();
    sd += offset;
    // The mirror case: shifting by the pivot's share keeps the lower left corner in place.
    ap += offset * pv;
    WriteTransform();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect p = ParentRectValue();
    Vector2 s = sd;
    // The size delta is what remains beyond the anchor span: 250 wide in a parent of 400 with
    // anchors 0 and 0.5 gives 250 - 200 = 50.
    if (axis == Axis::Horizontal) s.x = size - p.width * (aMax.x - aMin.x);
    else s.y = size - p.height * (aMax.y - aMin.y);
    SetSizeDelta(s);
}

Rect RectTransform::rect() const {
    if (IsRootCanvas()) {
        const Vector2 size = GetComponent<Canvas>()->canvasSize();
        // A root canvas is centred on its origin whatever its pivot says.
        return {-0.5f * size.x, -0.5f * size.y, size.x, size.y};
    }
    const Rect p = ParentRectValue();
    const Vector2 size = p.size() * (aMax - aMin) + sd;
    return {-pv.x * size.x, -pv.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0.0f}, Vector3{r.xMin(), r.yMax(), 0.0f}, Vector3{r.xMax(), r.yMax(), 0.0f},
            Vector3{r.xMax(), r.yMin(), 0.0f}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    if (!gameObject()) return corners;
    ForceUpdateRectTransforms();
    for (auto& c : corners) c = transform()->TransformPoint(c);
    return corners;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              Vector2& localPoint) {
    if (!rect.gameObject()) return false;
    rect.ForceUpdateRectTransforms();
    const Vector3 local = rect.transform()->InverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f});
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
    const Rect r = rect.rect();
    // Edges count as inside, so a point on the border between two touching rectangles hits both.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
