#include "engine/physics2d/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/jobs/Jobs.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"

namespace engine::detail {
namespace {

constexpr size_t kBucketCount = 4096;      // power of two
constexpr int64_t kMaxCellsPerBody = 64;   // larger bodies go to the oversized list
constexpr int64_t kMaxCellsPerQuery = 256; // larger queries scan every body
constexpr float kCellLimit = 268435456.0f; // keeps cell indices well inside int

bool Finite(float v) { return std::isfinite(v); }

bool LayerMatches(const Body& b, int32_t mask) {
    const int32_t layer = b.object ? b.object->layer : 0;
    if (layer < 0 || layer > 31) return false;
    return ((static_cast<uint32_t>(mask) >> layer) & 1u) != 0;
}

// Circle (c, r) against a box (centre, half size, axes).
bool CircleBox(Vector2 c, float r, Vector2 bc, Vector2 h, float cs, float sn) {
    const float dx = c.x - bc.x, dy = c.y - bc.y;
    const float lx = dx * cs + dy * sn;
    const float ly = -dx * sn + dy * cs;
    const float qx = lx - Mathf::Clamp(lx, -h.x, h.x);
    const float qy = ly - Mathf::Clamp(ly, -h.y, h.y);
    return qx * qx + qy * qy <= r * r;
}

bool BoxBox(Vector2 ac, Vector2 ah, float ac0, float as0, Vector2 bc, Vector2 bh, float bc0, float bs0) {
    const Vector2 axes[4] = {{ac0, as0}, {-as0, ac0}, {bc0, bs0}, {-bs0, bc0}};
    const Vector2 d = bc - ac;
    for (const Vector2& l : axes) {
        const float ra = ah.x * Mathf::Abs(ac0 * l.x + as0 * l.y) + ah.y * Mathf::Abs(-as0 * l.x + ac0 * l.y);
        const float rb = bh.x * Mathf::Abs(bc0 * l.x + bs0 * l.y) + bh.y * Mathf::Abs(-bs0 * l.x + bc0 * l.y);
        if (Mathf::Abs(Vector2::Dot(d, l)) > ra + rb) return false;
    }
    return true;
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    // Never freed: colliders alive at exit may still unregister.
    static PhysicsWorld* world = [] {
        auto* w = new PhysicsWorld();
        // Room up front so that colliders moving between cells do not allocate in a frame.
        w->buckets.resize(kBucketCount);
        for (auto& b : w->buckets) b.reserve(8);
        w->oversized.reserve(64);
        return w;
    }();
    return *world;
}

size_t PhysicsWorld::Bucket(int cx, int cy) const {
    const uint32_t h = static_cast<uint32_t>(cx) * 73856093u ^ static_cast<uint32_t>(cy) * 19349663u;
    return h & (kBucketCount - 1);
}

int PhysicsWorld::CellOf(float v) const {
    return static_cast<int>(Mathf::Clamp(std::floor(v * invCell), -kCellLimit, kCellLimit));
}

void PhysicsWorld::Register(Collider2D* c) {
    if (c->body >= 0) return;
    int slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<int>(bodies.size());
        bodies.emplace_back();
    }
    Body& b = bodies[static_cast<size_t>(slot)];
    b = Body();
    b.collider = c;
    b.object = c->gameObject();
    b.seq = c->seq;
    b.box = c->shape() == Collider2D::Shape::Box;
    c->body = slot;
    ++liveCount;
    if (scratch.capacity() < static_cast<size_t>(liveCount)) scratch.reserve(bodies.size() * 2);
    ReadPose(c);
}

void PhysicsWorld::Unregister(Collider2D* c) {
    if (c->body < 0) return;
    const int slot = c->body;
    RemoveFromGrid(slot);
    bodies[static_cast<size_t>(slot)] = Body();
    freeSlots.push_back(slot);
    c->body = -1;
    --liveCount;
}

const Body* PhysicsWorld::BodyOf(const Collider2D* c) const {
    return c->body >= 0 ? &bodies[static_cast<size_t>(c->body)] : nullptr;
}

void PhysicsWorld::ReadPose(Collider2D* c) {
    if (c->body < 0) return;
    Body& b = bodies[static_cast<size_t>(c->body)];
    const Transform* t = c->transform();
    if (t) {
        const Vector3 p = t->position();
        const Vector3 rx = t->rotation() * Vector3::right;
        const float m = Mathf::Sqrt(rx.x * rx.x + rx.y * rx.y);
        const Vector3 s = t->lossyScale();
        b.tPos = {p.x, p.y};
        b.tCos = m > 1e-6f ? rx.x / m : 1.0f;
        b.tSin = m > 1e-6f ? rx.y / m : 0.0f;
        b.tScale = {s.x, s.y};
    }
    Recompute(b);
    Place(c->body);
}

void PhysicsWorld::Reshape(Collider2D* c) {
    if (c->body < 0) return;
    Recompute(bodies[static_cast<size_t>(c->body)]);
    Place(c->body);
}

void PhysicsWorld::SyncAll() {
    // Transforms are read here: worker jobs writing them must finish first.
    if (Jobs::TransformJobsInFlight()) Jobs::CompleteAll();
    for (Body& b : bodies)
        if (b.collider) ReadPose(b.collider);
}

void PhysicsWorld::Recompute(Body& b) {
    const Collider2D* c = b.collider;
    const Vector2 o = Vector2::Scale(c->offset(), b.tScale);
    b.center = b.tPos + Vector2(o.x * b.tCos - o.y * b.tSin, o.x * b.tSin + o.y * b.tCos);
    const float sx = Mathf::Abs(b.tScale.x), sy = Mathf::Abs(b.tScale.y);
    if (!b.box) {
        const float r = Mathf::Max(0.0f, static_cast<const CircleCollider2D*>(c)->radius());
        b.radius = r * Mathf::Max(sx, sy);
        b.minX = b.center.x - b.radius;
        b.maxX = b.center.x + b.radius;
        b.minY = b.center.y - b.radius;
        b.maxY = b.center.y + b.radius;
    } else {
        const Vector2 size = static_cast<const BoxCollider2D*>(c)->size();
        b.half = {Mathf::Abs(size.x) * 0.5f * sx, Mathf::Abs(size.y) * 0.5f * sy};
        b.cosA = b.tCos;
        b.sinA = b.tSin;
        const float ex = Mathf::Abs(b.cosA) * b.half.x + Mathf::Abs(b.sinA) * b.half.y;
        const float ey = Mathf::Abs(b.sinA) * b.half.x + Mathf::Abs(b.cosA) * b.half.y;
        b.minX = b.center.x - ex;
        b.maxX = b.center.x + ex;
        b.minY = b.center.y - ey;
        b.maxY = b.center.y + ey;
    }
}

void PhysicsWorld::Place(int slot) {
    Body& b = bodies[static_cast<size_t>(slot)];
    if (!Finite(b.minX) || !Finite(b.minY) || !Finite(b.maxX) || !Finite(b.maxY)) {
        // A pose that is not a number takes part in nothing until it is fixed.
        RemoveFromGrid(slot);
        return;
    }
    const int x0 = CellOf(b.minX), y0 = CellOf(b.minY), x1 = CellOf(b.maxX), y1 = CellOf(b.maxY);
    const int64_t cells = (int64_t(x1) - x0 + 1) * (int64_t(y1) - y0 + 1);
    const int want = cells > kMaxCellsPerBody ? 2 : 1;
    if (want == b.gridState && (want == 2 || (x0 == b.cx0 && y0 == b.cy0 && x1 == b.cx1 && y1 == b.cy1))) return;
    RemoveFromGrid(slot);
    Body& nb = bodies[static_cast<size_t>(slot)];
    nb.cx0 = x0;
    nb.cy0 = y0;
    nb.cx1 = x1;
    nb.cy1 = y1;
    nb.gridState = want;
    if (want == 2) {
        oversized.push_back(slot);
        return;
    }
    for (int cy = y0; cy <= y1; ++cy)
        for (int cx = x0; cx <= x1; ++cx) buckets[Bucket(cx, cy)].push_back(slot);
}

void PhysicsWorld::RemoveFromGrid(int slot) {
    Body& b = bodies[static_cast<size_t>(slot)];
    if (b.gridState == 1) {
        for (int cy = b.cy0; cy <= b.cy1; ++cy)
            for (int cx = b.cx0; cx <= b.cx1; ++cx) {
                auto& list = buckets[Bucket(cx, cy)];
                auto it = std::find(list.begin(), list.end(), slot);
                if (it != list.end()) {
                    *it = list.back();
                    list.pop_back();
                }
            }
    } else if (b.gridState == 2) {
        auto it = std::find(oversized.begin(), oversized.end(), slot);
        if (it != oversized.end()) {
            *it = oversized.back();
            oversized.pop_back();
        }
    }
    b.gridState = 0;
}

void PhysicsWorld::SetCellSize(float size) {
    if (!Finite(size) || size <= 0.0f || size == cellSize) return;
    for (size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i].collider) RemoveFromGrid(static_cast<int>(i));
    cellSize = size;
    invCell = 1.0f / size;
    for (size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i].collider) Place(static_cast<int>(i));
}

template <class F>
void PhysicsWorld::ForCandidates(float minX, float minY, float maxX, float maxY, F&& f) {
    if (++stamp == 0) {
        for (Body& b : bodies) b.stamp = 0;
        stamp = 1;
    }
    auto visit = [&](int slot) {
        Body& b = bodies[static_cast<size_t>(slot)];
        if (b.stamp == stamp) return;
        b.stamp = stamp;
        if (b.maxX < minX || b.minX > maxX || b.maxY < minY || b.minY > maxY) return;
        f(slot);
    };
    const int x0 = CellOf(minX), y0 = CellOf(minY), x1 = CellOf(maxX), y1 = CellOf(maxY);
    const int64_t cells = (int64_t(x1) - x0 + 1) * (int64_t(y1) - y0 + 1);
    if (cells > kMaxCellsPerQuery || cells > 4 * static_cast<int64_t>(liveCount) + 16) {
        for (size_t i = 0; i < bodies.size(); ++i)
            if (bodies[i].collider && bodies[i].gridState != 0) visit(static_cast<int>(i));
        return;
    }
    for (int cy = y0; cy <= y1; ++cy)
        for (int cx = x0; cx <= x1; ++cx)
            for (int slot : buckets[Bucket(cx, cy)]) visit(slot);
    for (int slot : oversized) visit(slot);
}

bool PhysicsWorld::ShapeOverlaps(const Body& b, const QueryShape& q) {
    if (!b.box && !q.box) {
        const float r = b.radius + q.radius;
        return (b.center - q.center).sqrMagnitude() <= r * r;
    }
    if (!b.box) return CircleBox(b.center, b.radius, q.center, q.half, q.cosA, q.sinA);
    if (!q.box) return CircleBox(q.center, q.radius, b.center, b.half, b.cosA, b.sinA);
    return BoxBox(q.center, q.half, q.cosA, q.sinA, b.center, b.half, b.cosA, b.sinA);
}

int PhysicsWorld::Overlap(const QueryShape& q, Collider2D** out, int capacity, int32_t mask) {
    scratch.clear();
    ForCandidates(q.minX, q.minY, q.maxX, q.maxY, [&](int slot) {
        const Body& b = bodies[static_cast<size_t>(slot)];
        if (LayerMatches(b, mask) && ShapeOverlaps(b, q)) scratch.emplace_back(b.seq, slot);
    });
    if (scratch.size() > 1) std::sort(scratch.begin(), scratch.end());
    const int n = std::min(capacity, static_cast<int>(scratch.size()));
    for (int i = 0; i < n; ++i) out[i] = bodies[static_cast<size_t>(scratch[static_cast<size_t>(i)].second)].collider;
    return n;
}

bool PhysicsWorld::RayCast(const Body& b, Vector2 o, Vector2 d, float maxDist, RayHit& hit) {
    if (!b.box) {
        const Vector2 m = o - b.center;
        const float bb = Vector2::Dot(m, d);
        const float cc = m.sqrMagnitude() - b.radius * b.radius;
        if (cc <= 0.0f) {
            hit.distance = 0.0f;
            hit.point = o;
            hit.normal = -d;
            return true;
        }
        if (bb > 0.0f) return false;
        const float disc = bb * bb - cc;
        if (disc < 0.0f) return false;
        const float t = -bb - Mathf::Sqrt(disc);
        if (t > maxDist) return false;
        hit.distance = Mathf::Max(0.0f, t);
        hit.point = o + d * hit.distance;
        hit.normal = (hit.point - b.center).normalized();
        return true;
    }
    // Into the box's own frame.
    const Vector2 rel = o - b.center;
    const float c = b.cosA, s = b.sinA;
    const Vector2 lo(rel.x * c + rel.y * s, -rel.x * s + rel.y * c);
    const Vector2 ld(d.x * c + d.y * s, -d.x * s + d.y * c);
    if (Mathf::Abs(lo.x) <= b.half.x && Mathf::Abs(lo.y) <= b.half.y) {
        hit.distance = 0.0f;
        hit.point = o;
        hit.normal = -d;
        return true;
    }
    float tEnter = -Mathf::Infinity, tExit = Mathf::Infinity;
    Vector2 nLocal;
    const float po[2] = {lo.x, lo.y}, pd[2] = {ld.x, ld.y}, ph[2] = {b.half.x, b.half.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (Mathf::Abs(pd[axis]) < 1e-12f) {
            if (Mathf::Abs(po[axis]) > ph[axis]) return false;
            continue;
        }
        float t1 = (-ph[axis] - po[axis]) / pd[axis];
        float t2 = (ph[axis] - po[axis]) / pd[axis];
        float sign = -1.0f;
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > tEnter) {
            tEnter = t1;
            nLocal = axis == 0 ? Vector2(sign, 0.0f) : Vector2(0.0f, sign);
        }
        tExit = Mathf::Min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    if (tEnter < 0.0f || tEnter > maxDist) return false;
    hit.distance = tEnter;
    hit.point = o + d * tEnter;
    hit.normal = {nLocal.x * c - nLocal.y * s, nLocal.x * s + nLocal.y * c};
    return true;
}

int PhysicsWorld::Ray(Vector2 origin, Vector2 dir, float distance, int32_t mask, RaycastHit2D* out, int capacity,
                      bool nearestOnly) {
    if (capacity <= 0) return 0;
    const Vector2 d = dir.normalized();
    if (d == Vector2::zero || !Finite(origin.x) || !Finite(origin.y) || std::isnan(distance) || distance < 0.0f) return 0;
    const bool bounded = Finite(distance);
    const float reach = bounded ? distance : 3.0e30f;
    const Vector2 end = origin + d * (bounded ? distance : 0.0f);
    float minX = Mathf::Min(origin.x, end.x), maxX = Mathf::Max(origin.x, end.x);
    float minY = Mathf::Min(origin.y, end.y), maxY = Mathf::Max(origin.y, end.y);
    if (!bounded) {
        // An unbounded ray meets the half-plane it points into.
        if (d.x > 0.0f) maxX = Mathf::Infinity;
        if (d.x < 0.0f) minX = -Mathf::Infinity;
        if (d.y > 0.0f) maxY = Mathf::Infinity;
        if (d.y < 0.0f) minY = -Mathf::Infinity;
    }
    scratch.clear();
    int bestSlot = -1;
    RayHit best{};
    best.distance = Mathf::Infinity;
    ForCandidates(minX, minY, maxX, maxY, [&](int slot) {
        const Body& b = bodies[static_cast<size_t>(slot)];
        if (!LayerMatches(b, mask)) return;
        RayHit h{slot, 0.0f, {}, {}};
        if (!RayCast(b, origin, d, reach, h)) return;
        if (nearestOnly) {
            if (h.distance < best.distance || (h.distance == best.distance && b.seq < bodies[size_t(bestSlot)].seq)) {
                best = h;
                bestSlot = slot;
            }
        } else {
            scratch.emplace_back(b.seq, slot);
        }
    });
    auto fill = [&](RaycastHit2D& r, const RayHit& h, int slot) {
        r.collider = bodies[static_cast<size_t>(slot)].collider;
        r.point = h.point;
        r.normal = h.normal;
        r.distance = h.distance;
        r.fraction = bounded && distance > 0.0f ? h.distance / distance : 0.0f;
    };
    if (nearestOnly) {
        if (bestSlot < 0) return 0;
        fill(out[0], best, bestSlot);
        return 1;
    }
    if (scratch.size() > 1) std::sort(scratch.begin(), scratch.end());
    const int n = std::min(capacity, static_cast<int>(scratch.size()));
    for (int i = 0; i < n; ++i) {
        const int slot = scratch[static_cast<size_t>(i)].second;
        RayHit h{slot, 0.0f, {}, {}};
        RayCast(bodies[static_cast<size_t>(slot)], origin, d, reach, h);
        fill(out[i], h, slot);
    }
    return n;
}

}  // namespace engine::detail
