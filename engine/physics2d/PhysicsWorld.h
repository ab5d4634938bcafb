#pragma once

// Engine-internal: the query world behind Physics2D. Not for game code.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/physics2d/Physics2D.h"

namespace engine {
class Collider2D;
class Object;
class Transform;
}

namespace engine::detail {

// A collider's transform as the query world sees it: world position, the direction of its
// rotated x axis, world scale.
struct Pose {
    Vector2 position;
    float cos = 1.0f, sin = 0.0f;
    Vector2 scale{1.0f, 1.0f};
};

// A collider's shape in world space.
struct WorldShape {
    Vector2 center;
    Vector2 half;                    // box half size
    float radius = 0.0f;             // circle
    float cosA = 1.0f, sinA = 0.0f;  // box axes
    bool box = false;
};

// An axis-aligned box; empty (min above max) for a collider out of the grid.
struct Aabb {
    float minX, minY, maxX, maxY;
};

// The colliders taking part, kept for the queries in compact arrays: what every candidate test
// reads (bounds, layer) apart from the shapes, and both apart from the poses. A build (at each
// sync that moved anything) sorts the colliders into loose grids whose cells a query reads as
// runs, and a query orders what it finds by registration. A build redoes only what changed since
// the last: an entry whose collider kept its cell is updated where it lies, a few that changed
// cells shift the runs between, and a group where many did is sorted afresh. A collider changed
// between builds (enabled, disabled, reshaped, put on another layer) is tested from its own entry
// by every query until the next build, so each change counts at the next query. Frame steps
// allocate nothing: storage is sized when a collider is added.
class PhysicsWorld {
public:
    // Inline: every query and collider change asks for it.
    static PhysicsWorld& Get() { return instance ? *instance : Create(); }
    // The world, or null before anything has asked for it.
    static PhysicsWorld* IfMade() { return instance; }

    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    // Re-reads the collider's pose from its transform.
    void ReadPose(Collider2D* c);
    // Recomputes the world shape from the stored pose (after a shape setter).
    void Reshape(Collider2D* c);
    void SyncAll();
    void LayerChanged(int32_t link, int32_t layer);

    // The slot of a collider taking part, or -1.
    static int SlotOf(const Collider2D* c);
    // World bounds of a registered collider's shape.
    Aabb BoundsOf(int slot) const;
    const WorldShape& ShapeOf(int slot) const { return shapes[size_t(slot)]; }
    // The layer bit of a registered collider as it stands (0 for a layer outside 0..31).
    static uint32_t LayerBitOf(int slot) { return instance->hot[size_t(slot)].layerBit; }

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
    // A circle of radius max(0, r), with its bounds.
    static QueryShape CircleShape(Vector2 p, float r);
    int Overlap(const QueryShape& q, Collider2D** out, int capacity, int32_t mask);
    // The same as Overlap of CircleShape(p, r), the common case straight from the grid.
    int OverlapCircle(Vector2 p, float r, Collider2D** out, int capacity, int32_t mask);

    // Circle queries of one mask around many centres, found in one walk over the colliders by
    // registration order, so each centre's list comes out in order (PhysicsWorldSweep.cpp). Until
    // EndSweep or the next sync, SweptOverlapCircle(i, ...) returns what OverlapCircle returns at
    // that moment for a query with the centre and radius swept as i: each candidate is tested as
    // it stands, and colliders changed since the sweep (MarkChanged sees every change between
    // syncs) are tested too. Any other query is answered by OverlapCircle.
    void SweepCircles(const Vector2* centres, const float* radii, size_t n, int32_t mask);
    // -1 for a query that is not swept.
    int SweptOverlapCircle(size_t index, Vector2 p, float r, Collider2D** out, int capacity, int32_t mask);
    void EndSweep() { sweepOpen = false; }

    // Colliders along the ray: the nearest one only (ties: registration order), or every one in
    // registration order. Returns how many were written.
    int Ray(Vector2 origin, Vector2 dir, float distance, int32_t mask, RaycastHit2D* out, int capacity, bool nearestOnly);

    struct RayHit {
        float distance;
        Vector2 point, normal;
    };

    // A collider at a pose: its world shape, the half size of its bounds, and its offset in world
    // space (the shape's centre less the pose's position).
    struct Placement {
        WorldShape shape;
        Vector2 extent;
        Vector2 turnedOffset;
    };
    static Pose PoseOf(const Transform& t);
    static Placement ShapeAt(const Collider2D& c, const Pose& pose);
    static bool ShapeOverlaps(const WorldShape& s, const QueryShape& q);
    static bool RayCast(const WorldShape& s, Vector2 o, Vector2 d, float maxDist, RayHit& hit);

private:
    static PhysicsWorld& Create();
    static inline PhysicsWorld* instance = nullptr;

    // What the candidate tests read of a collider, compact: one per slot (the truth), and a copy
    // in its grid cell as of the last build. Its bounds are centre +- extent; for a circle, the
    // centre and extent.x are the circle itself.
    struct Entry {
        Vector2 center;
        Vector2 extent;
        uint32_t layerBit;  // 1 << layer; 0 for a layer outside 0..31 and for a free slot
        // With kBoxFlag for a box, kOutFlag for a slot out of the grid.
        int32_t slot;
        bool InGrid() const { return !(slot & kOutFlag); }
    };
    static constexpr int32_t kBoxFlag = int32_t(1) << 30;
    static constexpr int32_t kOutFlag = int32_t(1) << 29;  // free, or a pose that is not a number
    // What a match reads: its order and who it is.
    struct Ident {
        uint64_t seq = 0;
        Collider2D* collider = nullptr;  // null while the slot is free
    };
    // What a sync reads of each slot, apart from the rest so the pass over every slot stays short:
    // four slots to a cache line. Most transforms hold the values last read, and the sync looks no
    // further; what it compares new values with lies apart, in `lastRead`.
    struct Tracked {
        const Transform* transform = nullptr;
        // Which world values `lastRead` holds (see GetWorldValuesSince), or kRootRead for an object
        // with no parent (as of `rootsAt`, or read since), whose local values are read directly.
        uint64_t seen = kRootRead;
        bool Root() const { return seen == kRootRead; }
    };
    static constexpr uint64_t kRootRead = ~uint64_t(0);  // a stamp no transform's values reach
    struct LastRead {
        float raw[8] = {};     // transform values as last read: position xy, rotation xyzw, scale xy
        Vector2 turnedOffset;  // the collider's offset in world space at the pose, from the position
    };
    // The rest.
    struct Body {
        Object* object = nullptr;
        Pose pose;
        int32_t nextOfObject = -1;  // the object's next collider taking part
    };
    static constexpr int kGroups = 4;
    // A loose grid: each collider sits in the one cell that holds its centre, and a query looks
    // as far beyond its own box as the largest collider of the groups it reads reaches. The cells
    // form a dense block over the colliders, row by row, so the cells of a row are one run of
    // entries. The block is repeated per layer group (layers that the queries read together share
    // one; the most common groups one each, the rest together), so a query reads only the entries
    // of groups holding a layer of its mask.
    struct Level {
        float cell = 1.0f, inv = 1.0f;
        Vector2 margin;                // the largest extent of the level's colliders, padded
        Vector2 groupMargin[kGroups];  // the same per group
        Vector2 reach[kGroups];        // the largest extents, unpadded
        uint32_t groupCount[kGroups] = {};
        int x0 = 0, y0 = 0, w = 0, h = 0;
        // Cell i = x + y w of group g holds entries[Block(g)[i] .. Block(g)[i + 1]); the group's
        // entries lie in entries[g room ..).
        std::vector<uint32_t> start;
        std::vector<Entry> entries;
        size_t room = 0;
        size_t count = 0;
        size_t BlockSize() const { return size_t(w) * size_t(h) + 1; }
        const uint32_t* Block(int g) const { return start.data() + size_t(g) * BlockSize(); }
        // What Spans reads of the block, per end of a span (min x, min y, max x, max y): the first
        // cell's edge, and the last cell the end may name.
        float origin[4] = {}, highest[4] = {0.0f, 0.0f, -1.0f, -1.0f};
        int CellOf(float v) const;
        void SetBlock(int x, int y, int width, int height);
        // The cells [cells[0], cells[2]] x [cells[1], cells[3]] of the block that a query reaching
        // over the box `reach` (min x, min y, max x, max y) reads; false for none.
        bool Spans(const float reach[4], int cells[4]) const;
    };
    static constexpr int kLevels = 2;
    // What a query with one mask reads of each level as of the last build: the groups holding a
    // layer of the mask and some collider, and how far the largest collider of those reaches.
    struct Plan {
        uint32_t mask = 0;
        int groups[kLevels] = {};
        uint8_t group[kLevels][kGroups] = {};
        Vector2 margin[kLevels];
        bool layered = false;  // some group read holds a layer outside the mask
        bool boxes = false;    // some group read holds a box
        bool oneByOne = false;  // a circle query tests some one by one: a box read, or an oversized collider
    };
    static constexpr int kPlans = 2;       // queries of two masks often take turns
    static constexpr int kMaskMemory = 8;  // the masks that group the layers; more start afresh

    void Read(int slot);
    // Both grow `grown` by the slot's new bounds (the world's box, or a copy the caller keeps).
    void Recompute(int slot, Aabb& grown);
    void SetBounds(int slot, Aabb& grown);
    void MarkChanged(int slot);
    void Build();
    // The stages of a build, with the groups as a bit per level and group. The first returns the
    // groups to sort from nothing (every group of a level whose block changed), the second those
    // where too many colliders came, went or changed cells to move their entries one by one.
    uint32_t PlaceLevels();
    uint32_t FindCells(uint32_t fresh, bool regrouped);
    // Moves the entries of the colliders that changed place, in the groups not to be sorted, given
    // what shifting them would cost each group.
    uint32_t MoveEntries(uint32_t moved, const uint32_t* work);
    // Moves the entry at `hole` of the place `from` (a cell one past a group's last, for an entry
    // that comes) to the cell `to` of its group (one past the last, for one that leaves), as `e`.
    void Shift(uint32_t from, uint32_t hole, uint32_t to, const Entry* e);
    void SortGroups(uint32_t fresh, uint32_t resorted);
    // Sorts the groups `which` from every slot, their blocks new (zeros, as a block is made), or the
    // one group `which` from the given slots if any, which all lie in it and whose cells its block
    // holds the counts of.
    void SortGroups(uint32_t which, const int32_t* slots, size_t n);
    // Builds when a query of the mask would test too many changed colliders one by one.
    void BuildIfBehind(uint32_t mask);
    // Sets each layer's group for a build from the masks queried and how many colliders each
    // layer held at the last build.
    void GroupLayers();
    const Plan& PlanFor(uint32_t mask);
    const Plan& MakePlan(uint32_t mask);
    void NoteMask(uint32_t mask);
    // Every entry of the plan's groups in the cells that the box (min x, min y, max x, max y),
    // grown by the plan's margin of each level, reaches.
    template <class F>
    void ForPlan(const Plan& plan, const float box[4], F&& f) const;
    // Writes the colliders of the `n` slots at `hits` (a query's hits in the grid, unchanged since
    // the build, overwritten) by registration order, at most `capacity`; returns how many it wrote.
    int ByRank(int32_t* hits, size_t n, Collider2D** out, int capacity);
    // Turns the `n` slots at `hits` into their ranks, in ascending order; the second for a long list.
    void SortRanks(int32_t* hits, size_t n);
    void SortLongRanks(int32_t* hits, size_t n);
    // Every entry of the plan's groups in the cells [cx0, cx1] x [cy0, cy1] of the level, to f one
    // by one, or a row's run of them at a time (first, end) to an f that takes runs.
    template <class F>
    void ForRows(const Level& lv, const Plan& plan, int level, int cx0, int cy0, int cx1, int cy1, F&& f) const;
    template <class F>
    bool ForRayCells(const Level& lv, const Plan& plan, int level, Vector2 o, Vector2 d, float t0, float t1,
                     const float& stopAfter, F&& f) const;

    float cellSize = Physics2D::DefaultGridCellSize;
    std::vector<Entry> hot;
    std::vector<WorldShape> shapes;
    std::vector<Ident> idents;
    std::vector<Tracked> tracked;
    std::vector<LastRead> lastRead;
    std::vector<Body> bodies;
    uint64_t rootsAt = ~uint64_t(0);  // the hierarchy version when every slot's root was found
    Level levels[kLevels];
    std::vector<uint32_t> cellOf;   // per slot at the last build: its level, group and cell, or kNoCell
    std::vector<uint32_t> entryOf;  // per slot in a cell: where its entry lies in the level's entries
    size_t builtEnd = 0;            // slotEnd at the last build
    std::vector<Entry> built;       // per slot: its hot entry at the last build
    int buildsSinceFull = 0;
    uint32_t boxesAt[kLevels * kGroups] = {};  // boxes per level and group at the last build
    // The slots whose place changed at a build.
    struct Mover {
        int32_t slot;
        uint32_t was, at;
        uint8_t wasBit, atBit;  // the bits of both places' levels and groups (PlaceBit)
    };
    static bool StaysInGroup(const Mover& m);
    std::vector<Mover> movers;
    std::vector<int32_t> members;  // the slots of a group being sorted again (room for one more)
    uint8_t groupOf[33] = {};      // per layer (32: a layer outside 0..31) at the last build
    uint32_t groupMask[kGroups] = {};  // the layer bits of each group
    int groups = 1;                // groups in use
    int layerCounts[33] = {};      // colliders per layer in the grid at the last build
    uint32_t seenMasks[kMaskMemory] = {};  // the masks queried since the memory last filled
    int seenCount = 0;
    // The counts and masks the layers were last grouped by (none yet: -1 masks).
    int groupedCounts[33] = {};
    uint32_t groupedMasks[kMaskMemory] = {};
    int groupedSeen = -1;
    Plan plans[kPlans];
    int nextPlan = 0;
    std::vector<int> oversized;    // colliders too large for either level at the last build
    // Colliders changed since the last build (freed slots too): their entries are not to be used,
    // and queries test those still taking part (`retest`) from their hot entry instead.
    std::vector<uint8_t> changed;
    std::vector<int> pending;
    std::vector<int32_t> synced;  // the colliders the sync that builds next found moved
    std::vector<int> retest;
    std::vector<int32_t> retestAt;  // per slot: its place in `retest`, or -1
    uint32_t retestLayers = 0;      // the layer bits of `retest` (and of some that left it or changed layer)
    std::vector<int> freeSlots;  // a min-heap
    size_t slotEnd = 0;          // every slot in use lies below
    std::vector<int32_t> order;  // the slots in use by registration order
    // The ranks as last counted (at a build), of the colliders in `order` then: the collider and
    // registration order of each rank, and per slot its rank. A collider leaving, or coming back
    // with the rank it had, leaves the others' ranks in order, so they are counted again only
    // when one comes that had none.
    std::vector<Collider2D*> rankedColliders;
    std::vector<uint64_t> rankedSeqs;
    std::vector<int32_t> rankOf;
    bool ranksStale = true;            // a collider came since that had no rank
    std::vector<std::pair<uint64_t, int>> matches;
    // A query's candidates in the grid as it writes them, one entry per slot, after a first that is
    // less than any rank.
    std::vector<int32_t> hitSlots;
    // A bit per rank, all clear between queries: long hit lists are put in order through it.
    std::vector<uint64_t> rankBits;
    // The sweep (see SweepCircles): per query its centre and radius as swept, and its candidates,
    // sweepSlots[sweepStart[i] .. sweepStart[i + 1]) by registration order; the slots changed
    // since, each once (marked with the sweep's epoch), and of those the ones that may match.
    struct SweepQuery {
        Vector2 center;
        float radius;
        bool swept;  // false for a centre or radius that is not a number
    };
    struct SweepCentre {
        float x, y;
        float reach;  // the query's radius, loosened (see SweepCircles)
        uint32_t index;
    };
    void NoteSweepChange(int slot);
    int SweptWithChanges(size_t index, Vector2 p, float r, Collider2D** out, int capacity);
    bool SweepHit(int slot, Vector2 p, float r, uint32_t m) const;
    bool SweepHitOneByOne(int slot, Vector2 p, float r) const;
    void RefreshSweepChanges();
    bool sweepOpen = false;
    uint32_t sweepMask = 0;
    uint32_t sweepEpoch = 0;
    uint64_t sweepChanges = 0, sweepChangesSeen = 0;
    std::vector<SweepQuery> sweepQueries;
    std::vector<uint32_t> sweepStart;
    std::vector<int32_t> sweepSlots;
    std::vector<uint32_t> sweepMark;
    std::vector<int32_t> sweepJournal;
    std::vector<int32_t> sweepLive;
    std::vector<int32_t> sweepLiveHits;
    // Scratch of a sweep: the centres by cell of its own grid, and the pairs found.
    std::vector<uint32_t> sweepCellStart;
    std::vector<SweepCentre> sweepCentres;
    std::vector<uint32_t> sweepCellOf;
    std::vector<std::pair<uint32_t, int32_t>> sweepPairs;
    Aabb world{Mathf::Infinity, Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity};  // holds every collider in the grid
    int liveCount = 0;
};

}  // namespace engine::detail
