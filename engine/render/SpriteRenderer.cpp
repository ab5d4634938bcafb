/*
 * Computes the world box of a sprite by placing its rectangle around the pivot, mirroring it and
 * transforming its corners.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

Bounds SpriteRenderer::bounds() const {
    const Transform* t = transform();
    if (!t) return {};
    Bounds b;
    b.center = t->position();
    if (!sprite) return b;
    const Vector2 size = sprite->worldSize();
    // A 2 by 1 unit sprite with pivot x 0.25 spans x from -0.5 to 1.5; flipX turns that into -1.5
    // to 0.5.
    float x0 = -sprite->pivot.x * size.x, x1 = (1.0f - sprite->pivot.x) * size.x;
    float y0 = -sprite->pivot.y * size.y, y1 = (1.0f - sprite->pivot.y) * size.y;
    if (flipX) { const float a = -x1; x1 = -x0; x0 = a; }
    if (flipY) { const float a = -y1; y1 = -y0; y0 = a; }
    const Vector3 corners[4] = {{x0, y0, 0.0f}, {x1, y0, 0.0f}, {x0, y1, 0.0f}, {x1, y1, 0.0f}};
    const Vector3 first = t->TransformPoint(corners[0]);
    b.SetMinMax(first, first);
    for (int i = 1; i < 4; ++i) b.Encapsulate(t->TransformPoint(corners[i]));
    return b;
}

}  // namespace engine
