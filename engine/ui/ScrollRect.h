#pragma once

#include "engine/core/ObjRef.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A scroll view: `content` moves inside `viewport` (the scroll rect's own rectangle when unset).
// The normalised position runs 0..1 over the part of the content that does not fit: x 0 is the
// left edge, y 0 the bottom. An axis whose content fits reads 0 or 1 and cannot be moved.
// `onValueChanged` reports every change of the normalised position, by code or by scrolling.
class ScrollRect final : public Cloneable<ScrollRect> {
public:
    ObjRef<RectTransform> content;
    ObjRef<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Vector2 velocity;
    UIEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return Normalized(0); }
    float verticalNormalizedPosition() const { return Normalized(1); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalized(0, value, true); }
    void SetVerticalNormalizedPosition(float value) { SetNormalized(1, value, true); }
    void StopMovement() { velocity = {}; }

protected:
    void RemapReferences(const CloneMap& map) override;

private:
    struct Bounds1 {
        float min, size;
    };
    // Content and view extents along an axis, in the view's space.
    bool Extents(int axis, Bounds1& view, Bounds1& contentBounds) const;
    float Normalized(int axis) const;
    bool SetNormalized(int axis, float value, bool notify);
    RectTransform* View() const;
};

}  // namespace engine
