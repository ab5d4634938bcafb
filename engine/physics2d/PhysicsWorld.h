#pragma once

// Engine-internal: the query world behind Physics2D. Not for game code.

#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {
struct RaycastHit2D;
class Collider2D;
class Object;
}

namespace engine::detail {

// A registered collider's shape in world space, and its place in the grid.
struct Body {
    Collider2D* collider = nullptr;  // null while the slot is free
    Object* object = nullptr;
    uint64_t seq = 0;
    bool box = false;
    // Transform pose as last read.
    Vector2 tPos;
    float tCos = 1.0f, tSin = 0.0f;
    Vector2 tScale{1.0f, 1.0f};
    // World shape.
    Vector2 center;
    float radius = 0.0f;
    Vector2 half;             // box half size
    float cosA = 1.0f, sinA = 0.0f;  // box axes
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    // Cells covered; gridState 0 none, 1 in cells, 2 in the oversized list.
    int cx0 = 0, cy0 = 0, cx1 = -1, cy1 = -1;
    int gridState = 0;
    uint32_t stamp = 0;
};

class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    // Re-reads the collider's pose from its transform.
    void ReadPose(Collider2D* c);
    // Recomputes the world shape from the stored pose (after a shape setter).
    void Reshape(Collider2D* c);
    void SyncAll();
    const Body* BodyOf(const Collider2D* c) const;

    void SetCellSize(float size);
    float CellSize() const { return cellSize; }
    int Count() const { return liveCount; }

    // Query shapes.
    struct QueryShape {
        bool box = false;
        Vector2 center;
        float radius = 0.0f;
        Vector2 half;
        float cosA = 1.0f, sinA = 0.0f;
        float minX, minY, maxX, maxY;
    };
    int Overlap(const QueryShape& q, Collider2D** out, int capacity, int32_t mask);

    // Colliders along the ray: the nearest one only (ties: registration order), or every one in
    // registration order. Returns how many were written.
    int Ray(Vector2 origin, Vector2 dir, float distance, int32_t mask, RaycastHit2D* out, int capacity, bool nearestOnly);

    struct RayHit {
        int slot;
        float distance;
        Vector2 point, normal;
    };
    // Visits the candidate slots whose AABB meets [minX,maxX]x[minY,maxY], each once, in no
    // particular order.
    template <class F>
    void ForCandidates(float minX, float minY, float maxX, float maxY, F&& f);

    std::vector<Body> bodies;

    static bool ShapeOverlaps(const Body& b, const QueryShape& q);
    static bool RayCast(const Body& b, Vector2 o, Vector2 d, float maxDist, RayHit& hit);

private:
    void Recompute(Body& b);
    void Place(int slot);
    void RemoveFromGrid(int slot);
    size_t Bucket(int cx, int cy) const;
    int CellOf(float v) const;

    float cellSize = 1.0f;
    float invCell = 1.0f;
    std::vector<std::vector<int>> buckets;
    std::vector<int> oversized;
    std::vector<int> freeSlots;
    std::vector<std::pair<uint64_t, int>> scratch;
    uint32_t stamp = 0;
    int liveCount = 0;
};

}  // namespace engine::detail
