#include "engine/physics2d/Collider2D.h"

#include <atomic>

#include "engine/core/Object.h"
#include "engine/physics2d/PhysicsWorld.h"

namespace engine {
namespace {

uint64_t NextSeq() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

Collider2D::Collider2D(Shape kind) : kind(kind), seq(NextSeq()) {}

Collider2D::Collider2D(const Collider2D& other)
    : Component(other), kind(other.kind), offsetValue(other.offsetValue), seq(NextSeq()) {}

Collider2D::~Collider2D() { detail::PhysicsWorld::Get().Unregister(this); }

void Collider2D::OnEnable() { detail::PhysicsWorld::Get().Register(this); }

void Collider2D::OnDisable() { detail::PhysicsWorld::Get().Unregister(this); }

void Collider2D::ShapeChanged() { detail::PhysicsWorld::Get().Reshape(this); }

void Collider2D::SetOffset(Vector2 value) {
    offsetValue = value;
    ShapeChanged();
}

int32_t Collider2D::layer() const { return gameObject() ? gameObject()->layer : 0; }

void Collider2D::SetLayer(int32_t value) {
    if (Object* o = gameObject()) o->layer = value;
}

Bounds Collider2D::bounds() const {
    const detail::Body* b = detail::PhysicsWorld::Get().BodyOf(this);
    if (!b) {
        // Not taking part: work the shape out from the transform as it stands.
        detail::Body tmp;
        tmp.collider = const_cast<Collider2D*>(this);
        tmp.box = kind == Shape::Box;
        if (const Transform* t = transform()) {
            const Vector3 p = t->position();
            const Vector3 rx = t->rotation() * Vector3::right;
            const float m = Mathf::Sqrt(rx.x * rx.x + rx.y * rx.y);
            const Vector3 s = t->lossyScale();
            tmp.tPos = {p.x, p.y};
            tmp.tCos = m > 1e-6f ? rx.x / m : 1.0f;
            tmp.tSin = m > 1e-6f ? rx.y / m : 0.0f;
            tmp.tScale = {s.x, s.y};
        }
        const Vector2 o = Vector2::Scale(offsetValue, tmp.tScale);
        const Vector2 c = tmp.tPos + Vector2(o.x * tmp.tCos - o.y * tmp.tSin, o.x * tmp.tSin + o.y * tmp.tCos);
        const float sx = Mathf::Abs(tmp.tScale.x), sy = Mathf::Abs(tmp.tScale.y);
        Vector2 ext;
        if (kind == Shape::Circle) {
            const float r = Mathf::Max(0.0f, static_cast<const CircleCollider2D*>(this)->radius()) * Mathf::Max(sx, sy);
            ext = {r, r};
        } else {
            const Vector2 size = static_cast<const BoxCollider2D*>(this)->size();
            const float hx = Mathf::Abs(size.x) * 0.5f * sx, hy = Mathf::Abs(size.y) * 0.5f * sy;
            ext = {Mathf::Abs(tmp.tCos) * hx + Mathf::Abs(tmp.tSin) * hy, Mathf::Abs(tmp.tSin) * hx + Mathf::Abs(tmp.tCos) * hy};
        }
        return Bounds(Vector3(c), Vector3(ext * 2.0f));
    }
    Bounds out;
    out.SetMinMax({b->minX, b->minY, 0.0f}, {b->maxX, b->maxY, 0.0f});
    return out;
}

Vector2 Collider2D::worldCenter() const {
    if (const detail::Body* b = detail::PhysicsWorld::Get().BodyOf(this)) return b->center;
    const Bounds bb = bounds();
    return {bb.center.x, bb.center.y};
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    const detail::Body* b = detail::PhysicsWorld::Get().BodyOf(this);
    if (!b) return false;
    detail::PhysicsWorld::QueryShape q;
    q.center = point;
    q.minX = q.maxX = point.x;
    q.minY = q.maxY = point.y;
    return detail::PhysicsWorld::ShapeOverlaps(*b, q);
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
