/*
 * Holds a box as centre and half-sizes, which reduces the overlap test to comparing centre
 * distances with summed half-sizes on each axis.
 */
#pragma once

#include <cmath>

#include "engine/core/Vector2.h"

// An axis-aligned box by its centre and half-sizes; y grows upward. Touching boxes and points on
// an edge count as inside.
struct AABBox {
    float CenterX = 0.0f;
    float CenterY = 0.0f;
    float ExtentsX = 0.0f;
    float ExtentsY = 0.0f;

    constexpr AABBox() = default;
    constexpr AABBox(engine::Vector2 center, float extentsX, float extentsY)
        : CenterX(center.x), CenterY(center.y), ExtentsX(extentsX), ExtentsY(extentsY) {}
    // Corners (0, 2) and (4, 4) give centre (2, 3) and half-sizes 2 and 1. min must not exceed max
    // on either axis, or a half-size turns negative.
    constexpr AABBox(engine::Vector2 min, engine::Vector2 max)
        : CenterX(min.x + (max.x - min.x) / 2.0f),
          CenterY(min.y + (max.y - min.y) / 2.0f),
          ExtentsX((max.x - min.x) / 2.0f),
          ExtentsY((max.y - min.y) / 2.0f) {}

    // Both axes must overlap. Centres 3 apart with half-sizes 1 and 2 just touch, and 3 <= 3
    // passes.
    bool CheckIntersection(const AABBox& other) const {
        return std::fabs(CenterX - other.CenterX) <= ExtentsX + other.ExtentsX &&
               std::fabs(CenterY - other.CenterY) <= ExtentsY + other.ExtentsY;
    }
    bool CheckIntersectionWithPoint(engine::Vector2 point) const {
        return CenterX - ExtentsX <= point.x && point.x <= CenterX + ExtentsX && CenterY - ExtentsY <= point.y &&
               point.y <= CenterY + ExtentsY;
    }
    engine::Vector2 GetTopLeftCoordinate() const { return {CenterX - ExtentsX, CenterY + ExtentsY}; }
};
