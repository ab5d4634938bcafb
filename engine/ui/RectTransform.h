#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Canvas;

// The layout rectangle of a UI element, a component beside the element's transform. The
// rectangle hangs from two anchors given as fractions of the parent's rectangle: the anchored
// position is the pivot's offset from the anchor reference point and the size delta is how much
// bigger the rectangle is than the span between the anchors. The anchored position is the stored
// value: when the parent's size or the anchors change, the element keeps it and its transform
// follows; when code moves the transform itself, the anchored position follows the transform.
// A root canvas's rectangle is the screen divided by the canvas's scale factor.
class RectTransform final : public Cloneable<RectTransform> {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 anchorMin() const { return aMin; }
    Vector2 anchorMax() const { return aMax; }
    Vector2 pivot() const { return pv; }
    Vector2 sizeDelta() const { return sd; }
    Vector2 anchoredPosition() const;
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetPivot(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetAnchoredPosition(Vector2 value);

    // The corners' offsets from their anchors (lower left, upper right).
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Sets the size along an axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in the element's own space (the pivot at the origin).
    Rect rect() const;
    // Corners in world space: lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;

    // The layout rectangle of the parent object, or null.
    RectTransform* parentRect() const;
    // Brings this element's transform and its parents' in line with their layout values.
    void ForceUpdateRectTransforms() const;

protected:
    void Awake() override { Sync(); }

private:
    Rect ParentRectValue() const;
    Vector2 AnchorReference() const;
    // Brings the stored position and the transform in line (see the class comment).
    void Sync() const;
    void WriteTransform() const;
    bool IsRootCanvas() const;

    Vector2 aMin{0.5f, 0.5f};
    Vector2 aMax{0.5f, 0.5f};
    Vector2 pv{0.5f, 0.5f};
    Vector2 sd{100.0f, 100.0f};
    mutable Vector2 ap;
    mutable Vector2 lastLocal;
    mutable bool synced = false;
};

// Screen-space helpers for UI elements on screen-space canvases (screen pixels = canvas world).
struct RectTransformUtility {
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
    // The screen point in the rectangle's own space; false when the element has no transform.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   Vector2& localPoint);
    static Vector2 WorldToScreenPoint(Vector3 world) { return {world.x, world.y}; }
};

}  // namespace engine
