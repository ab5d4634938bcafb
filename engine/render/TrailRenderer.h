#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// A ribbon behind a moving object: while emitting it drops a point at its object's position each
// frame the object has moved at least minVertexDistance, and every point fades out `time` seconds
// after it was dropped. Clear drops every point at once.
class TrailRenderer final : public Cloneable<TrailRenderer, Renderer> {
public:
    static constexpr int32_t kMaxPositions = 512;

    TrailRenderer() { points.reserve(kMaxPositions); }
    TrailRenderer(const TrailRenderer& other) : Cloneable(other), time(other.time), minVertexDistance(other.minVertexDistance),
        emitting(other.emitting), startColor(other.startColor), endColor(other.endColor),
        widthMultiplier(other.widthMultiplier) { points.reserve(kMaxPositions); }

    float time = 5.0f;               // seconds a point lives
    float minVertexDistance = 0.1f;  // world units between dropped points
    bool emitting = true;
    Color startColor = Color::white;
    Color endColor = Color::white;
    float widthMultiplier = 1.0f;

    void Clear() { points.clear(); }
    int32_t positionCount() const { return static_cast<int32_t>(points.size()); }
    // Oldest first.
    Vector3 GetPosition(int32_t index) const;

    // The box around every live point; without points a zero-size box at the object.
    Bounds bounds() const override;

protected:
    void LateUpdate() override;

private:
    struct Point {
        Vector3 position;
        float age = 0.0f;
    };
    std::vector<Point> points;
};

}  // namespace engine
