#include "engine/physics2d/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <limits>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"

namespace engine::detail {
namespace {

// A candidate of a sweep reaches a little further than any exact test of the world accepts: by a
// share of the reach, and by a share of the centre's distance from the origin, both well above
// what single-precision sums round by.
constexpr float kLoose = 1.0f + 1e-5f;
constexpr float kPadShare = 1e-5f;
// The sweep's own grid of centres has at most this many cells per centre, and a few more.
constexpr size_t kCellsPerCentre = 2;
constexpr size_t kSpareCells = 64;
constexpr float kMostCells = 1048576.0f;
constexpr size_t kCandidatesPerCentre = 48;

bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

// One test for all three: v - v is 0 for a finite v and NaN for an infinite or NaN one.
bool Finite(Vector2 p, float r) { return (p.x - p.x) + (p.y - p.y) + (r - r) == 0.0f; }

// The cell of v along an axis of `cells` cells from `origin`, clamped to the axis. Monotone in v,
// so the cells of a range of values are those between the cells of its ends.
inline int CellAlong(float v, float origin, float inv, float last) {
    const float c = (v - origin) * inv;
    return static_cast<int>(c > 0.0f ? (c < last ? c : last) : 0.0f);
}

}  // namespace

void PhysicsWorld::SweepCircles(const Vector2* centres, const float* radii, size_t n, int32_t mask) {
    sweepOpen = true;
    sweepMask = static_cast<uint32_t>(mask);
    if (++sweepEpoch == 0) {
        std::fill(sweepMark.begin(), sweepMark.end(), 0u);
        sweepEpoch = 1;
    }
    // Room for what a sweep and its queries fill, so the frames after the first allocate nothing:
    // each slot is noted once, and the candidates of a crowd are a few dozen per centre.
    const size_t room = bodies.capacity();
    if (sweepMark.size() < room) sweepMark.resize(room, 0u);
    sweepJournal.reserve(room);
    sweepLive.reserve(room);
    sweepLiveHits.reserve(room);
    sweepPairs.reserve(kCandidatesPerCentre * n);
    sweepSlots.reserve(kCandidatesPerCentre * n);
    sweepCellStart.reserve(kCellsPerCentre * n + kSpareCells + 1);
    sweepCentres.reserve(n);
    sweepJournal.clear();
    sweepLive.clear();
    sweepChangesSeen = sweepChanges;

    // The centres to sweep, and the box that holds them. One that is not a number is left to
    // OverlapCircle.
    sweepQueries.resize(n);
    float reachMost = 0.0f, padMost = 0.0f;
    Aabb box{Mathf::Infinity, Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity};
    size_t count = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 p = centres[i];
        const float r = radii[i];
        const bool swept = Finite(p, r);
        sweepQueries[i] = {p, r, swept};
        if (!swept) continue;
        ++count;
        const float reach = Mathf::Max(0.0f, r);
        reachMost = Mathf::Max(reachMost, reach);
        padMost = Mathf::Max(padMost, kPadShare * (Mathf::Abs(p.x) + Mathf::Abs(p.y) + reach + 1.0f));
        box = {Mathf::Min(box.minX, p.x), Mathf::Min(box.minY, p.y), Mathf::Max(box.maxX, p.x), Mathf::Max(box.maxY, p.y)};
    }
    sweepStart.assign(n + 1, 0u);
    sweepSlots.clear();
    if (count == 0) return;

    // A grid of the centres, its cells about a query wide, coarser where they lie far apart.
    const float spanX = box.maxX - box.minX, spanY = box.maxY - box.minY;
    float cell = Mathf::Max(2.0f * (reachMost + padMost), 1e-6f * (1.0f + spanX + spanY));
    const size_t most = kCellsPerCentre * count + kSpareCells;
    int w = 1, h = 1;
    for (;; cell *= 2.0f) {
        const float fw = Mathf::Min(spanX / cell, kMostCells), fh = Mathf::Min(spanY / cell, kMostCells);
        w = static_cast<int>(fw) + 1;
        h = static_cast<int>(fh) + 1;
        if (size_t(w) * size_t(h) <= most) break;
    }
    const float inv = 1.0f / cell;
    const float lastX = static_cast<float>(w - 1), lastY = static_cast<float>(h - 1);
    sweepCellStart.assign(size_t(w) * size_t(h) + 1, 0u);
    sweepCellOf.resize(n);
    for (size_t i = 0; i < n; ++i) {
        if (!sweepQueries[i].swept) continue;
        const Vector2 p = sweepQueries[i].center;
        const uint32_t c = uint32_t(CellAlong(p.y, box.minY, inv, lastY) * w + CellAlong(p.x, box.minX, inv, lastX));
        sweepCellOf[i] = c;
        ++sweepCellStart[c + 1];
    }
    for (size_t c = 1; c < sweepCellStart.size(); ++c) sweepCellStart[c] += sweepCellStart[c - 1];
    sweepCentres.resize(count);
    for (size_t i = 0; i < n; ++i) {
        const SweepQuery& q = sweepQueries[i];
        if (!q.swept) continue;
        const float reach = Mathf::Max(0.0f, q.radius);
        const float pad = kPadShare * (Mathf::Abs(q.center.x) + Mathf::Abs(q.center.y) + reach + 1.0f);
        // The cell's start counts its centres placed so far; put back once all are.
        sweepCentres[sweepCellStart[sweepCellOf[i]]++] = {q.center.x, q.center.y, reach * kLoose + pad, uint32_t(i)};
    }
    for (size_t c = sweepCellStart.size() - 1; c > 0; --c) sweepCellStart[c] = sweepCellStart[c - 1];
    sweepCellStart[0] = 0;

    // Every collider of the mask by registration order, against the centres near it: each
    // centre's candidates are found in that order.
    sweepPairs.clear();
    const uint32_t m = sweepMask;
    for (const int32_t slot : order) {
        const Entry& e = hot[size_t(slot)];
        if (!(e.layerBit & m) || !e.InGrid()) continue;
        const float rx = (e.extent.x + reachMost) * kLoose + 2.0f * padMost;
        const float ry = (e.extent.y + reachMost) * kLoose + 2.0f * padMost;
        if (e.center.x + rx < box.minX || e.center.x - rx > box.maxX || e.center.y + ry < box.minY ||
            e.center.y - ry > box.maxY)
            continue;
        const float ex = e.extent.x * kLoose, ey = e.extent.y * kLoose;
        const int x0 = CellAlong(e.center.x - rx, box.minX, inv, lastX);
        const int x1 = CellAlong(e.center.x + rx, box.minX, inv, lastX);
        const int y0 = CellAlong(e.center.y - ry, box.minY, inv, lastY);
        const int y1 = CellAlong(e.center.y + ry, box.minY, inv, lastY);
        for (int y = y0; y <= y1; ++y) {
            // The cells of a row's range hold one run of centres.
            const uint32_t* row = sweepCellStart.data() + size_t(y) * size_t(w);
            for (uint32_t k = row[x0], end = row[x1 + 1]; k < end; ++k) {
                const SweepCentre& c = sweepCentres[k];
                if (Mathf::Abs(e.center.x - c.x) <= ex + c.reach && Mathf::Abs(e.center.y - c.y) <= ey + c.reach)
                    sweepPairs.emplace_back(c.index, slot);
            }
        }
    }
    // Each centre's candidates in a run of their own, still by registration order.
    for (const auto& pair : sweepPairs) ++sweepStart[pair.first + 1];
    for (size_t i = 1; i <= n; ++i) sweepStart[i] += sweepStart[i - 1];
    sweepSlots.resize(sweepPairs.size());
    for (size_t i = 0; i < n; ++i) sweepCellOf[i] = sweepStart[i];
    for (const auto& [index, slot] : sweepPairs) sweepSlots[sweepCellOf[index]++] = slot;
}

void PhysicsWorld::NoteSweepChange(int slot) {
    ++sweepChanges;
    if (size_t(slot) >= sweepMark.size()) sweepMark.resize(std::max(bodies.capacity(), size_t(slot) + 1), 0u);
    if (sweepMark[size_t(slot)] == sweepEpoch) return;
    sweepMark[size_t(slot)] = sweepEpoch;
    sweepJournal.push_back(slot);
}

// The test OverlapCircle applies to the slot as the world stands: a circle in the grid by its
// entry alone; a box, a collider changed since the build and an oversized one by their bounds
// first, then their shape. A free slot holds no layer.
inline bool PhysicsWorld::SweepHit(int slot, Vector2 p, float r, uint32_t m) const {
    const Entry& e = hot[size_t(slot)];
    if (!(e.layerBit & m) || !e.InGrid()) return false;
    if ((e.slot & kBoxFlag) || changed[size_t(slot)] || !oversized.empty()) return SweepHitOneByOne(slot, p, r);
    const float reach = e.extent.x + Mathf::Max(0.0f, r);
    return (e.center - p).sqrMagnitude() <= reach * reach;
}

bool PhysicsWorld::SweepHitOneByOne(int slot, Vector2 p, float r) const {
    const Entry& e = hot[size_t(slot)];
    const QueryShape q = CircleShape(p, r);
    if (!(e.slot & kBoxFlag) && !changed[size_t(slot)] &&
        std::find(oversized.begin(), oversized.end(), slot) == oversized.end()) {
        const float reach = e.extent.x + q.radius;
        return (e.center - q.center).sqrMagnitude() <= reach * reach;
    }
    return e.center.x + e.extent.x >= q.minX && e.center.x - e.extent.x <= q.maxX && e.center.y + e.extent.y >= q.minY &&
           e.center.y - e.extent.y <= q.maxY && ShapeOverlaps(shapes[size_t(slot)], q);
}

void PhysicsWorld::RefreshSweepChanges() {
    // Of the colliders changed since the sweep, those that may match a query of its mask now, by
    // registration order; they are few.
    sweepLive.clear();
    for (const int32_t slot : sweepJournal) {
        const Entry& e = hot[size_t(slot)];
        if (!(e.layerBit & sweepMask) || !e.InGrid()) continue;
        const uint64_t seq = idents[size_t(slot)].seq;
        sweepLive.push_back(slot);
        size_t at = sweepLive.size() - 1;
        for (; at > 0 && idents[size_t(sweepLive[at - 1])].seq > seq; --at) sweepLive[at] = sweepLive[at - 1];
        sweepLive[at] = slot;
    }
    sweepChangesSeen = sweepChanges;
}

// Inline into Physics2D's query below, its one caller: the crowd asks it once per enemy.
inline int PhysicsWorld::SweptOverlapCircle(size_t index, Vector2 p, float r, Collider2D** out, int capacity,
                                            int32_t mask) {
    const uint32_t m = static_cast<uint32_t>(mask);
    if (!sweepOpen || m != sweepMask || index >= sweepQueries.size() || capacity <= 0) return -1;
    const SweepQuery& swept = sweepQueries[index];
    if (!swept.swept || !Same(p.x, swept.center.x) || !Same(p.y, swept.center.y) || !Same(r, swept.radius)) return -1;
    // What OverlapCircle does to the world before it looks: a build when far behind, the mask's plan.
    if (retestLayers & m) BuildIfBehind(m);
    if (plans[0].mask != m && plans[1].mask != m) MakePlan(m);
    if (sweepChanges != sweepChangesSeen) RefreshSweepChanges();
    if (!sweepLive.empty()) return SweptWithChanges(index, p, r, out, capacity);
    // Nothing that may match changed since the sweep: its candidates as they stand.
    int written = 0;
    for (uint32_t k = sweepStart[index], end = sweepStart[index + 1]; k < end; ++k) {
        const int32_t slot = sweepSlots[k];
        if (sweepMark[size_t(slot)] == sweepEpoch || !SweepHit(slot, p, r, m)) continue;
        out[written++] = idents[size_t(slot)].collider;
        if (written == capacity) break;
    }
    return written;
}

int PhysicsWorld::SweptWithChanges(size_t index, Vector2 p, float r, Collider2D** out, int capacity) {
    const uint32_t m = sweepMask;
    sweepLiveHits.clear();
    for (const int32_t slot : sweepLive)
        if (SweepHit(slot, p, r, m)) sweepLiveHits.push_back(slot);
    // The candidates unchanged since the sweep and the changed ones merge by registration order.
    int written = 0;
    size_t next = 0;
    for (uint32_t k = sweepStart[index], end = sweepStart[index + 1]; k < end; ++k) {
        const int32_t slot = sweepSlots[k];
        if (sweepMark[size_t(slot)] == sweepEpoch || !SweepHit(slot, p, r, m)) continue;
        const uint64_t seq = idents[size_t(slot)].seq;
        for (; next < sweepLiveHits.size() && idents[size_t(sweepLiveHits[next])].seq < seq; ++next) {
            out[written++] = idents[size_t(sweepLiveHits[next])].collider;
            if (written == capacity) return written;
        }
        out[written++] = idents[size_t(slot)].collider;
        if (written == capacity) return written;
    }
    for (; next < sweepLiveHits.size() && written < capacity; ++next)
        out[written++] = idents[size_t(sweepLiveHits[next])].collider;
    return written;
}

}  // namespace engine::detail

namespace engine {

using detail::PhysicsWorld;

void Physics2D::SweepCircles(std::span<const Vector2> centres, std::span<const float> radii, int32_t layerMask) {
    // Where every query syncs first, nothing found now would stand until it is asked for.
    if (autoSyncTransforms) return;
    PhysicsWorld::Get().SweepCircles(centres.data(), radii.data(), std::min(centres.size(), radii.size()), layerMask);
}

int Physics2D::OverlapCircleSwept(size_t index, Vector2 point, float radius, std::span<Collider2D*> results,
                                  int32_t layerMask) {
    // A swept query is a number, and no sync has run since its sweep.
    PhysicsWorld* const world = PhysicsWorld::IfMade();
    if (world && !autoSyncTransforms && !results.empty() && results.size() <= size_t(std::numeric_limits<int>::max()))
        if (const int n = world->SweptOverlapCircle(index, point, radius, results.data(), int(results.size()), layerMask);
            n >= 0)
            return n;
    return OverlapCircle(point, radius, results, layerMask);
}

void Physics2D::EndCircleSweep() {
    if (PhysicsWorld* const world = PhysicsWorld::IfMade()) world->EndSweep();
}

}  // namespace engine
