/*
 * Ages the trail's points once per LateUpdate, drops the expired ones and then may add one at the
 * object's position. New points go to the back, so the vector runs from oldest to newest.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Transform.h"
#include "engine/loop/Time.h"

namespace engine {

Vector3 TrailRenderer::GetPosition(int32_t index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero;
    return points[static_cast<size_t>(index)].position;
}

Bounds TrailRenderer::bounds() const {
    Bounds b;
    if (points.empty()) {
        if (transform()) b.center = transform()->position();
        return b;
    }
    // Starting from a real point keeps the default box's centre out of the result.
    b.SetMinMax(points.front().position, points.front().position);
    for (const Point& p : points) b.Encapsulate(p.position);
    return b;
}

void TrailRenderer::LateUpdate() {
    const float dt = Time::deltaTime;
    const float life = time;
    // Ageing comes before adding, so a new point starts at age 0. It runs even when not emitting,
    // which lets the trail die out.
    std::erase_if(points, [dt, life](Point& p) {
        p.age += dt;
        return p.age >= life;
    });
    if (!emitting || !transform()) return;
    const Vector3 here = transform()->position();
    if (!points.empty() && Vector3::Distance(points.back().position, here) < minVertexDistance) return;
    // At the cap the oldest point gives way, so the ribbon never allocates while it runs.
    if (points.size() >= static_cast<size_t>(kMaxPositions)) points.erase(points.begin());
    points.push_back({here, 0.0f});
}

}  // namespace engine
