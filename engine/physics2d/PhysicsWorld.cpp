#include "engine/physics2d/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>
#include <numeric>
#include <type_traits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Object.h"
#include "engine/jobs/Jobs.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"

namespace engine::detail {
namespace {

constexpr float kLevelRatio = 8.0f;        // the upper level's cells are this many base cells wide
constexpr size_t kMinCells = 4096;         // a level's block may always have this many cells
constexpr float kCellLimit = 4194304.0f;   // cell indices whose edges a float still places exactly
constexpr uint32_t kNoCell = 0xFFFFFFFFu;     // out of the grid
constexpr uint32_t kOversized = 0xFFFFFFFEu;  // too large for either level: tested on its own
// A collider's place at a build: level << 31 | group << kGroupShift | cell in the group's block.
constexpr int kGroupShift = 29;
constexpr uint32_t kCellBits = (1u << kGroupShift) - 1;
constexpr uint32_t kUpperLevel = 1u << 31;
constexpr uint32_t kLevelPlaces = 0xFu;   // one bit per group of a level, from a place's top bits
// A new block reaches this many cells beyond the colliders on each side, and stays while it holds
// them all and is no more than kSlackCells wider or higher than they need.
constexpr int kSpareCells = 2;
constexpr int kSlackCells = 8;
constexpr int kFullEvery = 64;  // builds between passes that find the box and margins afresh
// A crowded field reads many entries per query at the set cell size: the base level's cells halve
// (twice at most) while they would hold more than this many colliders each on average over the
// box that holds them all. Where they are spread out, the set size stands.
constexpr float kCrowdedCell = 3.0f;
constexpr int kMostHalvings = 2;
constexpr float kInf = Mathf::Infinity;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

bool Finite(float v) { return std::isfinite(v); }

// The bit of a place's level and group; none for no place.
inline uint32_t PlaceBit(uint32_t at) { return at >= kOversized ? 0u : 1u << (at >> kGroupShift); }

// An entry's slot while a build sorts its group again without it; no other slot is negative.
constexpr int32_t kLeft = -1;

// The cell of v for cells 1 / inv wide: floor without a library call (truncate, then step down
// for a negative fraction).
inline int FloorCell(float v, float inv) {
    const float c = Mathf::Clamp(v * inv, -kCellLimit, kCellLimit);
    const int i = static_cast<int>(c);
    return i - (c < static_cast<float>(i) ? 1 : 0);
}

uint32_t LayerBit(int32_t layer) { return layer >= 0 && layer <= 31 ? 1u << layer : 0u; }
// The layer of a layer bit; 32 for none.
inline int LayerOfBit(uint32_t bit) { return std::countr_zero(bit); }

// Circle (c, r) against a box (centre, half size, axes). Inline: a box query tests each circle near it.
[[gnu::always_inline]] inline bool CircleBox(Vector2 c, float r, Vector2 bc, Vector2 h, float cs, float sn) {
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

// Results of one query by registration order; they are few, so short lists sort by insertion.
void SortBySeq(std::vector<std::pair<uint64_t, int>>& m) {
    if (m.size() > 24) {
        std::sort(m.begin(), m.end());
        return;
    }
    for (size_t i = 1; i < m.size(); ++i) {
        const auto v = m[i];
        size_t j = i;
        for (; j > 0 && v.first < m[j - 1].first; --j) m[j] = m[j - 1];
        m[j] = v;
    }
}

// The test of a circle entry against the circle (c, r), without branches: the entry's slot is
// written at hits[n] always, and n counts it when it hits (and, for kLayered, holds a layer of m).
template <bool kLayered, class E>
inline void CircleHit(const E& e, Vector2 c, float r, uint32_t m, int32_t* hits, size_t& n) {
    const float reach = e.extent.x + r;
    bool hit = (e.center - c).sqrMagnitude() <= reach * reach;
    if constexpr (kLayered) hit &= (e.layerBit & m) != 0;
    hits[n] = e.slot;
    n += hit;
}

// The slots of four entries written at hits[n] in turn, each counted when its bit of `lanes` is
// set: the lanes' hits kept in the run's order without branches.
template <class E>
[[gnu::always_inline]] inline void KeepLanes(const E* e, unsigned lanes, int32_t* hits, size_t& n) {
    hits[n] = e[0].slot;
    n += lanes & 1u;
    hits[n] = e[1].slot;
    n += (lanes >> 1) & 1u;
    hits[n] = e[2].slot;
    n += (lanes >> 2) & 1u;
    hits[n] = e[3].slot;
    n += lanes >> 3;
}

// CircleHit<kLayered> over the entries [e, end), four at a time where SSE is at hand and then
// two: each lane works the same single-precision sums, and the slots are written and counted in
// the run's order. Returns the count after the run.
template <bool kLayered, class E>
inline size_t CircleRun(const E* e, const E* const end, Vector2 c, float r, uint32_t m, int32_t* hits, size_t n) {
#if defined(__SSE2__)
    static_assert(offsetof(E, center) == 0 && offsetof(E, extent) == 2 * sizeof(float));
    const __m128 cx = _mm_set1_ps(c.x), cy = _mm_set1_ps(c.y), cr = _mm_set1_ps(r);
    const __m128i mask = _mm_set1_epi32(static_cast<int32_t>(m));
    // The lanes whose entry holds a layer of the mask, from the entries' layer bits by lane.
    auto layered = [&](__m128 hit, __m128i layers) __attribute__((always_inline)) {
        if constexpr (!kLayered) return hit;
        const __m128i none = _mm_cmpeq_epi32(_mm_and_si128(layers, mask), _mm_setzero_si128());
        return _mm_andnot_ps(_mm_castsi128_ps(none), hit);
    };
    auto bit = [](const E& entry) { return static_cast<int32_t>(entry.layerBit); };
    for (; end - e >= 4; e += 4) {
        // Each entry's first four floats: centre x, y and extent x, y; lane k for entry k.
        const __m128 a = _mm_loadu_ps(&e[0].center.x), b = _mm_loadu_ps(&e[1].center.x);
        const __m128 g = _mm_loadu_ps(&e[2].center.x), h = _mm_loadu_ps(&e[3].center.x);
        const __m128 centres01 = _mm_shuffle_ps(a, b, _MM_SHUFFLE(1, 0, 1, 0));
        const __m128 centres23 = _mm_shuffle_ps(g, h, _MM_SHUFFLE(1, 0, 1, 0));
        const __m128 extents01 = _mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 2, 3, 2));
        const __m128 extents23 = _mm_shuffle_ps(g, h, _MM_SHUFFLE(3, 2, 3, 2));
        const __m128 dx = _mm_sub_ps(_mm_shuffle_ps(centres01, centres23, _MM_SHUFFLE(2, 0, 2, 0)), cx);
        const __m128 dy = _mm_sub_ps(_mm_shuffle_ps(centres01, centres23, _MM_SHUFFLE(3, 1, 3, 1)), cy);
        const __m128 reach = _mm_add_ps(_mm_shuffle_ps(extents01, extents23, _MM_SHUFFLE(2, 0, 2, 0)), cr);
        const __m128 d2 = _mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy));
        const __m128 near = _mm_cmple_ps(d2, _mm_mul_ps(reach, reach));
        const unsigned hit = static_cast<unsigned>(
            _mm_movemask_ps(layered(near, _mm_set_epi32(bit(e[3]), bit(e[2]), bit(e[1]), bit(e[0])))));
        KeepLanes(e, hit, hits, n);
    }
    if (end - e >= 2) {
        // Two entries side by side: lanes 0 and 2 hold their sums (lanes 1 and 3 the same again).
        const __m128 a = _mm_loadu_ps(&e[0].center.x), b = _mm_loadu_ps(&e[1].center.x);
        const __m128 d = _mm_sub_ps(_mm_movelh_ps(a, b), _mm_unpacklo_ps(cx, cy));
        const __m128 squares = _mm_mul_ps(d, d);
        const __m128 d2 = _mm_add_ps(squares, _mm_shuffle_ps(squares, squares, _MM_SHUFFLE(2, 3, 0, 1)));
        const __m128 reach = _mm_add_ps(_mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 2, 2, 2)), cr);
        const __m128 near = _mm_cmple_ps(d2, _mm_mul_ps(reach, reach));
        const unsigned hit =
            static_cast<unsigned>(_mm_movemask_ps(layered(near, _mm_set_epi32(bit(e[1]), bit(e[1]), bit(e[0]), bit(e[0])))));
        hits[n] = e[0].slot;
        n += hit & 1u;
        hits[n] = e[1].slot;
        n += (hit >> 2) & 1u;
        e += 2;
    }
    if (e != end) CircleHit<kLayered>(*e, c, r, m, hits, n);
#else
    for (; e != end; ++e) CircleHit<kLayered>(*e, c, r, m, hits, n);
#endif
    return n;
}

// The box query's test of a circle entry (the bounds of the query box and the exact test both,
// holding a layer of m), without branches: the entry's slot is written at hits[n] always, and n
// counts it when both hold.
template <class E>
inline void CircleInBox(const E& e, const PhysicsWorld::QueryShape& q, uint32_t m, int32_t* hits, size_t& n) {
    const bool inBounds = ((e.layerBit & m) != 0) & (e.center.x + e.extent.x >= q.minX) &
                          (e.center.x - e.extent.x <= q.maxX) & (e.center.y + e.extent.y >= q.minY) &
                          (e.center.y - e.extent.y <= q.maxY);
    hits[n] = e.slot;
    n += inBounds & CircleBox(e.center, e.extent.x, q.center, q.half, q.cosA, q.sinA);
}

// CircleInBox over the entries [e, end), four at a time where SSE is at hand, each lane working
// the same single-precision sums (Mathf::Clamp as a max then a min: the same value, but for the
// sign of a zero, which its square loses). Four entries holding a box go one by one, to `box`;
// the slots are written and counted in the run's order. Returns the count after the run.
template <class E, class B>
inline size_t CirclesInBox(const E* e, const E* const end, const PhysicsWorld::QueryShape& q, uint32_t m, int32_t boxFlag,
                           int32_t* hits, size_t n, B&& box) {
    auto one = [&](const E& entry) __attribute__((always_inline)) {
        if (entry.slot & boxFlag) {
            hits[n] = entry.slot & ~boxFlag;
            n += box(entry);
        } else {
            CircleInBox(entry, q, m, hits, n);
        }
    };
#if defined(__SSE2__)
    static_assert(offsetof(E, center) == 0 && offsetof(E, extent) == 2 * sizeof(float));
    const __m128 qx = _mm_set1_ps(q.center.x), qy = _mm_set1_ps(q.center.y);
    const __m128 cs = _mm_set1_ps(q.cosA), sn = _mm_set1_ps(q.sinA);
    const __m128 hx = _mm_set1_ps(q.half.x), hy = _mm_set1_ps(q.half.y);
    const __m128 nhx = _mm_set1_ps(-q.half.x), nhy = _mm_set1_ps(-q.half.y);
    const __m128 minX = _mm_set1_ps(q.minX), minY = _mm_set1_ps(q.minY);
    const __m128 maxX = _mm_set1_ps(q.maxX), maxY = _mm_set1_ps(q.maxY);
    const __m128i mask = _mm_set1_epi32(static_cast<int32_t>(m));
    for (; end - e >= 4; e += 4) {
        if ((e[0].slot | e[1].slot | e[2].slot | e[3].slot) & boxFlag) {
            one(e[0]);
            one(e[1]);
            one(e[2]);
            one(e[3]);
            continue;
        }
        const __m128 a = _mm_loadu_ps(&e[0].center.x), b = _mm_loadu_ps(&e[1].center.x);
        const __m128 g = _mm_loadu_ps(&e[2].center.x), h = _mm_loadu_ps(&e[3].center.x);
        // Lane k for entry k: centre x, y and extent x, y.
        const __m128 ab0 = _mm_unpacklo_ps(a, b), ab1 = _mm_unpackhi_ps(a, b);
        const __m128 gh0 = _mm_unpacklo_ps(g, h), gh1 = _mm_unpackhi_ps(g, h);
        const __m128 cx = _mm_movelh_ps(ab0, gh0), cy = _mm_movehl_ps(gh0, ab0);
        const __m128 ex = _mm_movelh_ps(ab1, gh1), ey = _mm_movehl_ps(gh1, ab1);
        const __m128 inX = _mm_and_ps(_mm_cmpge_ps(_mm_add_ps(cx, ex), minX), _mm_cmple_ps(_mm_sub_ps(cx, ex), maxX));
        const __m128 inY = _mm_and_ps(_mm_cmpge_ps(_mm_add_ps(cy, ey), minY), _mm_cmple_ps(_mm_sub_ps(cy, ey), maxY));
        const __m128 dx = _mm_sub_ps(cx, qx), dy = _mm_sub_ps(cy, qy);
        const __m128 lx = _mm_add_ps(_mm_mul_ps(dx, cs), _mm_mul_ps(dy, sn));
        const __m128 ly = _mm_add_ps(_mm_mul_ps(_mm_xor_ps(dx, _mm_set1_ps(-0.0f)), sn), _mm_mul_ps(dy, cs));
        const __m128 ox = _mm_sub_ps(lx, _mm_min_ps(_mm_max_ps(lx, nhx), hx));
        const __m128 oy = _mm_sub_ps(ly, _mm_min_ps(_mm_max_ps(ly, nhy), hy));
        const __m128 d2 = _mm_add_ps(_mm_mul_ps(ox, ox), _mm_mul_ps(oy, oy));
        const __m128 near = _mm_cmple_ps(d2, _mm_mul_ps(ex, ex));
        const __m128i layers = _mm_set_epi32(static_cast<int32_t>(e[3].layerBit), static_cast<int32_t>(e[2].layerBit),
                                             static_cast<int32_t>(e[1].layerBit), static_cast<int32_t>(e[0].layerBit));
        const __m128i none = _mm_cmpeq_epi32(_mm_and_si128(layers, mask), _mm_setzero_si128());
        const __m128 hit = _mm_andnot_ps(_mm_castsi128_ps(none), _mm_and_ps(_mm_and_ps(inX, inY), near));
        const unsigned bits = static_cast<unsigned>(_mm_movemask_ps(hit));
        KeepLanes(e, bits, hits, n);
    }
#endif
    for (; e != end; ++e) one(*e);
    return n;
}

Pose PoseFrom(const Vector3& p, const Quaternion& q, const Vector3& s) {
    const Vector3 rx = q * Vector3::right;
    const float m = Mathf::Sqrt(rx.x * rx.x + rx.y * rx.y);
    Pose pose;
    pose.position = {p.x, p.y};
    pose.cos = m > 1e-6f ? rx.x / m : 1.0f;
    pose.sin = m > 1e-6f ? rx.y / m : 0.0f;
    pose.scale = {s.x, s.y};
    return pose;
}

// A transform's world values, read the short way for a root object.
struct TransformValues {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;

    // The values a pose depends on: position xy, rotation xyzw, scale xy.
    void Raw(float out[8]) const {
        const float raw[8] = {position.x, position.y, rotation.x, rotation.y, rotation.z, rotation.w, scale.x, scale.y};
        std::copy(raw, raw + 8, out);
    }
};

// Reads the values unless they are still the ones last read under `seen`.
bool ValuesOf(bool root, const Transform& t, uint64_t& seen, TransformValues& v) {
    if (!root) return t.GetWorldValuesSince(seen, v.position, v.rotation, v.scale);
    v = {t.localPosition, t.localRotation, t.localScale};
    return true;
}

// The parameters [t0, t1] at which the ray o + t d lies in the box; false when it misses it.
bool ClipToBox(Vector2 o, Vector2 d, const Aabb& box, float& t0, float& t1) {
    const float po[2] = {o.x, o.y}, pd[2] = {d.x, d.y};
    const float lo[2] = {box.minX, box.minY}, hi[2] = {box.maxX, box.maxY};
    for (int axis = 0; axis < 2; ++axis) {
        if (pd[axis] == 0.0f) {
            if (po[axis] < lo[axis] || po[axis] > hi[axis]) return false;
            continue;
        }
        float a = (lo[axis] - po[axis]) / pd[axis], b = (hi[axis] - po[axis]) / pd[axis];
        if (a > b) std::swap(a, b);
        t0 = Mathf::Max(t0, a);
        t1 = Mathf::Min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

PhysicsWorld& PhysicsWorld::Create() {
    // The job system, which every sync asks about, comes to be here rather than in a frame.
    Jobs::TransformJobsInFlight();
    // Never freed: colliders alive at exit may still unregister.
    instance = new PhysicsWorld();
    return *instance;
}

inline int PhysicsWorld::Level::CellOf(float v) const { return FloorCell(v, inv); }

void PhysicsWorld::Level::SetBlock(int x, int y, int width, int height) {
    x0 = x;
    y0 = y;
    w = width;
    h = height;
    // A span's first cell is at most one past the block's last, its last at most the block's last.
    const float ox = static_cast<float>(x), oy = static_cast<float>(y);
    const float lastX = static_cast<float>(w), lastY = static_cast<float>(h);
    const float o[4] = {ox, oy, ox, oy}, hi[4] = {lastX, lastY, lastX - 1.0f, lastY - 1.0f};
    std::copy(o, o + 4, origin);
    std::copy(hi, hi + 4, highest);
}

inline bool PhysicsWorld::Level::Spans(const float reach[4], int cells[4]) const {
    // Truncated from the block's edge: shorter than a floor, and the same but for a span ending
    // a hair before the block, which reads its first cell for nothing. The four ends are worked
    // out side by side, each clamped to the cells it may name before it is truncated.
    static constexpr float lowest[4] = {0.0f, 0.0f, -1.0f, -1.0f};
#if defined(__SSE2__)
    // maxps and minps choose as Mathf::Max and Min do (the first operand when it lies beyond the
    // second, else the second), so the lanes are the sums below, worked side by side.
    const __m128 v = _mm_sub_ps(_mm_mul_ps(_mm_loadu_ps(reach), _mm_set1_ps(inv)), _mm_loadu_ps(origin));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cells),
                     _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(v, _mm_loadu_ps(lowest)), _mm_loadu_ps(highest))));
#else
    float v[4];
    for (int i = 0; i < 4; ++i) v[i] = Mathf::Min(Mathf::Max(reach[i] * inv - origin[i], lowest[i]), highest[i]);
    for (int i = 0; i < 4; ++i) cells[i] = static_cast<int>(v[i]);
#endif
    return cells[0] <= cells[2] && cells[1] <= cells[3];
}

int PhysicsWorld::SlotOf(const Collider2D* c) { return c->body; }

Aabb PhysicsWorld::BoundsOf(int slot) const {
    const Vector2 c = hot[size_t(slot)].center, e = hot[size_t(slot)].extent;
    return {c.x - e.x, c.y - e.y, c.x + e.x, c.y + e.y};
}

void PhysicsWorld::Register(Collider2D* c) {
    if (c->body >= 0) return;
    int slot;
    if (!freeSlots.empty()) {
        // The lowest free slot, so the slots in use stay packed at the bottom for the passes.
        std::pop_heap(freeSlots.begin(), freeSlots.end(), std::greater<>());
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<int>(bodies.size());
        if (bodies.size() == bodies.capacity()) {
            // The per-slot lists grow together, doubling from room for a first wave of spawns,
            // so the first spawns of a mission do not grow them one by one.
            constexpr size_t kFirstRoom = 256;
            const size_t grown = std::max(kFirstRoom, 2 * bodies.size());
            hot.reserve(grown);
            shapes.reserve(grown);
            idents.reserve(grown);
            tracked.reserve(grown);
            lastRead.reserve(grown);
            bodies.reserve(grown);
            changed.reserve(grown);
            cellOf.reserve(grown);
            built.reserve(grown);
            entryOf.reserve(grown);
            rankOf.reserve(grown);
            retestAt.reserve(grown);
        }
        hot.push_back({{}, {}, 0, kOutFlag});
        shapes.emplace_back();
        idents.emplace_back();
        tracked.emplace_back();
        lastRead.emplace_back();
        bodies.emplace_back();
        changed.push_back(0);
        cellOf.push_back(kNoCell);
        built.push_back({{}, {}, 0, kOutFlag});
        movers.reserve(bodies.capacity());
        entryOf.push_back(0);
        rankOf.push_back(0);
        retestAt.push_back(-1);
        // What a build or a query fills holds at most one entry per slot: room for all of them
        // now, so no frame step allocates.
        const size_t room = bodies.capacity();
        freeSlots.reserve(room);
        order.reserve(room);
        if (rankedColliders.size() < room) rankedColliders.resize(room);
        rankedSeqs.reserve(room);
        oversized.reserve(room);
        pending.reserve(room);
        retest.reserve(room);
        synced.reserve(room);
        matches.reserve(room);
        if (hitSlots.size() < room + 1) hitSlots.resize(room + 1, std::numeric_limits<int32_t>::min());
        if (rankBits.size() < room / 64 + 1) rankBits.resize(room / 64 + 1, 0u);
        // A group's members are written before they are counted: one more than every slot.
        if (members.size() < room + 1) members.resize(room + 1);
        // Each group's entries lie in a stretch of their own, as long as one per slot.
        for (Level& lv : levels) {
            lv.start.reserve(kGroups * (8 * room + kMinCells + 1));
            if (lv.entries.size() < kGroups * room) lv.entries.resize(kGroups * room);
        }
    }
    ++liveCount;
    slotEnd = std::max(slotEnd, static_cast<size_t>(slot) + 1);
    Object* o = c->gameObject();
    Body& b = bodies[size_t(slot)];
    b = Body();
    b.object = o;
    tracked[size_t(slot)] = Tracked();
    tracked[size_t(slot)].transform = c->transform();
    lastRead[size_t(slot)] = LastRead();
    // A new collider comes last; one back from a pool takes its old place among the others.
    if (order.empty() || idents[size_t(order.back())].seq < c->seq)
        order.push_back(slot);
    else
        order.insert(std::upper_bound(order.begin(), order.end(), c->seq,
                                      [&](uint64_t seq, int32_t s) { return seq < idents[size_t(s)].seq; }),
                     slot);
    idents[size_t(slot)] = {c->seq, c};
    // One back from a pool takes the rank it had when the ranks were last counted, if it had one:
    // the ranks of the others keep their order around it. Only one without needs them counted again.
    if (const auto had = std::lower_bound(rankedSeqs.begin(), rankedSeqs.end(), c->seq);
        had != rankedSeqs.end() && *had == c->seq)
        rankOf[size_t(slot)] = static_cast<int32_t>(had - rankedSeqs.begin());
    else
        ranksStale = true;
    hot[size_t(slot)] = {{}, {}, LayerBit(o ? int32_t(o->layer) : 0), slot | kOutFlag};
    if (o) {
        b.nextOfObject = o->layer.link;
        o->layer.link = slot;
    }
    c->body = slot;
    ReadPose(c);
}

void PhysicsWorld::Unregister(Collider2D* c) {
    if (c->body < 0) return;
    const int slot = c->body;
    Body& b = bodies[size_t(slot)];
    if (b.object) {
        int32_t* link = &b.object->layer.link;
        while (*link >= 0 && *link != slot) link = &bodies[size_t(*link)].nextOfObject;
        if (*link == slot) *link = b.nextOfObject;
    }
    b = Body();
    tracked[size_t(slot)] = Tracked();
    hot[size_t(slot)] = {{}, {}, 0, kOutFlag};
    order.erase(std::lower_bound(order.begin(), order.end(), c->seq,
                                 [&](int32_t s, uint64_t seq) { return idents[size_t(s)].seq < seq; }));
    idents[size_t(slot)] = {};
    MarkChanged(slot);
    // Gone, it matches nothing: the queries stop testing it.
    if (const int32_t at = retestAt[size_t(slot)]; at >= 0) {
        retest[size_t(at)] = retest.back();
        retestAt[size_t(retest[size_t(at)])] = at;
        retest.pop_back();
        retestAt[size_t(slot)] = -1;
    }
    freeSlots.push_back(slot);
    std::push_heap(freeSlots.begin(), freeSlots.end(), std::greater<>());
    while (slotEnd > 0 && !idents[slotEnd - 1].collider) --slotEnd;
    c->body = -1;
    --liveCount;
}

// Inline into each change of a collider: a change of layer comes for every pooled round.
[[gnu::always_inline]] inline void PhysicsWorld::MarkChanged(int slot) {
    if (!changed[size_t(slot)]) {
        changed[size_t(slot)] = 1;
        pending.push_back(slot);
        // Its entry in the grid hits nothing until the next build puts it back: a centre that is
        // not a number fails every test, so queries need not look for it among their hits.
        if (const uint32_t at = cellOf[size_t(slot)]; at < kOversized)
            levels[at >> 31].entries[entryOf[size_t(slot)]].center.x = kNaN;
    }
    if (sweepOpen) NoteSweepChange(slot);
    // One taking part is tested as it is now by every query of its layer until then.
    if (!idents[size_t(slot)].collider) return;
    retestLayers |= hot[size_t(slot)].layerBit;
    if (retestAt[size_t(slot)] < 0) {
        retestAt[size_t(slot)] = static_cast<int32_t>(retest.size());
        retest.push_back(slot);
    }
}

// Inline into ObjectLayerChanged, its one caller.
[[gnu::always_inline]] inline void PhysicsWorld::LayerChanged(int32_t link, int32_t layer) {
    const uint32_t bit = LayerBit(layer);
    for (int32_t s = link; s >= 0; s = bodies[size_t(s)].nextOfObject) {
        hot[size_t(s)].layerBit = bit;
        MarkChanged(s);
    }
}

void ObjectLayerChanged(int32_t link, int32_t layer) { PhysicsWorld::Get().LayerChanged(link, layer); }

Pose PhysicsWorld::PoseOf(const Transform& t) {
    TransformValues v;
    t.GetWorldValues(v.position, v.rotation, v.scale);
    return PoseFrom(v.position, v.rotation, v.scale);
}

PhysicsWorld::Placement PhysicsWorld::ShapeAt(const Collider2D& c, const Pose& pose) {
    Placement out;
    const Vector2 o = Vector2::Scale(c.offset(), pose.scale);
    out.turnedOffset = {o.x * pose.cos - o.y * pose.sin, o.x * pose.sin + o.y * pose.cos};
    WorldShape& s = out.shape;
    s.center = pose.position + out.turnedOffset;
    const float sx = Mathf::Abs(pose.scale.x), sy = Mathf::Abs(pose.scale.y);
    if (c.shape() == Collider2D::Shape::Circle) {
        const float r = Mathf::Max(0.0f, static_cast<const CircleCollider2D&>(c).radius());
        s.radius = r * Mathf::Max(sx, sy);
        out.extent = {s.radius, s.radius};
    } else {
        const Vector2 size = static_cast<const BoxCollider2D&>(c).size();
        s.box = true;
        s.half = {Mathf::Abs(size.x) * 0.5f * sx, Mathf::Abs(size.y) * 0.5f * sy};
        s.cosA = pose.cos;
        s.sinA = pose.sin;
        out.extent = {Mathf::Abs(s.cosA) * s.half.x + Mathf::Abs(s.sinA) * s.half.y,
                      Mathf::Abs(s.sinA) * s.half.x + Mathf::Abs(s.cosA) * s.half.y};
    }
    return out;
}

void PhysicsWorld::ReadPose(Collider2D* c) {
    if (c->body < 0) return;
    Read(c->body);
    Recompute(c->body, world);
    MarkChanged(c->body);
}

void PhysicsWorld::Reshape(Collider2D* c) {
    if (c->body < 0) return;
    Recompute(c->body, world);
    MarkChanged(c->body);
}

void PhysicsWorld::Read(int slot) {
    Tracked& t = tracked[size_t(slot)];
    if (!t.transform) return;
    Body& b = bodies[size_t(slot)];
    t.seen = !b.object || !b.object->parent() ? kRootRead : 0;
    TransformValues v;
    ValuesOf(t.Root(), *t.transform, t.seen, v);
    v.Raw(lastRead[size_t(slot)].raw);
    b.pose = PoseFrom(v.position, v.rotation, v.scale);
}

void PhysicsWorld::Recompute(int slot, Aabb& grown) {
    Body& b = bodies[size_t(slot)];
    // A sync that only moved the collider updates the position alone.
    b.pose.position = {lastRead[size_t(slot)].raw[0], lastRead[size_t(slot)].raw[1]};
    const Placement placed = ShapeAt(*idents[size_t(slot)].collider, b.pose);
    shapes[size_t(slot)] = placed.shape;
    hot[size_t(slot)].extent = placed.extent;
    hot[size_t(slot)].slot = slot | (placed.shape.box ? kBoxFlag : 0);
    lastRead[size_t(slot)].turnedOffset = placed.turnedOffset;
    SetBounds(slot, grown);
}

inline void PhysicsWorld::SetBounds(int slot, Aabb& grown) {
    Entry& h = hot[size_t(slot)];
    h.center = shapes[size_t(slot)].center;
    const Vector2 c = h.center, e = h.extent;
    const float minX = c.x - e.x, minY = c.y - e.y, maxX = c.x + e.x, maxY = c.y + e.y;
    // v - v is 0 for a finite v and NaN for an infinite or NaN one.
    if (!((minX - minX) + (minY - minY) + (maxX - maxX) + (maxY - maxY) == 0.0f)) {
        // A pose that is not a number takes part in nothing until it is fixed.
        h.slot |= kOutFlag;
        return;
    }
    h.slot &= ~kOutFlag;
    grown.minX = Mathf::Min(grown.minX, minX);
    grown.minY = Mathf::Min(grown.minY, minY);
    grown.maxX = Mathf::Max(grown.maxX, maxX);
    grown.maxY = Mathf::Max(grown.maxY, maxY);
}

void PhysicsWorld::SyncAll() {
    // Transforms are read here: worker jobs writing them must finish first.
    if (Jobs::TransformJobsInFlight()) Jobs::CompleteAll();
    // Objects are seldom re-parented: look at the objects only after some object was.
    if (rootsAt != Object::HierarchyVersion()) {
        rootsAt = Object::HierarchyVersion();
        for (size_t slot = 0; slot < slotEnd; ++slot) {
            const Object* o = bodies[slot].object;
            tracked[slot].seen = !o || !o->parent() ? kRootRead : 0;
        }
    }
    // Nothing below writes a transform.
    const Transform::ReadOnlyPass pass;
    bool moved = false;
    // The bounds grow in a local while the loop runs, not through stores to the world's.
    Aabb grown = world;
    Tracked* const at = tracked.data();
    TransformValues v;  // filled afresh by every read that finds new values
    auto read = [&](size_t slot) __attribute__((always_inline)) {
        Tracked& t = at[slot];
        if (!t.transform || !ValuesOf(t.Root(), *t.transform, t.seen, v)) return;
        LastRead& last = lastRead[slot];
        // Bit for bit, straight from the values read: a zero of the other sign or a NaN only costs
        // a recompute of the same shape.
        if (std::memcmp(&v.rotation, last.raw + 2, 4 * sizeof(float)) != 0 ||
            std::memcmp(&v.scale, last.raw + 6, 2 * sizeof(float)) != 0) {
            // Turned or scaled: the whole shape again.
            v.Raw(last.raw);
            bodies[slot].pose = PoseFrom(v.position, v.rotation, v.scale);
            Recompute(static_cast<int>(slot), grown);
            synced.push_back(static_cast<int32_t>(slot));
            moved = true;
        } else if (v.position.x != last.raw[0] || v.position.y != last.raw[1]) {
            // Only moved: the shape keeps its size and offset.
            last.raw[0] = v.position.x;
            last.raw[1] = v.position.y;
            shapes[slot].center = Vector2(v.position.x, v.position.y) + last.turnedOffset;
            SetBounds(static_cast<int>(slot), grown);
            synced.push_back(static_cast<int32_t>(slot));
            moved = true;
        }
    };
    // Transforms lie apart in memory: each is asked for a few slots early (the line of its local
    // values, with what a read checks first), in a loop of its own up to the last few slots, which
    // have none that far ahead. The reads change no slot, so the bounds are taken once.
    constexpr size_t kAhead = 8;
    const size_t end = slotEnd, early = end > kAhead ? end - kAhead : 0;
    size_t slot = 0;
    for (; slot < early; ++slot) {
        if (const Transform* ahead = at[slot + kAhead].transform) __builtin_prefetch(&ahead->localPosition);
        read(slot);
    }
    for (; slot < end; ++slot) read(slot);
    world = grown;
    if (moved || !pending.empty()) Build();
}

// Brings every collider's entry to the cell of its centre, redoing only what changed since the
// last build (see FindCells, MoveEntries, SortGroups); the changed list empties, since every entry
// now tells the truth.
void PhysicsWorld::Build() {
    for (int slot : retest) retestAt[size_t(slot)] = -1;
    retest.clear();
    retestLayers = 0;
    // The groups follow from the counts and the masks alone: while those stand, so do they.
    bool regrouped = false;
    if (seenCount != groupedSeen || !std::equal(layerCounts, layerCounts + 33, groupedCounts) ||
        !std::equal(seenMasks, seenMasks + seenCount, groupedMasks)) {
        uint8_t grouped[33];
        std::copy(groupOf, groupOf + 33, grouped);
        const int groupsBefore = groups;
        GroupLayers();
        regrouped = groups != groupsBefore || !std::equal(groupOf, groupOf + 33, grouped);
        std::copy(layerCounts, layerCounts + 33, groupedCounts);
        std::copy(seenMasks, seenMasks + seenCount, groupedMasks);
        groupedSeen = seenCount;
    }
    movers.clear();
    // Colliders of a layer put in another group change places like movers do.
    const uint32_t fresh = PlaceLevels();
    SortGroups(fresh, FindCells(fresh, regrouped));
    // FindCells has put the entries of changed colliders right.
    for (int slot : pending) changed[size_t(slot)] = 0;
    pending.clear();
    synced.clear();
    if (ranksStale) {
        ranksStale = false;
        rankedSeqs.resize(order.size());
        for (size_t rank = 0; rank < order.size(); ++rank) {
            rankedColliders[rank] = idents[size_t(order[rank])].collider;
            rankedSeqs[rank] = idents[size_t(order[rank])].seq;
            rankOf[size_t(order[rank])] = static_cast<int32_t>(rank);
        }
    }
    for (Plan& p : plans) p = Plan();
}

uint32_t PhysicsWorld::PlaceLevels() {
    // Each level's block covers the box that holds every collider (kept by SetBounds since the
    // last build), in cells made coarser when the colliders lie too far apart for the block.
    const int64_t most = 8 * static_cast<int64_t>(liveCount) + static_cast<int64_t>(kMinCells);
    const bool any = world.minX <= world.maxX;
    float baseCell = cellSize;
    if (any) {
        const float area = (world.maxX - world.minX) * (world.maxY - world.minY);
        const float colliders = static_cast<float>(liveCount);
        for (int i = 0; i < kMostHalvings && colliders * baseCell * baseCell > kCrowdedCell * area; ++i)
            baseCell *= 0.5f;
    }
    const size_t room = levels[0].entries.size() / kGroups;
    uint32_t fresh = 0;
    for (int level = 0; level < kLevels; ++level) {
        Level& lv = levels[level];
        float cell = level == 0 ? baseCell : cellSize * kLevelRatio;
        int x0 = 0, y0 = 0, w = 0, h = 0;
        while (any) {
            const float inv = 1.0f / cell;
            x0 = FloorCell(world.minX, inv);
            y0 = FloorCell(world.minY, inv);
            w = FloorCell(world.maxX, inv) - x0 + 1;
            h = FloorCell(world.maxY, inv) - y0 + 1;
            if (int64_t(w) * h <= most) break;
            cell *= 2.0f;
        }
        // The block in place stays while it holds the colliders, not much too large, at the cell size.
        const bool keep = any && lv.w > 0 && cell == lv.cell && lv.room == room && lv.x0 <= x0 && lv.y0 <= y0 &&
                          lv.x0 + lv.w >= x0 + w && lv.y0 + lv.h >= y0 + h && lv.w - w <= kSlackCells &&
                          lv.h - h <= kSlackCells && int64_t(lv.w) * lv.h <= most;
        if (keep) continue;
        fresh |= kLevelPlaces << (level * kGroups);
        // A new block reaches a few cells past the colliders, so one drifting out keeps it.
        const int spare = any && int64_t(w + 2 * kSpareCells) * (h + 2 * kSpareCells) <= most ? kSpareCells : 0;
        lv.cell = cell;
        lv.inv = 1.0f / cell;
        lv.room = room;
        lv.SetBlock(x0 - spare, y0 - spare, any ? w + 2 * spare : 0, any ? h + 2 * spare : 0);
        lv.start.assign(kGroups * (size_t(lv.w) * size_t(lv.h) + 1), 0u);
    }
    return fresh;
}

// The mover changed cells within one level's group, rather than coming, leaving or changing group.
inline bool PhysicsWorld::StaysInGroup(const Mover& m) { return m.wasBit == m.atBit && m.wasBit != 0; }

uint32_t PhysicsWorld::FindCells(uint32_t fresh, bool regrouped) {
    // A full pass, now and then and whenever a block or the groups changed, finds the box, the
    // margins and the counts afresh, and every place when a block or the groups changed. Between,
    // a collider whose entry is as it was at the last build keeps what it had, and the box and
    // margins only grow.
    const bool full = fresh != 0 || regrouped || ++buildsSinceFull >= kFullEvery;
    if (full) {
        buildsSinceFull = 0;
        oversized.clear();
        std::fill(layerCounts, layerCounts + 33, 0);
        std::fill(boxesAt, boxesAt + kLevels * kGroups, 0u);
    }
    // Each collider's level, group and cell. The loop works on local copies of what it reads and
    // writes, one set per level, which the compiler can keep in registers.
    struct Counting {
        float inv;
        int x0, y0;
        uint32_t w;
        float marginX[kGroups], marginY[kGroups];

        Counting(const Level& lv, bool full) : inv(lv.inv), x0(lv.x0), y0(lv.y0), w(uint32_t(lv.w)) {
            for (int g = 0; g < kGroups; ++g) {
                marginX[g] = full ? 0.0f : lv.reach[g].x;
                marginY[g] = full ? 0.0f : lv.reach[g].y;
            }
        }
        uint32_t Cell(Vector2 c) const { return uint32_t(FloorCell(c.x, inv) - x0) + uint32_t(FloorCell(c.y, inv) - y0) * w; }
        uint32_t Add(Vector2 c, Vector2 e, uint32_t group) {
            marginX[group] = Mathf::Max(marginX[group], e.x);
            marginY[group] = Mathf::Max(marginY[group], e.y);
            return group << kGroupShift | Cell(c);
        }
    };
    Counting fine(levels[0], full), coarse(levels[1], full);
    Aabb all = full ? Aabb{kInf, kInf, -kInf, -kInf} : world;
    int* const counts = layerCounts;
    const float base = cellSize, upper = cellSize * kLevelRatio;
    const Entry* hotAt = hot.data();
    Entry* builtAt = built.data();
    uint32_t* cellAt = cellOf.data();
    const uint32_t* entryAt = entryOf.data();
    Entry* entries[kLevels] = {levels[0].entries.data(), levels[1].entries.data()};
    uint32_t moved = 0;
    // What the movers would cost MoveEntries to shift, per level and group: an entry per cell
    // between the two cells, or between its cell and the block's end for one leaving or coming.
    uint32_t work[kLevels * kGroups] = {};
    const uint32_t lastCells[kLevels] = {uint32_t(levels[0].BlockSize() - 1), uint32_t(levels[1].BlockSize() - 1)};
    // The entry of a collider at its place `at`, and the mover when the place is new.
    auto settle = [&](size_t slot, uint32_t at, const Entry& h) __attribute__((always_inline)) {
        const uint32_t before = cellAt[slot];
        if (at == before) {
            if (at < kOversized) entries[at >> 31][entryAt[slot]] = h;
            return;
        }
        const Mover m{static_cast<int32_t>(slot), before, at, uint8_t(PlaceBit(before)), uint8_t(PlaceBit(at))};
        cellAt[slot] = at;
        if (!full) {
            if (before == kOversized) oversized.erase(std::find(oversized.begin(), oversized.end(), int(slot)));
            if (at == kOversized) oversized.push_back(static_cast<int>(slot));
        }
        // One that leaves and comes to no group, or only to groups sorted afresh, is none of the
        // moves' or sorts' business.
        if (!((m.wasBit | m.atBit) & ~fresh)) return;
        moved |= m.wasBit | m.atBit;
        movers.push_back(m);
        const bool within = StaysInGroup(m);
        if (before < kOversized) {
            const uint32_t from = before & kCellBits, to = within ? at & kCellBits : lastCells[before >> 31];
            work[before >> kGroupShift] += from < to ? to - from : from - to;
        }
        if (at < kOversized && !within) work[at >> kGroupShift] += lastCells[at >> 31] - (at & kCellBits);
    };
    // A changed collider's entry (see MarkChanged) is written again where it stays, or moved or
    // sorted from the slot where it goes; one as it was is given back its centre when first placed.
    auto place = [&](size_t slot, bool first) __attribute__((always_inline)) {
        const Entry& h = hotAt[slot];
        Entry& was = builtAt[slot];
        auto restore = [&](uint32_t before) {
            if (first && before < kOversized) entries[before >> 31][entryAt[slot]].center.x = h.center.x;
        };
        if (!full) {
            // Only moved, in a cell: its layer, kind and extent stand, and with them its counts, its
            // level and group and the margins. Only the cell can be new. An entry as it was (bit
            // for bit) stays, placed already.
            const uint32_t before = cellAt[slot];
            if (h.slot == was.slot && h.layerBit == was.layerBit && before < kOversized &&
                std::memcmp(&h.extent, &was.extent, sizeof(Vector2)) == 0) {
                if (std::memcmp(&h.center, &was.center, sizeof(Vector2)) == 0) return restore(before);
                was.center = h.center;
                const Counting& level = before & kUpperLevel ? coarse : fine;
                settle(slot, (before & ~kCellBits) | level.Cell(h.center), h);
                return;
            }
            if (std::memcmp(&h, &was, sizeof(Entry)) == 0) return restore(before);
            if (was.InGrid()) --counts[LayerOfBit(was.layerBit)];
            if (before < kOversized && (was.slot & kBoxFlag)) --boxesAt[before >> kGroupShift];
        }
        was = h;
        uint32_t at = kNoCell;
        if (h.InGrid()) {
            const Vector2 c = h.center, e = h.extent;
            // Between full passes the box already holds the bounds: every change of an entry's
            // bounds grew it (SetBounds).
            if (full) {
                all.minX = Mathf::Min(all.minX, c.x - e.x);
                all.minY = Mathf::Min(all.minY, c.y - e.y);
                all.maxX = Mathf::Max(all.maxX, c.x + e.x);
                all.maxY = Mathf::Max(all.maxY, c.y + e.y);
            }
            const float reach = Mathf::Max(e.x, e.y);
            const int layer = LayerOfBit(h.layerBit);
            ++counts[layer];
            const uint32_t group = groupOf[layer];
            if (reach <= base) at = fine.Add(c, e, group);
            else if (reach <= upper) at = kUpperLevel | coarse.Add(c, e, group);
            else at = kOversized;
        }
        if (full && at == kOversized) oversized.push_back(static_cast<int>(slot));
        if (at < kOversized && (h.slot & kBoxFlag)) ++boxesAt[at >> kGroupShift];
        settle(slot, at, h);
    };
    // While the blocks and groups stand, a collider unchanged since the last build, whose entry no
    // change has marked, keeps its place and its entry: it only counts again.
    auto recount = [&](size_t slot) __attribute__((always_inline)) {
        const Entry& h = hotAt[slot];
        if (!h.InGrid()) return;
        const Vector2 c = h.center, e = h.extent;
        all.minX = Mathf::Min(all.minX, c.x - e.x);
        all.minY = Mathf::Min(all.minY, c.y - e.y);
        all.maxX = Mathf::Max(all.maxX, c.x + e.x);
        all.maxY = Mathf::Max(all.maxY, c.y + e.y);
        ++counts[LayerOfBit(h.layerBit)];
        const uint32_t at = cellAt[slot];
        if (at == kOversized) {
            oversized.push_back(static_cast<int>(slot));
            return;
        }
        Counting& level = at & kUpperLevel ? coarse : fine;
        const uint32_t group = (at >> kGroupShift) % kGroups;
        level.marginX[group] = Mathf::Max(level.marginX[group], e.x);
        level.marginY[group] = Mathf::Max(level.marginY[group], e.y);
        if (h.slot & kBoxFlag) ++boxesAt[at >> kGroupShift];
    };
    if (full) {
        // Slots freed since the last build leave their cells too.
        const size_t slots = std::max(slotEnd, builtEnd);
        const uint8_t* const changedAt = changed.data();
        if (fresh || regrouped)
            for (size_t slot = 0; slot < slots; ++slot) place(slot, false);
        else
            for (size_t slot = 0; slot < slots; ++slot) {
                if (!changedAt[slot] && std::memcmp(&hotAt[slot], &builtAt[slot], sizeof(Entry)) == 0) recount(slot);
                else place(slot, false);
            }
    } else {
        // Between, only a collider that changed (freed slots too) or moved can differ from its entry.
        for (int slot : pending) place(size_t(slot), true);
        for (int32_t slot : synced) place(size_t(slot), false);
    }
    builtEnd = slotEnd;
    // A group's mask names only the layers it holds colliders of, so a query skips the rest.
    std::fill(groupMask, groupMask + kGroups, 0u);
    for (int layer = 0; layer < 33; ++layer)
        if (counts[layer] > 0) groupMask[groupOf[layer]] |= LayerBit(layer);
    Counting* counting[kLevels] = {&fine, &coarse};
    // Padded for rounding: sums near a cell edge may land a hair either side of it. The level's pad
    // serves every group: it is at least what a group's own margin needs.
    const float coord = Mathf::Max(Mathf::Max(Mathf::Abs(all.minX), Mathf::Abs(all.maxX)),
                                   Mathf::Max(Mathf::Abs(all.minY), Mathf::Abs(all.maxY)));
    for (int level = 0; level < kLevels; ++level) {
        Level& lv = levels[level];
        Vector2 most;
        for (int g = 0; g < kGroups; ++g) {
            lv.reach[g] = {counting[level]->marginX[g], counting[level]->marginY[g]};
            most = {Mathf::Max(most.x, lv.reach[g].x), Mathf::Max(most.y, lv.reach[g].y)};
        }
        const float pad = lv.cell * (1.0f / 1024.0f) + (coord + most.x + most.y) * (1.0f / 1048576.0f);
        lv.margin = {most.x + pad, most.y + pad};
        for (int g = 0; g < kGroups; ++g) lv.groupMargin[g] = {lv.reach[g].x + pad, lv.reach[g].y + pad};
    }
    world = all;
    return MoveEntries(moved & ~fresh, work);
}

uint32_t PhysicsWorld::MoveEntries(uint32_t moved, const uint32_t* work) {
    // Where the shifts come to more than a new sort of the group, the group is sorted: a cell walked
    // by a shift costs about what an entry placed by a sort does, and a sort also passes the cells.
    auto cells = [&](uint32_t at) { return static_cast<uint32_t>(levels[at >> 31].BlockSize() - 1); };
    uint32_t sort = 0;
    for (uint32_t k = 0; k < kLevels * kGroups; ++k) {
        const Level& lv = levels[k / kGroups];
        if ((moved >> k & 1u) && work[k] > lv.groupCount[k % kGroups] + lv.BlockSize() / 2) sort |= 1u << k;
    }
    const uint32_t shift = moved & ~sort;
    if (!moved) return sort;
    for (const Mover& m : movers) {
        const bool within = StaysInGroup(m);
        const Entry& e = hot[size_t(m.slot)];
        // One leaving a group to be sorted marks its entry there, which the sort then leaves out.
        if (!within && (sort & m.wasBit)) levels[m.was >> 31].entries[entryOf[size_t(m.slot)]].slot = kLeft;
        if (within) {
            if (shift & m.wasBit) Shift(m.was, entryOf[size_t(m.slot)], m.at & kCellBits, &e);
            continue;
        }
        if (shift & m.wasBit) Shift(m.was, entryOf[size_t(m.slot)], cells(m.was), nullptr);
        if (shift & m.atBit) {
            const uint32_t end = cells(m.at);
            const uint32_t from = (m.at & ~kCellBits) | end;
            Shift(from, levels[m.at >> 31].Block(int(m.at >> kGroupShift) % kGroups)[end], m.at & kCellBits, &e);
        }
    }
    return sort;
}

void PhysicsWorld::Shift(uint32_t from, uint32_t hole, uint32_t to, const Entry* e) {
    Level& lv = levels[from >> 31];
    uint32_t* block = lv.start.data() + size_t((from >> kGroupShift) % kGroups) * lv.BlockSize();
    Entry* entries = lv.entries.data();
    uint32_t* entryAt = entryOf.data();
    // The hole left by the entry walks cell by cell: the last (or first) entry of each cell on the
    // way fills it, and the cell's edge moves past the hole.
    auto fill = [&](uint32_t at) {
        if (at != hole) {
            entries[hole] = entries[at];
            entryAt[entries[hole].slot & ~kBoxFlag] = hole;
        }
        hole = at;
    };
    for (uint32_t k = from & kCellBits; k < to; ++k) fill(--block[k + 1]);
    for (uint32_t k = from & kCellBits; k > to; --k) fill(block[k]++);
    if (e) {
        entries[hole] = *e;
        entryAt[e->slot & ~kBoxFlag] = hole;
    }
}

void PhysicsWorld::SortGroups(uint32_t fresh, uint32_t resorted) {
    if (fresh) SortGroups(fresh, nullptr, 0);
    // A group sorted again holds what it held but for the movers: its old run and those that came.
    for (uint32_t k = 0; k < kLevels * kGroups; ++k) {
        if (!(resorted >> k & 1u)) continue;
        const Level& lv = levels[k / kGroups];
        const uint32_t* block = lv.Block(int(k % kGroups));
        const uint32_t bit = 1u << k;
        int32_t* const into = members.data();
        size_t n = 0;
        // Each entry written, and kept unless it left (see MoveEntries): the one negative slot an
        // entry holds, so its sign bit alone tells. Two to a step; the run's ends are read first:
        // the writes could otherwise be the block's.
        auto keep = [&](int32_t slot) __attribute__((always_inline)) {
            into[n] = slot & ~kBoxFlag;
            n += size_t(1 + (slot >> 31));
        };
        const Entry* const run = lv.entries.data() + block[0];
        const size_t count = block[lv.BlockSize() - 1] - block[0];
        size_t at = 0;
        for (; at + 2 <= count; at += 2) {
            const int32_t first = run[at].slot, second = run[at + 1].slot;
            keep(first);
            keep(second);
        }
        if (at < count) keep(run[at].slot);
        // Its cells' counts: each old run's length (four cells at a time, each less the start
        // before it), less the movers that left the cell, plus those that came.
        using Four = uint32_t __attribute__((vector_size(16)));
        uint32_t* const counts = levels[k / kGroups].start.data() + size_t(k % kGroups) * lv.BlockSize();
        const size_t cells = lv.BlockSize() - 1;
        size_t i = 0;
        for (; i + 4 <= cells; i += 4) {
            Four from, to;
            std::memcpy(&from, counts + i, sizeof from);
            std::memcpy(&to, counts + i + 1, sizeof to);
            to -= from;
            std::memcpy(counts + i, &to, sizeof to);
        }
        for (; i < cells; ++i) counts[i] = counts[i + 1] - counts[i];
        for (const Mover& m : movers) {
            const bool left = m.wasBit == bit, came = m.atBit == bit;
            if (left) --counts[m.was & kCellBits];
            if (came) ++counts[m.at & kCellBits];
            into[n] = m.slot;
            n += came && !left;
        }
        SortGroups(bit, into, n);
    }
    for (Level& lv : levels) {
        for (int g = 0; g < kGroups; ++g) {
            const uint32_t* block = lv.Block(g);
            lv.groupCount[g] = block[lv.BlockSize() - 1] - static_cast<uint32_t>(size_t(g) * lv.room);
        }
        lv.count = std::accumulate(lv.groupCount, lv.groupCount + kGroups, size_t(0));
    }
}

void PhysicsWorld::SortGroups(uint32_t which, const int32_t* slots, size_t n) {
    // Each group's cells counted, each cell's end, then each entry placed by counting down from
    // it: every start ends up where its run begins.
    const uint32_t* cellAt = cellOf.data();
    const Entry* hotAt = hot.data();
    uint32_t* entryAt = entryOf.data();
    // Turns the counts of a group's cells into their ends, the group's entries starting at its room.
    // Four cells at a time, as the blocks have thousands: the running sums within four by two
    // shifted adds, then the sum before them added to all four.
    auto ends = [](const Level& lv, uint32_t* block, int g) {
        using Four = uint32_t __attribute__((vector_size(16)));
        const size_t cells = lv.BlockSize() - 1;
        const uint32_t base = static_cast<uint32_t>(size_t(g) * lv.room);
        Four before = {base, base, base, base};
        size_t i = 0;
        for (; i + 4 <= cells; i += 4) {
            Four v;
            std::memcpy(&v, block + i, sizeof v);
            v += __builtin_shufflevector(v, Four{}, 4, 0, 1, 2);
            v += __builtin_shufflevector(v, Four{}, 4, 5, 0, 1);
            v += before;
            std::memcpy(block + i, &v, sizeof v);
            before = __builtin_shufflevector(v, v, 3, 3, 3, 3);
        }
        uint32_t sum = before[0];
        for (; i < cells; ++i) block[i] = sum += block[i];
        block[cells] = sum;
    };
    if (slots) {
        // One group, from the given slots, which all lie in it and which its block counts already:
        // the place's cell alone counts.
        const uint32_t k = static_cast<uint32_t>(std::countr_zero(which));
        Level& lv = levels[k / kGroups];
        const int g = int(k % kGroups);
        uint32_t* const block = lv.start.data() + size_t(g) * lv.BlockSize();
        ends(lv, block, g);
        Entry* const entries = lv.entries.data();
        for (size_t i = n; i-- > 0;) {
            const int32_t slot = slots[i];
            const uint32_t to = --block[cellAt[slot] & kCellBits];
            entries[to] = hotAt[slot];
            entryAt[slot] = to;
        }
        return;
    }
    uint32_t* blocks[kLevels * kGroups] = {};
    for (int level = 0; level < kLevels; ++level)
        for (int g = 0; g < kGroups; ++g)
            if (which & PlaceBit(uint32_t(level) << 31 | uint32_t(g) << kGroupShift)) {
                Level& lv = levels[level];
                blocks[level * kGroups + g] = lv.start.data() + size_t(g) * lv.BlockSize();
            }
    // Every slot, the last first when placing, so each cell's run counts down into slot order,
    // much as the ranks go.
    for (size_t slot = 0; slot < builtEnd; ++slot)
        if (const uint32_t at = cellAt[slot]; which & PlaceBit(at)) ++blocks[at >> kGroupShift][at & kCellBits];
    for (int level = 0; level < kLevels; ++level)
        for (int g = 0; g < kGroups; ++g)
            if (uint32_t* block = blocks[level * kGroups + g]) ends(levels[level], block, g);
    Entry* entries[kLevels] = {levels[0].entries.data(), levels[1].entries.data()};
    for (size_t slot = builtEnd; slot-- > 0;) {
        const uint32_t at = cellAt[slot];
        if (!(which & PlaceBit(at))) continue;
        const uint32_t to = --blocks[at >> kGroupShift][at & kCellBits];
        entries[at >> 31][to] = hotAt[slot];
        entryAt[slot] = to;
    }
}

void PhysicsWorld::GroupLayers() {
    const int* counts = layerCounts;
    // Layers that every remembered mask reads or skips together form one kind: sharing a group
    // costs no query a candidate. A kind goes by its lowest layer and holds its layers' colliders.
    uint32_t readBy[32];
    for (int layer = 0; layer < 32; ++layer) {
        readBy[layer] = 0;
        for (int i = 0; i < seenCount; ++i) readBy[layer] |= ((seenMasks[i] >> layer) & 1u) << i;
    }
    int kindOf[33];
    int kindCount[33] = {};
    for (int layer = 0; layer < 32; ++layer) {
        int k = layer;
        if (counts[layer] > 0)
            for (int other = 0; other < layer; ++other)
                if (counts[other] > 0 && readBy[other] == readBy[layer]) {
                    k = kindOf[other];
                    break;
                }
        kindOf[layer] = k;
        kindCount[k] += counts[layer];
    }
    kindOf[32] = 32;
    // The kinds by how many colliders they hold (ties: the lower layer); no layer (32) goes last.
    int order[33];
    for (int i = 0; i < 33; ++i) {
        int j = i;
        for (; i < 32 && j > 0 && kindCount[i] > kindCount[order[j - 1]]; --j) order[j] = order[j - 1];
        order[j] = i;
    }
    int present = 0;
    while (present < 32 && kindCount[order[present]] > 0) ++present;
    // Each present kind its own group while they fit, else the most crowded ones, the rest shared.
    const int own = present <= kGroups ? present : kGroups - 1;
    groups = std::max(1, present <= kGroups ? present : kGroups);
    uint8_t groupOfKind[33];
    for (int i = 0; i < 33; ++i) groupOfKind[order[i]] = static_cast<uint8_t>(i < own ? i : groups - 1);
    for (int layer = 0; layer < 33; ++layer) groupOf[layer] = groupOfKind[kindOf[layer]];
}

void PhysicsWorld::NoteMask(uint32_t mask) {
    for (int i = 0; i < seenCount; ++i)
        if (seenMasks[i] == mask) return;
    // The masks in use may have changed: forget the old ones rather than group by all of them.
    if (seenCount == kMaskMemory) seenCount = 0;
    seenMasks[seenCount++] = mask;
}

inline const PhysicsWorld::Plan& PhysicsWorld::PlanFor(uint32_t mask) {
    for (const Plan& p : plans)
        if (p.mask == mask) return p;
    return MakePlan(mask);
}

const PhysicsWorld::Plan& PhysicsWorld::MakePlan(uint32_t mask) {
    NoteMask(mask);
    Plan& p = plans[nextPlan];
    nextPlan = (nextPlan + 1) % kPlans;
    p = Plan();
    p.mask = mask;
    for (int level = 0; level < kLevels; ++level) {
        const Level& lv = levels[level];
        for (int g = 0; g < groups; ++g) {
            if (!(groupMask[g] & mask) || lv.groupCount[g] == 0) continue;
            p.group[level][p.groups[level]++] = static_cast<uint8_t>(g);
            // Colliders of no layer (32) match no mask: their group needs the test too.
            p.layered |= (groupMask[g] & ~mask) != 0 || (layerCounts[32] > 0 && groupOf[32] == g);
            p.boxes |= boxesAt[level * kGroups + g] > 0;
            p.margin[level] = {Mathf::Max(p.margin[level].x, lv.groupMargin[g].x),
                               Mathf::Max(p.margin[level].y, lv.groupMargin[g].y)};
        }
    }
    // The oversized colliders are those of the last build, as the plan is.
    p.oneByOne = p.boxes || !oversized.empty();
    return p;
}

void PhysicsWorld::BuildIfBehind(uint32_t mask) {
    // A few changed colliders are cheaper to test one by one than a build; many are not. A query
    // tests none of a layer outside its mask, so those alone wait for the next sync's build.
    if ((retestLayers & mask) && retest.size() > 64 + static_cast<size_t>(liveCount) / 64) Build();
}

void PhysicsWorld::SetCellSize(float size) {
    if (!Finite(size) || size <= 0.0f || size == cellSize) return;
    cellSize = size;
    Build();
}

template <class F>
void PhysicsWorld::ForPlan(const Plan& plan, const float box[4], F&& f) const {
    // Unrolled: a query reads mostly one level, and the loop's own steps cost as much as a level it skips.
#pragma GCC unroll 2
    for (int level = 0; level < kLevels; ++level) {
        if (plan.groups[level] == 0) continue;
        const Level& lv = levels[level];
        const Vector2 margin = plan.margin[level];
        const float reach[4] = {box[0] - margin.x, box[1] - margin.y, box[2] + margin.x, box[3] + margin.y};
        int cells[4];
        if (lv.Spans(reach, cells)) ForRows(lv, plan, level, cells[0], cells[1], cells[2], cells[3], f);
    }
}

template <class F>
void PhysicsWorld::ForRows(const Level& lv, const Plan& plan, int level, int cx0, int cy0, int cx1, int cy1,
                           F&& f) const {
    // Each row's run starts at the first cell read and ends where the cell after the last starts.
    // The callers read a level only for a group of the plan and one cell at least, so each loop
    // tests at its end.
    const size_t w = size_t(lv.w), first = size_t(cy0) * w + size_t(cx0), cells = size_t(cx1 - cx0) + 1;
    const size_t lastRow = size_t(cy1 - cy0) * w;
    const Entry* const entries = lv.entries.data();
    const uint8_t* g = plan.group[level];
    const uint8_t* const groupsEnd = g + plan.groups[level];
    do {
        const uint32_t* row = lv.Block(*g) + first;
        const uint32_t* const last = row + lastRow;
        for (;; row += w) {
            const Entry* e = entries + row[0];
            const Entry* const end = entries + row[cells];
            if constexpr (std::is_invocable_v<F&, const Entry*, const Entry*>) {
                f(e, end);
            } else {
                // Two at a time: a run holds a few entries, and the loop's own steps cost as much as a test.
                for (; end - e >= 2; e += 2) {
                    f(e[0]);
                    f(e[1]);
                }
                if (e != end) f(*e);
            }
            if (row == last) break;
        }
    } while (++g != groupsEnd);
}

// Walks the cells whose colliders the ray o + t d can meet for t in [t0, t1], a slab of cells
// across the ray's main axis at a time in the ray's order, and stops once the colliders of the
// next slab cannot be met before stopAfter (a nearest hit so far; it may shrink during the walk).
// Returns false, having done nothing, when the walk would cost more than a scan of the level.
template <class F>
bool PhysicsWorld::ForRayCells(const Level& lv, const Plan& plan, int level, Vector2 o, Vector2 d, float t0, float t1,
                               const float& stopAfter, F&& f) const {
    const bool xMain = Mathf::Abs(d.x) >= Mathf::Abs(d.y);
    const float oa = xMain ? o.x : o.y, ob = xMain ? o.y : o.x;
    const float da = xMain ? d.x : d.y, db = xMain ? d.y : d.x;
    const float ma = xMain ? lv.margin.x : lv.margin.y, mb = xMain ? lv.margin.y : lv.margin.x;
    const int a0 = xMain ? lv.x0 : lv.y0, na = xMain ? lv.w : lv.h;
    const int b0 = xMain ? lv.y0 : lv.x0, nb = xMain ? lv.h : lv.w;
    const float pa0 = oa + da * t0, pa1 = oa + da * t1;
    const int k0 = Mathf::Max(lv.CellOf(Mathf::Min(pa0, pa1) - ma) - a0, 0);
    const int k1 = Mathf::Min(lv.CellOf(Mathf::Max(pa0, pa1) + ma) - a0, na - 1);
    if (k0 > k1) return true;
    if (static_cast<size_t>(k1 - k0) > lv.count / 2 + 64) return false;
    const int step = da > 0.0f ? 1 : -1;
    const float slack = (Mathf::Abs(o.x) + Mathf::Abs(o.y) + t1 + lv.cell) * 4e-6f;
    for (int k = step > 0 ? k0 : k1; k >= k0 && k <= k1; k += step) {
        const float lo = static_cast<float>(k + a0) * lv.cell - ma, hi = static_cast<float>(k + a0 + 1) * lv.cell + ma;
        float ta = (lo - oa) / da, tb = (hi - oa) / da;
        if (ta > tb) std::swap(ta, tb);
        ta = Mathf::Max(ta, t0);
        tb = Mathf::Min(tb, t1);
        if (ta <= tb + slack) {
            const float pb0 = ob + db * ta, pb1 = ob + db * tb;
            const int j0 = Mathf::Max(lv.CellOf(Mathf::Min(pb0, pb1) - mb) - b0, 0);
            const int j1 = Mathf::Min(lv.CellOf(Mathf::Max(pb0, pb1) + mb) - b0, nb - 1);
            if (j0 <= j1) {
                if (xMain) ForRows(lv, plan, level, k, j0, k, j1, f);
                else ForRows(lv, plan, level, j0, k, j1, k, f);
            }
        }
        // The next slab's colliders reach no nearer than this edge.
        const float edge = step > 0 ? static_cast<float>(k + a0 + 1) * lv.cell - ma : static_cast<float>(k + a0) * lv.cell + ma;
        if (stopAfter + slack < (edge - oa) / da) return true;
    }
    return true;
}

bool PhysicsWorld::ShapeOverlaps(const WorldShape& b, const QueryShape& q) {
    if (!b.box && !q.box) {
        const float r = b.radius + q.radius;
        return (b.center - q.center).sqrMagnitude() <= r * r;
    }
    if (!b.box) return CircleBox(b.center, b.radius, q.center, q.half, q.cosA, q.sinA);
    if (!q.box) return CircleBox(q.center, q.radius, b.center, b.half, b.cosA, b.sinA);
    return BoxBox(q.center, q.half, q.cosA, q.sinA, b.center, b.half, b.cosA, b.sinA);
}

int PhysicsWorld::Overlap(const QueryShape& q, Collider2D** out, int capacity, int32_t mask) {
    const uint32_t m = static_cast<uint32_t>(mask);
    BuildIfBehind(m);
    matches.clear();
    auto bySlot = [&](int slot) {
        const Entry& h = hot[size_t(slot)];
        if (h.InGrid() && (h.layerBit & m) && h.center.x + h.extent.x >= q.minX && h.center.x - h.extent.x <= q.maxX &&
            h.center.y + h.extent.y >= q.minY && h.center.y - h.extent.y <= q.maxY && ShapeOverlaps(shapes[size_t(slot)], q))
            matches.emplace_back(idents[size_t(slot)].seq, slot);
    };
    // An entry hits by the shape's test, its slot kept among the hits ordered by rank. A changed
    // collider's entry fails the bounds test: its centre is not a number (see MarkChanged).
    int32_t* const hitAt = hitSlots.data() + 1;
    size_t hitCount = 0;
    auto byEntry = [&](const Entry& e) {
        if (!((e.layerBit & m) && e.center.x + e.extent.x >= q.minX && e.center.x - e.extent.x <= q.maxX &&
              e.center.y + e.extent.y >= q.minY && e.center.y - e.extent.y <= q.maxY))
            return;
        const int slot = e.slot & ~kBoxFlag;
        bool hit;
        if (e.slot & kBoxFlag) {
            hit = ShapeOverlaps(shapes[size_t(slot)], q);
        } else {
            const float r = e.extent.x + q.radius;
            hit = (e.center - q.center).sqrMagnitude() <= r * r;
        }
        hitAt[hitCount] = slot;
        hitCount += hit;
    };
    // A box query tests the circle entries of a run four at a time (see CirclesInBox); a box entry
    // by its bounds and shape.
    auto boxEntry = [&](const Entry& e) {
        return (e.layerBit & m) && e.center.x + e.extent.x >= q.minX && e.center.x - e.extent.x <= q.maxX &&
               e.center.y + e.extent.y >= q.minY && e.center.y - e.extent.y <= q.maxY &&
               ShapeOverlaps(shapes[size_t(e.slot & ~kBoxFlag)], q);
    };
    auto boxRun = [&](const Entry* e, const Entry* end) {
        hitCount = CirclesInBox(e, end, q, m, kBoxFlag, hitAt, hitCount, boxEntry);
    };
    // A circle query tests a circle entry without branches: the exact test alone, its slot
    // written always and kept when it hits. The entry of a collider changed since the build never hits.
    // Without boxes in the groups read, or other layers than the mask's, those tests go too.
    auto byCircleEntry = [&](auto boxes, auto layered) {
        return [&](const Entry& e) {
            if constexpr (decltype(boxes)::value) {
                if (e.slot & kBoxFlag) {
                    byEntry(e);
                    return;
                }
            }
            CircleHit<decltype(layered)::value>(e, q.center, q.radius, m, hitAt, hitCount);
        };
    };
    const Plan& plan = PlanFor(m);
    const float box[4] = {q.minX, q.minY, q.maxX, q.maxY};
    const std::true_type yes;
    const std::false_type no;
    if (q.box) ForPlan(plan, box, boxRun);
    else if (plan.boxes && plan.layered) ForPlan(plan, box, byCircleEntry(yes, yes));
    else if (plan.boxes) ForPlan(plan, box, byCircleEntry(yes, no));
    else if (plan.layered) ForPlan(plan, box, byCircleEntry(no, yes));
    else ForPlan(plan, box, byCircleEntry(no, no));
    // The entries of changed colliders hit nothing (see MarkChanged): test them as they are now.
    if (retestLayers & m)
        for (int slot : retest) bySlot(slot);
    for (int slot : oversized)
        if (!changed[size_t(slot)]) bySlot(slot);
    if (matches.empty()) return ByRank(hitAt, hitCount, out, capacity);
    // The few tested one by one, by registration order, merged with the grid's hits by rank.
    SortBySeq(matches);
    SortRanks(hitAt, hitCount);
    const int n = std::min(capacity, static_cast<int>(matches.size() + hitCount));
    size_t fromGrid = 0, alone = 0;
    for (int i = 0; i < n; ++i) {
        if (alone == matches.size() || (fromGrid < hitCount && rankedSeqs[size_t(hitAt[fromGrid])] < matches[alone].first))
            out[i] = rankedColliders[size_t(hitAt[fromGrid++])];
        else
            out[i] = idents[size_t(matches[alone++].second)].collider;
    }
    return n;
}

// Inline: every circle query ends here.
[[gnu::always_inline]] inline int PhysicsWorld::ByRank(int32_t* hits, size_t n, Collider2D** out, int capacity) {
    // Every hit is an entry of a collider unchanged since the build: its rank then orders it, as
    // the ranks of the others keep their order. One needs no order.
    if (n <= 1) {
        if (n == 1 && capacity > 0) out[0] = idents[size_t(hits[0])].collider;
        return std::min(capacity, static_cast<int>(n));
    }
    if (n <= 3) {
        // Two or three, the most common, put in order without a loop: a missing third sorts last.
        const int32_t* const rankAt = rankOf.data();
        const int32_t a = rankAt[hits[0]], b = rankAt[hits[1]];
        const int32_t c = n == 3 ? rankAt[hits[2]] : std::numeric_limits<int32_t>::max();
        const int32_t lo = std::min(a, b), hi = std::max(a, b);
        const int32_t sorted[3] = {std::min(lo, c), std::max(lo, std::min(hi, c)), std::max(hi, c)};
        const int written = std::min(capacity, static_cast<int>(n));
        for (int i = 0; i < written; ++i) out[i] = rankedColliders[size_t(sorted[i])];
        return written;
    }
    SortRanks(hits, n);
    const int written = std::min(capacity, static_cast<int>(n));
    for (int i = 0; i < written; ++i) out[i] = rankedColliders[size_t(hits[i])];
    return written;
}

// Inline: the short lists, most of them, are put in order where they are found.
[[gnu::always_inline]] inline void PhysicsWorld::SortRanks(int32_t* hits, size_t n) {
    const int32_t* const rankAt = rankOf.data();
    if (n <= 24) {
        // Each slot's rank is put in its place among those before it as it is read. Ranks are
        // never negative: the value kept before the first stops every insertion.
        for (size_t i = 0; i < n; ++i) {
            const int32_t v = rankAt[hits[i]];
            int32_t* at = hits + i;
            for (; v < at[-1]; --at) *at = at[-1];
            *at = v;
        }
        return;
    }
    SortLongRanks(hits, n);
}

void PhysicsWorld::SortLongRanks(int32_t* hits, size_t n) {
    // Its ranks set bits, which are read back in order, when the words between its lowest and
    // highest rank are few against the hits. Each slot is in one cell of one group, so its rank
    // comes once; should one come twice, the bits would lose it, and the list is sorted instead.
    const int32_t* const rankAt = rankOf.data();
    uint32_t lowest = std::numeric_limits<uint32_t>::max(), highest = 0;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t rank = static_cast<uint32_t>(rankAt[hits[i]]);
        hits[i] = static_cast<int32_t>(rank);
        lowest = std::min(lowest, rank);
        highest = std::max(highest, rank);
    }
    const size_t first = lowest / 64, last = highest / 64;
    if (last - first <= 4 * n) {
        uint64_t* const bits = rankBits.data();
        uint64_t twice = 0;
        for (size_t i = 0; i < n; ++i) {
            const uint32_t rank = static_cast<uint32_t>(hits[i]);
            const uint64_t bit = uint64_t(1) << (rank % 64);
            twice |= bits[rank / 64] & bit;
            bits[rank / 64] |= bit;
        }
        if (!twice) {
            int32_t* to = hits;
            for (size_t k = first; k <= last; ++k) {
                uint64_t word = bits[k];
                bits[k] = 0;
                for (; word; word &= word - 1) *to++ = static_cast<int32_t>(k * 64 + size_t(std::countr_zero(word)));
            }
            return;
        }
        std::fill(bits + first, bits + last + 1, uint64_t(0));
    }
    std::sort(hits, hits + n);
}

PhysicsWorld::QueryShape PhysicsWorld::CircleShape(Vector2 p, float r) {
    QueryShape q;
    q.center = p;
    q.radius = Mathf::Max(0.0f, r);
    q.minX = p.x - q.radius;
    q.maxX = p.x + q.radius;
    q.minY = p.y - q.radius;
    q.maxY = p.y + q.radius;
    return q;
}

int PhysicsWorld::OverlapCircle(Vector2 p, float r, Collider2D** out, int capacity, int32_t mask) {
    const uint32_t m = static_cast<uint32_t>(mask);
    BuildIfBehind(m);
    const Plan& plan = PlanFor(m);
    // Boxes, colliders changed since the build in the mask's layers and oversized ones are tested
    // one by one, in the general query.
    if (plan.oneByOne || (retestLayers & m)) return Overlap(CircleShape(p, r), out, capacity, mask);
    // The radius and bounds as CircleShape works them out; only the general query needs the shape.
    const float radius = Mathf::Max(0.0f, r);
    const float box[4] = {p.x - radius, p.y - radius, p.x + radius, p.y + radius};
    int32_t* const hits = hitSlots.data() + 1;
    size_t n = 0;
    if (plan.layered)
        ForPlan(plan, box, [&](const Entry* e, const Entry* end) { n = CircleRun<true>(e, end, p, radius, m, hits, n); });
    else
        ForPlan(plan, box, [&](const Entry* e, const Entry* end) { n = CircleRun<false>(e, end, p, radius, m, hits, n); });
    return ByRank(hits, n, out, capacity);
}

bool PhysicsWorld::RayCast(const WorldShape& b, Vector2 o, Vector2 d, float maxDist, RayHit& hit) {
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
    BuildIfBehind(static_cast<uint32_t>(mask));
    const bool bounded = Finite(distance);
    const float reach = bounded ? distance : 3.0e30f;
    // Only the stretch of the ray inside the box of every collider can hit anything.
    const float margin = cellSize;
    const Aabb box{world.minX - margin, world.minY - margin, world.maxX + margin, world.maxY + margin};
    float t0 = 0.0f, t1 = reach;
    if (world.minX > world.maxX || !ClipToBox(origin, d, box, t0, t1)) return 0;
    const Vector2 end = origin + d * t1;
    const float minX = Mathf::Min(origin.x, end.x), maxX = Mathf::Max(origin.x, end.x);
    const float minY = Mathf::Min(origin.y, end.y), maxY = Mathf::Max(origin.y, end.y);

    matches.clear();
    int bestSlot = -1;
    uint64_t bestSeq = 0;
    RayHit best{kInf, {}, {}};
    const uint32_t m = static_cast<uint32_t>(mask);
    auto test = [&](int slot) {
        RayHit hit{};
        if (!RayCast(shapes[size_t(slot)], origin, d, reach, hit)) return;
        const uint64_t seq = idents[size_t(slot)].seq;
        if (!nearestOnly) {
            matches.emplace_back(seq, slot);
        } else if (hit.distance < best.distance || (hit.distance == best.distance && seq < bestSeq)) {
            best = hit;
            bestSlot = slot;
            bestSeq = seq;
        }
    };
    auto bySlot = [&](int slot) {
        const Entry& h = hot[size_t(slot)];
        if (h.InGrid() && (h.layerBit & m) && h.center.x + h.extent.x >= minX && h.center.x - h.extent.x <= maxX &&
            h.center.y + h.extent.y >= minY && h.center.y - h.extent.y <= maxY)
            test(slot);
    };
    auto byEntry = [&](const Entry& e) {
        if (!((e.layerBit & m) && e.center.x + e.extent.x >= minX && e.center.x - e.extent.x <= maxX &&
              e.center.y + e.extent.y >= minY && e.center.y - e.extent.y <= maxY))
            return;
        const int slot = e.slot & ~kBoxFlag;
        if (!changed[size_t(slot)]) test(slot);
    };
    for (int slot : oversized)
        if (!changed[size_t(slot)]) bySlot(slot);
    if (retestLayers & m)
        for (int slot : retest) bySlot(slot);
    static constexpr float kNoStop = kInf;
    const Plan& plan = PlanFor(m);
    // The upper level first: its few large colliders may give a near hit that ends the walk of
    // the base level early.
    for (int level = kLevels - 1; level >= 0; --level) {
        const Level& lv = levels[level];
        if (plan.groups[level] == 0) continue;
        if (!ForRayCells(lv, plan, level, origin, d, t0, t1, nearestOnly ? best.distance : kNoStop, byEntry))
            for (int i = 0; i < plan.groups[level]; ++i) {
                const uint32_t* block = lv.Block(plan.group[level][i]);
                for (uint32_t at = block[0]; at < block[lv.BlockSize() - 1]; ++at) byEntry(lv.entries[at]);
            }
    }

    auto fill = [&](RaycastHit2D& r, const RayHit& h, int slot) {
        r.collider = idents[size_t(slot)].collider;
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
    SortBySeq(matches);
    const int n = std::min(capacity, static_cast<int>(matches.size()));
    for (int i = 0; i < n; ++i) {
        const int slot = matches[size_t(i)].second;
        RayHit h{};
        RayCast(shapes[size_t(slot)], origin, d, reach, h);
        fill(out[i], h, slot);
    }
    return n;
}

}  // namespace engine::detail
