/*
 * Keeps each collider and the query world in step: enabling registers it, disabling or destroying
 * unregisters it, and the setters ask for its shape to be recomputed. Geometry getters use the
 * world's stored shape while the collider holds a slot; bounds and worldCenter otherwise work from
 * the transform.
 */
#include "engine/physics2d/Collider2D.h"

#include <atomic>

#include "engine/core/Object.h"
#include "engine/physics2d/PhysicsWorld.h"

namespace engine {
namespace {

// Relaxed order is enough, as the counter only hands out distinct, rising numbers and guards no
// other data.
uint64_t NextSeq() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

Collider2D::Collider2D(Shape kind) : kind(kind), seq(NextSeq()) {}

// The copy takes its own sequence number, and its slot stays at -1, so it never shares the
// original's registration.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other), kind(other.kind), offsetValue(other.offsetValue), seq(NextSeq()) {}

Collider2D::~Collider2D() { detail::PhysicsWorld::Get().Unregister(this); }

void Collider2D::OnEnable() { detail::PhysicsWorld::Get().Register(this); }

void Collider2D::OnDisable() { detail::PhysicsWorld::Get().Unregister(this); }

void Collider2D::ShapeChanged() { detail::PhysicsWorld::Get().Reshape(this); }

void Collider2D::SetOffset(Vector2 value) {
    // Stored first, because the world is handed only the collider and reads the new shape from it.
    offsetValue = value;
    ShapeChanged();
}

int32_t Collider2D::objectLayer() const { return gameObject() ? int32_t(gameObject()->layer) : 0; }

void Collider2D::SetLayer(int32_t value) {
    if (Object* o = gameObject()) o->layer = value;
}

Bounds Collider2D::bounds() const {
    const detail::PhysicsWorld& world = detail::PhysicsWorld::Get();
    if (const int slot = detail::PhysicsWorld::SlotOf(this); slot >= 0) {
        const detail::Aabb b = world.BoundsOf(slot);
        Bounds out;
        out.SetMinMax({b.minX, b.minY, 0.0f}, {b.maxX, b.maxY, 0.0f});
        return out;
    }
    // Not taking part: work the shape out from the transform as it stands.
    const Transform* t = transform();
    // Without a transform the default pose stands in.
    const auto placed = detail::PhysicsWorld::ShapeAt(*this, t ? detail::PhysicsWorld::PoseOf(*t) : detail::Pose());
    return Bounds(Vector3(placed.shape.center), Vector3(placed.extent * 2.0f));
}

Vector2 Collider2D::worldCenter() const {
    if (const int slot = detail::PhysicsWorld::SlotOf(this); slot >= 0)
        return detail::PhysicsWorld::Get().ShapeOf(slot).center;
    const Bounds bb = bounds();
    return {bb.center.x, bb.center.y};
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    const int slot = detail::PhysicsWorld::SlotOf(this);
    // A collider that holds no slot contains no point, even though bounds still describes its
    // shape.
    if (slot < 0) return false;
    detail::PhysicsWorld::QueryShape q;
    q.center = point;
    // The query's bounds shrink to the point itself, with no width or height.
    q.minX = q.maxX = point.x;
    q.minY = q.maxY = point.y;
    return detail::PhysicsWorld::ShapeOverlaps(detail::PhysicsWorld::Get().ShapeOf(slot), q);
}

void CircleCollider2D::SetRadius(float value) {
    radiusValue = value;
    ShapeChanged();
}

void BoxCollider2D::SetSize(Vector2 value) {
    sizeValue = value;
    ShapeChanged();
}

}  // namespace engine
