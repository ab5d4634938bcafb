#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/Vector2.h"

namespace engine {

class Collider2D;

// One raycast hit; tests false when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;
    float fraction = 0.0f;  // distance over the cast's length (0 for an unbounded cast)

    explicit operator bool() const { return collider != nullptr; }
};

// Queries against every enabled collider of active objects. Masks are bit sets of layers
// (bit n = layer n). The buffer forms never allocate: they fill at most the caller's buffer with
// the matching colliders in registration order (creation order of the colliders), so the first
// colliders registered win when more match than fit, and return how many they wrote.
// Main thread only.
class Physics2D {
public:
    static constexpr int32_t AllLayers = -1;
    static constexpr int32_t IgnoreRaycastLayer = 1 << 2;
    static constexpr int32_t DefaultRaycastLayers = ~IgnoreRaycastLayer;

    // When set, every query first reads the pose of every collider (as SyncTransforms does).
    // Off by default: the frame loop synchronises once per frame instead.
    static inline bool autoSyncTransforms = false;

    // Reads the transforms of every collider that takes part into the query world (after any
    // running transform jobs have completed).
    static void SyncTransforms();

    // Circles and boxes touching at their edge count as overlapping.
    static int OverlapCircle(Vector2 point, float radius, std::span<Collider2D*> results,
                             int32_t layerMask = DefaultRaycastLayers);
    // The first matching collider in registration order, or null.
    static Collider2D* OverlapCircle(Vector2 point, float radius, int32_t layerMask = DefaultRaycastLayers);
    // A box of the given full size centred on point, turned counter-clockwise by angle degrees.
    static int OverlapBox(Vector2 point, Vector2 size, float angle, std::span<Collider2D*> results,
                          int32_t layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle, int32_t layerMask = DefaultRaycastLayers);
    static int OverlapPoint(Vector2 point, std::span<Collider2D*> results, int32_t layerMask = DefaultRaycastLayers);

    // Circle queries of one mask around many centres (radii[i] about centres[i]), found together
    // in one walk over the colliders: cheaper than as many OverlapCircle calls when most are
    // asked. Until EndCircleSweep or the next sync, OverlapCircleSwept(i, ...) returns exactly
    // what OverlapCircle returns at that moment, colliders changed since the sweep included. A
    // query of another centre, radius or mask than sweep i is answered by OverlapCircle.
    static void SweepCircles(std::span<const Vector2> centres, std::span<const float> radii,
                             int32_t layerMask = DefaultRaycastLayers);
    static int OverlapCircleSwept(size_t index, Vector2 point, float radius, std::span<Collider2D*> results,
                                  int32_t layerMask = DefaultRaycastLayers);
    static void EndCircleSweep();

    // The nearest collider along the ray within distance (ties: registration order). A collider
    // holding the origin is hit at the origin with the normal against the direction.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                                int32_t layerMask = DefaultRaycastLayers);
    // Every collider along the ray, in registration order.
    static int Raycast(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results,
                       float distance = Mathf::Infinity, int32_t layerMask = DefaultRaycastLayers);

    // The grid's cell edge in world units. The default suits a mission's spread enemy circles of
    // radius 0.1-0.2 (fastest at 0.5, a few query widths); where colliders crowd, the fine grid's
    // cells halve, to a quarter at most. Colliders up to a cell in half size sit in the fine grid,
    // up to eight cells in a coarse one, larger ones are tested by every query. Changing it rebuilds.
    static constexpr float DefaultGridCellSize = 0.5f;
    static void SetGridCellSize(float size);
    static float GridCellSize();
    // Colliders taking part now.
    static int ColliderCount();
};

}  // namespace engine
