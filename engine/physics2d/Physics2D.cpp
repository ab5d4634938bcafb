/*
 * Front end of the 2D queries: it turns away empty buffers and, for overlaps, non-finite input,
 * then builds the query shape and passes it to the shared physics world. With autoSyncTransforms
 * set, poses are read again before the query runs; otherwise answers reflect the last
 * synchronisation. The single-result overlaps are the buffer forms with room for one.
 */
#include "engine/physics2d/Physics2D.h"

#include <cmath>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/PhysicsWorld.h"

namespace engine {
namespace {

using detail::PhysicsWorld;

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// One test for all three: v - v is 0 for a finite v and NaN for an infinite or NaN one.
bool Finite(Vector2 v, float r) { return (v.x - v.x) + (v.y - v.y) + (r - r) == 0.0f; }

// Gives the world ready to be queried. The sweep ends before the sync because its findings rest on
// the old poses.
PhysicsWorld& World() {
    PhysicsWorld& w = PhysicsWorld::Get();
    if (Physics2D::autoSyncTransforms) {
        w.EndSweep();
        w.SyncAll();
    }
    return w;
}

PhysicsWorld::QueryShape Box(Vector2 p, Vector2 size, float angle) {
    PhysicsWorld::QueryShape q;
    q.box = true;
    q.center = p;
    // Absolute values make a negative size describe the same box as its positive counterpart.
    q.half = {Mathf::Abs(size.x) * 0.5f, Mathf::Abs(size.y) * 0.5f};
    const float a = angle * Mathf::Deg2Rad;
    q.cosA = Mathf::Cos(a);
    q.sinA = Mathf::Sin(a);
    // Half width and height of the upright rectangle that encloses the turned box. For size (4, 2)
    // at 30 degrees, half is (2, 1), so ex = 0.866 * 2 + 0.5 * 1 = 2.232 and ey = 0.5 * 2 + 0.866
    // * 1 = 1.866.
    const float ex = Mathf::Abs(q.cosA) * q.half.x + Mathf::Abs(q.sinA) * q.half.y;
    const float ey = Mathf::Abs(q.sinA) * q.half.x + Mathf::Abs(q.cosA) * q.half.y;
    q.minX = p.x - ex;
    q.maxX = p.x + ex;
    q.minY = p.y - ey;
    q.maxY = p.y + ey;
    return q;
}

// Clamps before narrowing, since a larger count would not fit an int and could turn negative.
int Capacity(size_t n) { return n > 0x7fffffff ? 0x7fffffff : static_cast<int>(n); }

// Out of line, a circle query of a world not made yet or to be synchronised first, so that the
// common path makes no call before the query and hands its arguments straight on.
[[gnu::noinline]] int SyncedOverlapCircle(Vector2 point, float radius, Collider2D** out, int capacity, int32_t mask) {
    return World().OverlapCircle(point, radius, out, capacity, mask);
}

}  // namespace

void Physics2D::SyncTransforms() {
    PhysicsWorld& w = PhysicsWorld::Get();
    // A sync moves colliders without telling a sweep: what it found no longer stands.
    w.EndSweep();
    w.SyncAll();
}

int Physics2D::OverlapCircle(Vector2 point, float radius, std::span<Collider2D*> results, int32_t layerMask) {
    // Rejected before the world is looked up, so such a call neither creates it nor triggers a
    // sync.
    if (results.empty() || !Finite(point, radius)) return 0;
    PhysicsWorld* const world = PhysicsWorld::IfMade();
    if (!world || autoSyncTransforms)
        return SyncedOverlapCircle(point, radius, results.data(), Capacity(results.size()), layerMask);
    return world->OverlapCircle(point, radius, results.data(), Capacity(results.size()), layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int32_t layerMask) {
    Collider2D* one = nullptr;
    // Room for one result makes the buffer form yield the first match in registration order.
    return OverlapCircle(point, radius, std::span<Collider2D*>(&one, 1), layerMask) ? one : nullptr;
}

int Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, std::span<Collider2D*> results, int32_t layerMask) {
    if (results.empty() || !Finite(point) || !Finite(size) || !std::isfinite(angle)) return 0;
    return World().Overlap(Box(point, size, angle), results.data(), Capacity(results.size()), layerMask);
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, int32_t layerMask) {
    Collider2D* one = nullptr;
    return OverlapBox(point, size, angle, std::span<Collider2D*>(&one, 1), layerMask) ? one : nullptr;
}

int Physics2D::OverlapPoint(Vector2 point, std::span<Collider2D*> results, int32_t layerMask) {
    // A point is a circle of radius 0, so it shares that query's checks and counts a touched edge
    // as a hit.
    return OverlapCircle(point, 0.0f, results, layerMask);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask) {
    RaycastHit2D hit;
    // The final flag asks for the nearest hit; the buffer form passes false to collect hits along
    // the ray.
    World().Ray(origin, direction, distance, layerMask, &hit, 1, true);
    return hit;
}

int Physics2D::Raycast(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results, float distance,
                       int32_t layerMask) {
    if (results.empty()) return 0;
    return World().Ray(origin, direction, distance, layerMask, results.data(), Capacity(results.size()), false);
}

void Physics2D::SetGridCellSize(float size) { PhysicsWorld::Get().SetCellSize(size); }

float Physics2D::GridCellSize() { return PhysicsWorld::Get().CellSize(); }

int Physics2D::ColliderCount() { return PhysicsWorld::Get().Count(); }

}  // namespace engine
