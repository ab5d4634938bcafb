#pragma once

#include <bit>
#include <cstdint>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/physics2d/PhysicsWorld.h"

namespace engine {

class Physics2D;

// A 2D collision shape on an object, found by the queries of `Physics2D`. Queries only: there is
// no simulation. A collider takes part while it is enabled and its object is active; it answers
// to its object's `layer` as that layer stands at the time of each query.
//
// The pose (position, rotation, scale of the transform) is read when the collider is enabled and
// at each `Physics2D::SyncTransforms()`; shape changes through the setters take effect at once.
class Collider2D : public Component {
public:
    enum class Shape : uint8_t { Circle, Box };

    ~Collider2D() override;

    Shape shape() const { return kind; }
    Vector2 offset() const { return offsetValue; }
    void SetOffset(Vector2 value);
    // The layer of the collider's object. Inline, as passes over many hits ask it: one taking part
    // answers from the query world's copy, which every change of the object's layer updates.
    int32_t layer() const {
        if (body >= 0)
            if (const uint32_t bit = detail::PhysicsWorld::LayerBitOf(body)) return std::countr_zero(bit);
        return objectLayer();
    }
    // Sets the layer of the collider's object.
    void SetLayer(int32_t value);
    // World bounds of the shape: as of the last pose read while the collider takes part, else
    // from its transform now.
    Bounds bounds() const;
    // World centre of the shape (the transformed offset).
    Vector2 worldCenter() const;
    bool OverlapPoint(Vector2 point) const;
    // Order among colliders: creation order, kept for the collider's life. Query results are in
    // this order.
    uint64_t registrationOrder() const { return seq; }

protected:
    explicit Collider2D(Shape kind);
    Collider2D(const Collider2D& other);

    void OnEnable() override;
    void OnDisable() override;
    // Recomputes the world shape after a setter.
    void ShapeChanged();

private:
    friend class Physics2D;
    friend class detail::PhysicsWorld;

    // The layer read from the object: for a collider not taking part, or one on a layer that no
    // mask names (outside 0..31).
    int32_t objectLayer() const;

    Shape kind;
    Vector2 offsetValue;
    uint64_t seq;
    int body = -1;  // slot in the physics world while registered
};

class CircleCollider2D final : public Cloneable<CircleCollider2D, Collider2D> {
public:
    CircleCollider2D() : Cloneable(Shape::Circle) {}
    explicit CircleCollider2D(float radius) : Cloneable(Shape::Circle), radiusValue(radius) {}
    CircleCollider2D(const CircleCollider2D&) = default;

    float radius() const { return radiusValue; }
    void SetRadius(float value);

private:
    float radiusValue = 0.5f;
};

class BoxCollider2D final : public Cloneable<BoxCollider2D, Collider2D> {
public:
    BoxCollider2D() : Cloneable(Shape::Box) {}
    explicit BoxCollider2D(Vector2 size) : Cloneable(Shape::Box), sizeValue(size) {}
    BoxCollider2D(const BoxCollider2D&) = default;

    Vector2 size() const { return sizeValue; }
    void SetSize(Vector2 value);

private:
    Vector2 sizeValue{1.0f, 1.0f};
};

}  // namespace engine
