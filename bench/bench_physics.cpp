// The physics queries against Box2D 2.4.1's dynamic AABB tree (b2DynamicTree), paired in one
// process (see support/Paired.h), on the same colliders and the same queries, with the hit sets
// checked equal query by query before any timing.
//
// Scale. Our side runs at game scale (enemies of radius 0.1-0.18, a field of 9 colliders per
// square unit) at the default grid cell size. Box2D fattens every proxy by a fixed 0.1, which at
// game scale is about the size of an enemy; its side therefore gets the same field with every
// length multiplied by kFairScale, which makes that margin small against the shapes. The factor
// is a power of two, so every product and sum of the exact tests scales without rounding and
// both sides decide every hit identically.
//
// Every row also runs against the stronger forms of the anchor: the tree after
// b2DynamicTree::RebuildBottomUp (built bottom-up over all proxies rather than by one insert at a
// time; at 1k colliders only, see RebuiltSizes), and the field at the game's own shape scale, where the margin is as large as the shapes
// (rows "/rebuilt", "/game_scale", "/game_scale_rebuilt"). Each row states its goal against that
// form: overlaps at most 0.5x, the nearest ray 0.8x, move and sync 1.0x, so the goals hold
// against the better form when they hold in every row.
//
// The exact shape tests on the Box2D side are our own (the query world's static tests) on the
// scaled shapes; Box2D gives its hits in tree order, ours come in registration order (sorted),
// which is our contract.

#include <benchmark/benchmark.h>
#include <box2d/b2_dynamic_tree.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/Paired.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PhysicsWorld.h"

namespace {

using engine::detail::PhysicsWorld;

using engine::Mathf;
using engine::Vector2;

constexpr float kFairScale = 8.0f;
constexpr int kWallLayer = 0, kEnemyLayer = 7, kProjectileLayer = 9, kCrowdLayer = 12;
constexpr int32_t kEnemyMask = 1 << kEnemyLayer;
constexpr int32_t kCrowdAndProjectileMask = (1 << kProjectileLayer) | (1 << kCrowdLayer);  // 4608
constexpr int kQueriesPerBatch = 512;
constexpr size_t kResultCapacity = 512;  // more than any query here finds, so both sides return all

struct Shape {
    Vector2 pos, vel;
    float radius = 0;  // circles
    Vector2 half;      // boxes (axis-aligned)
    bool box = false;
    int layer = 0;
};

// A mission-like field at constant density: per 100 colliders, 44 enemies with a hit circle and
// a concentric crowd circle, 10 projectiles and 2 walls.
std::vector<Shape> MakeField(int count, uint32_t seed) {
    std::mt19937 rng(seed);
    const float half = 0.5f * std::sqrt(static_cast<float>(count) / 9.0f);
    std::uniform_real_distribution<float> pos(-half, half), vel(-0.02f, 0.02f), u(0.0f, 1.0f);
    std::vector<Shape> out;
    out.reserve(static_cast<size_t>(count));
    while (static_cast<int>(out.size()) < count) {
        const int k = static_cast<int>(out.size()) % 100;
        Shape s;
        s.pos = {pos(rng), pos(rng)};
        s.vel = {vel(rng), vel(rng)};
        if (k < 88) {
            s.radius = 0.10f + 0.04f * u(rng);
            s.layer = kEnemyLayer;
            out.push_back(s);
            if (static_cast<int>(out.size()) == count) break;
            s.radius += 0.04f;
            s.layer = kCrowdLayer;
        } else if (k < 98) {
            s.radius = 0.05f;
            s.vel = s.vel * 5.0f;
            s.layer = kProjectileLayer;
        } else {
            s.box = true;
            s.half = {0.2f + 0.4f * u(rng), 0.1f + 0.2f * u(rng)};
            s.vel = {};
            s.layer = kWallLayer;
        }
        out.push_back(s);
    }
    return out;
}

float FieldHalf(const std::vector<Shape>& shapes) { return 0.5f * std::sqrt(static_cast<float>(shapes.size()) / 9.0f); }

void Step(std::vector<Shape>& shapes, float limit) {
    for (Shape& s : shapes) {
        s.pos += s.vel;
        if (s.pos.x > limit || s.pos.x < -limit) s.vel.x = -s.vel.x;
        if (s.pos.y > limit || s.pos.y < -limit) s.vel.y = -s.vel.y;
    }
}

std::vector<Shape> Scaled(std::vector<Shape> shapes, float scale) {
    for (Shape& s : shapes) {
        s.pos = s.pos * scale;
        s.vel = s.vel * scale;
        s.radius *= scale;
        s.half = s.half * scale;
    }
    return shapes;
}

// The form of the anchor a row runs against: the scale of its field, and whether its tree is
// rebuilt bottom-up once every proxy is in.
struct TreeForm {
    float scale = kFairScale;
    bool rebuilt = false;
    const char* name = "";
};
constexpr TreeForm kFair{kFairScale, false, ""};
constexpr TreeForm kFairRebuilt{kFairScale, true, "/rebuilt"};
constexpr TreeForm kGameScale{1.0f, false, "/game_scale"};
constexpr TreeForm kGameScaleRebuilt{1.0f, true, "/game_scale_rebuilt"};

// ---- Our side ---------------------------------------------------------------------------

struct OurWorld {
    std::vector<engine::Transform*> transforms;
    uint64_t firstSeq = 0;

    explicit OurWorld(const std::vector<Shape>& shapes) {
        engine::Engine::ResetForTests();
        transforms.reserve(shapes.size());
        for (const Shape& s : shapes) {
            engine::Object* o = engine::Object::Create("c");
            o->layer = s.layer;
            o->transform()->localPosition = engine::Vector3(s.pos);
            engine::Collider2D* c = s.box
                ? static_cast<engine::Collider2D*>(o->AddComponent<engine::BoxCollider2D>(s.half * 2.0f))
                : o->AddComponent<engine::CircleCollider2D>(s.radius);
            if (transforms.empty()) firstSeq = c->registrationOrder();
            transforms.push_back(o->transform());
        }
    }
    ~OurWorld() { engine::Engine::ResetForTests(); }
    OurWorld(const OurWorld&) = delete;
    OurWorld& operator=(const OurWorld&) = delete;

    int Index(const engine::Collider2D* c) const { return static_cast<int>(c->registrationOrder() - firstSeq); }

    void Move(std::vector<Shape>& shapes, float limit) {
        Step(shapes, limit);
        for (size_t i = 0; i < shapes.size(); ++i)
            if (!shapes[i].box) transforms[i]->localPosition = engine::Vector3(shapes[i].pos);
        engine::Physics2D::SyncTransforms();
    }
};

// ---- Box2D side -------------------------------------------------------------------------

b2AABB Aabb(const Shape& s) {
    const Vector2 e = s.box ? s.half : Vector2(s.radius, s.radius);
    b2AABB box;
    box.lowerBound.Set(s.pos.x - e.x, s.pos.y - e.y);
    box.upperBound.Set(s.pos.x + e.x, s.pos.y + e.y);
    return box;
}

engine::detail::WorldShape Exact(const Shape& s) {
    engine::detail::WorldShape w;
    w.center = s.pos;
    w.radius = s.radius;
    w.half = s.half;
    w.box = s.box;
    return w;
}

struct TreeWorld {
    float scale;
    std::vector<Shape> shapes;  // at the form's scale
    std::vector<engine::detail::WorldShape> exact;
    b2DynamicTree tree;
    std::vector<int32> proxies;

    explicit TreeWorld(const std::vector<Shape>& gameScale, TreeForm form = kFair)
        : scale(form.scale), shapes(Scaled(gameScale, form.scale)) {
        for (const Shape& s : shapes) exact.push_back(Exact(s));
        proxies.reserve(shapes.size());
        for (size_t i = 0; i < shapes.size(); ++i)
            proxies.push_back(tree.CreateProxy(Aabb(shapes[i]), reinterpret_cast<void*>(static_cast<uintptr_t>(i))));
        if (form.rebuilt) tree.RebuildBottomUp();
    }
    int Index(int32 proxy) const { return static_cast<int>(reinterpret_cast<uintptr_t>(tree.GetUserData(proxy))); }

    void Move(float limit) {
        Step(shapes, limit * scale);
        for (size_t i = 0; i < shapes.size(); ++i) {
            if (shapes[i].box) continue;
            exact[i].center = shapes[i].pos;
            tree.MoveProxy(proxies[i], Aabb(shapes[i]), b2Vec2(shapes[i].vel.x, shapes[i].vel.y));
        }
    }
};

// ---- Queries ----------------------------------------------------------------------------

enum class Kind { Circle, Box, RayNearest, RayAll };

struct Query {
    Vector2 center;
    float radius = 0;  // circle
    Vector2 size;      // box, full size
    float angle = 0;   // box, degrees
    Vector2 dir;       // ray, unit
    float length = 0;  // ray
    int32_t mask = 0;
};

// Query sizes as a mission frame asks them: mostly crowd and hit circles, some pickup and
// area-damage circles, melee boxes, and weapon rays of a few units.
std::vector<Query> MakeQueries(Kind kind, float half, uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> pos(-half, half), u(0.0f, 1.0f);
    std::vector<Query> out(kQueriesPerBatch);
    for (size_t i = 0; i < out.size(); ++i) {
        Query& q = out[i];
        q.center = {pos(rng), pos(rng)};
        const float pick = u(rng);
        switch (kind) {
        case Kind::Circle:
            q.radius = pick < 0.7f ? 0.16f : (pick < 0.9f ? 0.5f : 1.5f);
            q.mask = i % 5 < 2 ? kCrowdAndProjectileMask : (i % 5 < 4 ? kEnemyMask : engine::Physics2D::DefaultRaycastLayers);
            break;
        case Kind::Box:
            q.size = {0.4f + 0.8f * pick, 0.2f + 0.4f * u(rng)};
            q.angle = 360.0f * u(rng);
            q.mask = i % 2 ? kEnemyMask : engine::Physics2D::DefaultRaycastLayers;
            break;
        case Kind::RayNearest:
        case Kind::RayAll: {
            const float a = 2.0f * Mathf::PI * pick;
            q.dir = Vector2(Mathf::Cos(a), Mathf::Sin(a)).normalized();
            q.length = 1.0f + 5.0f * u(rng);
            q.mask = kind == Kind::RayNearest ? kEnemyMask | (1 << kWallLayer) : kEnemyMask;
            break;
        }
        }
    }
    return out;
}

// Query shapes as Physics2D makes them, at a scale.
PhysicsWorld::QueryShape CircleQuery(Vector2 center, float radius, float scale) {
    PhysicsWorld::QueryShape q;
    q.center = center * scale;
    q.radius = radius * scale;
    q.minX = q.center.x - q.radius;
    q.maxX = q.center.x + q.radius;
    q.minY = q.center.y - q.radius;
    q.maxY = q.center.y + q.radius;
    return q;
}

PhysicsWorld::QueryShape BoxQuery(const Query& query, float scale) {
    PhysicsWorld::QueryShape q;
    q.box = true;
    q.center = query.center * scale;
    q.half = {Mathf::Abs(query.size.x) * 0.5f * scale, Mathf::Abs(query.size.y) * 0.5f * scale};
    const float a = query.angle * Mathf::Deg2Rad;
    q.cosA = Mathf::Cos(a);
    q.sinA = Mathf::Sin(a);
    const float ex = Mathf::Abs(q.cosA) * q.half.x + Mathf::Abs(q.sinA) * q.half.y;
    const float ey = Mathf::Abs(q.sinA) * q.half.x + Mathf::Abs(q.cosA) * q.half.y;
    q.minX = q.center.x - ex;
    q.maxX = q.center.x + ex;
    q.minY = q.center.y - ey;
    q.maxY = q.center.y + ey;
    return q;
}

b2AABB Aabb(const PhysicsWorld::QueryShape& q) {
    b2AABB box;
    box.lowerBound.Set(q.minX, q.minY);
    box.upperBound.Set(q.maxX, q.maxY);
    return box;
}

bool MaskHas(int32_t mask, int layer) { return ((static_cast<uint32_t>(mask) >> layer) & 1u) != 0; }

struct OverlapCallback {
    const TreeWorld* world;
    PhysicsWorld::QueryShape query;
    int32_t mask;
    int* out;
    int capacity;
    int count = 0;
    bool QueryCallback(int32 proxy) {
        const int index = world->Index(proxy);
        if (!MaskHas(mask, world->shapes[static_cast<size_t>(index)].layer)) return true;
        if (PhysicsWorld::ShapeOverlaps(world->exact[static_cast<size_t>(index)], query)) out[count++] = index;
        return count < capacity;
    }
};

struct RayCallback {
    const TreeWorld* world;
    Vector2 origin, dir;
    float length;
    int32_t mask;
    bool nearest;
    int* out;
    int count = 0;
    float best = Mathf::Infinity;
    int bestIndex = -1;
    float RayCastCallback(const b2RayCastInput& input, int32 proxy) {
        const int index = world->Index(proxy);
        if (!MaskHas(mask, world->shapes[static_cast<size_t>(index)].layer)) return -1.0f;
        PhysicsWorld::RayHit hit{};
        if (!PhysicsWorld::RayCast(world->exact[static_cast<size_t>(index)], origin, dir, length, hit)) return -1.0f;
        const float t = hit.distance;
        if (!nearest) {
            out[count++] = index;
            return count < static_cast<int>(kResultCapacity) ? input.maxFraction : 0.0f;
        }
        if (t < best || (t == best && index < bestIndex)) {
            best = t;
            bestIndex = index;
        }
        // Clip the ray at the best hit; at distance 0 keep going, for ties in registration order.
        return best > 0.0f ? best / length : input.maxFraction;
    }
};

// Runs query q on Box2D's side; writes the hit indices to out and returns how many.
int TreeQuery(const TreeWorld& w, Kind kind, const Query& q, int* out) {
    if (kind == Kind::Circle || kind == Kind::Box) {
        const PhysicsWorld::QueryShape shape =
            kind == Kind::Circle ? CircleQuery(q.center, q.radius, w.scale) : BoxQuery(q, w.scale);
        OverlapCallback cb{&w, shape, q.mask, out, static_cast<int>(kResultCapacity)};
        w.tree.Query(&cb, Aabb(shape));
        return cb.count;
    }
    RayCallback cb{&w, q.center * w.scale, q.dir, q.length * w.scale, q.mask, kind == Kind::RayNearest, out};
    b2RayCastInput input;
    input.p1.Set(cb.origin.x, cb.origin.y);
    const Vector2 end = cb.origin + q.dir * cb.length;
    input.p2.Set(end.x, end.y);
    input.maxFraction = 1.0f;
    w.tree.RayCast(&cb, input);
    if (kind == Kind::RayNearest) {
        if (cb.bestIndex < 0) return 0;
        out[0] = cb.bestIndex;
        return 1;
    }
    return cb.count;
}

// Runs query q on our side into its own result types; returns how many hits.
int OurQuery(Kind kind, const Query& q, std::span<engine::Collider2D*> colliders, std::span<engine::RaycastHit2D> hits) {
    switch (kind) {
    case Kind::Circle: return engine::Physics2D::OverlapCircle(q.center, q.radius, colliders, q.mask);
    case Kind::Box: return engine::Physics2D::OverlapBox(q.center, q.size, q.angle, colliders, q.mask);
    case Kind::RayNearest:
        hits[0] = engine::Physics2D::Raycast(q.center, q.dir, q.length, q.mask);
        return hits[0] ? 1 : 0;
    case Kind::RayAll: return engine::Physics2D::Raycast(q.center, q.dir, hits, q.length, q.mask);
    }
    return 0;
}

// The indices of our last query's hits.
void OurIndices(const OurWorld& w, Kind kind, int n, std::span<engine::Collider2D*> colliders,
                std::span<engine::RaycastHit2D> hits, int* out) {
    const bool rays = kind == Kind::RayNearest || kind == Kind::RayAll;
    for (size_t i = 0; i < static_cast<size_t>(n); ++i) out[i] = w.Index(rays ? hits[i].collider : colliders[i]);
}

const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::Circle: return "OverlapCircle";
    case Kind::Box: return "OverlapBox";
    case Kind::RayNearest: return "Raycast nearest";
    case Kind::RayAll: return "Raycast all";
    }
    return "";
}

// ---- Rows -------------------------------------------------------------------------------

// The most our side may cost against any form of the anchor.
double Goal(Kind kind) {
    switch (kind) {
    case Kind::Circle:
    case Kind::Box: return 0.5;
    case Kind::RayNearest: return 0.8;
    case Kind::RayAll: return 0.0;  // no goal
    }
    return 0.0;
}
constexpr double kMoveAndSyncGoal = 1.0;

// One query kind over a field of range(0) colliders: our queries against the tree's.
void Queries(benchmark::State& state, Kind kind, TreeForm form) {
    const std::vector<Shape> field = MakeField(static_cast<int>(state.range(0)), 11);
    OurWorld ours(field);
    TreeWorld tree(field, form);
    const std::vector<Query> queries = MakeQueries(kind, FieldHalf(field), 23);
    std::vector<engine::Collider2D*> colliders(kResultCapacity);
    std::vector<engine::RaycastHit2D> hits(kResultCapacity);
    std::vector<int> a(kResultCapacity), b(kResultCapacity);

    int64_t total = 0;
    for (size_t i = 0; i < queries.size(); ++i) {
        const int n = OurQuery(kind, queries[i], colliders, hits);
        OurIndices(ours, kind, n, colliders, hits, a.data());
        const int m = TreeQuery(tree, kind, queries[i], b.data());
        std::sort(a.begin(), a.begin() + n);
        std::sort(b.begin(), b.begin() + m);
        if (!std::equal(a.begin(), a.begin() + n, b.begin(), b.begin() + m)) {
            state.SkipWithError((std::string(KindName(kind)) + ": hit sets differ at query " + std::to_string(i)).c_str());
            return;
        }
        total += n;
    }

    int64_t sink = 0;
    paired::Run(
        state, static_cast<double>(queries.size()),
        [&] {
            for (const Query& q : queries) sink += OurQuery(kind, q, colliders, hits);
        },
        [&] {
            for (const Query& q : queries) sink += TreeQuery(tree, kind, q, b.data());
        });
    benchmark::DoNotOptimize(sink);
    state.counters["hits/query"] = static_cast<double>(total) / static_cast<double>(queries.size());
    if (Goal(kind) > 0.0) state.counters["goal"] = Goal(kind);
}

// Every moving collider of the field moves one frame's step and the query world catches up: our
// transform writes and sync against the tree's proxy moves.
void MoveAndSync(benchmark::State& state, TreeForm form) {
    std::vector<Shape> field = MakeField(static_cast<int>(state.range(0)), 11);
    const float limit = FieldHalf(field);
    OurWorld ours(field);
    TreeWorld tree(field, form);
    // Allocations count from the first frame after the colliders came in.
    uint64_t allocations = 0, frames = 0;
    for (int warm = 0; warm < 8; ++warm) {
        const alloc_count::Window window;
        ours.Move(field, limit);
        allocations += window.Count();
        ++frames;
        tree.Move(limit);
    }
    paired::Run(
        state, static_cast<double>(field.size()),
        [&] {
            const alloc_count::Window window;
            ours.Move(field, limit);
            allocations += window.Count();
            ++frames;
        },
        [&] { tree.Move(limit); });
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["goal"] = kMoveAndSyncGoal;
}

// The enemy manager's pass of a mission frame: 1,024 enemies (a hit circle and a crowd circle
// each) and 300 projectiles move, the query world catches up, and each enemy asks for the crowd
// circles and projectiles touching its crowd circle into a 32-entry buffer.
std::vector<Shape> MissionShapes(int enemies, int projectiles) {
    std::mt19937 rng(7);
    const float half = 8.0f * std::sqrt(static_cast<float>(enemies) / 1024.0f);
    std::uniform_real_distribution<float> pos(-half, half), vel(-0.02f, 0.02f);
    std::vector<Shape> out;
    for (int i = 0; i < enemies; ++i) {
        Shape s;
        s.pos = {pos(rng), pos(rng)};
        s.vel = {vel(rng), vel(rng)};
        s.radius = 0.12f;
        s.layer = kEnemyLayer;
        out.push_back(s);
        s.radius = 0.16f;
        s.layer = kCrowdLayer;
        out.push_back(s);
    }
    for (int i = 0; i < projectiles; ++i) {
        Shape s;
        s.pos = {pos(rng), pos(rng)};
        s.vel = {vel(rng) * 5.0f, vel(rng) * 5.0f};
        s.radius = 0.05f;
        s.layer = kProjectileLayer;
        out.push_back(s);
    }
    return out;
}

constexpr float kMissionLimit = 20.0f;
constexpr size_t kMissionBuffer = 32;

int64_t OurMissionFrame(OurWorld& w, std::vector<Shape>& shapes, std::span<engine::Collider2D*> buffer) {
    w.Move(shapes, kMissionLimit);
    int64_t found = 0;
    for (size_t i = 0; i + 1 < shapes.size() && shapes[i].layer == kEnemyLayer; i += 2)
        found += engine::Physics2D::OverlapCircle(shapes[i + 1].pos, shapes[i + 1].radius, buffer, kCrowdAndProjectileMask);
    return found;
}

int64_t TreeMissionFrame(TreeWorld& w, int* buffer) {
    w.Move(kMissionLimit);
    int64_t found = 0;
    for (size_t i = 0; i + 1 < w.shapes.size() && w.shapes[i].layer == kEnemyLayer; i += 2) {
        const Shape& q = w.shapes[i + 1];
        const PhysicsWorld::QueryShape shape = CircleQuery(q.pos, q.radius, 1.0f);
        OverlapCallback cb{&w, shape, kCrowdAndProjectileMask, buffer, static_cast<int>(kMissionBuffer)};
        w.tree.Query(&cb, Aabb(shape));
        found += cb.count;
    }
    return found;
}

// range(0) enemies; range(1) the grid cell size in hundredths, 0 for the default.
void MissionPass(benchmark::State& state) {
    std::vector<Shape> shapes = MissionShapes(static_cast<int>(state.range(0)), 300);
    OurWorld ours(shapes);
    TreeWorld tree(shapes);
    const float defaultSize = engine::Physics2D::GridCellSize();
    if (state.range(1) > 0) engine::Physics2D::SetGridCellSize(static_cast<float>(state.range(1)) / 100.0f);
    std::array<engine::Collider2D*, kMissionBuffer> buffer{};
    std::vector<int> treeBuffer(kResultCapacity);
    uint64_t allocations = 0, frames = 0;
    for (int warm = 0; warm < 8; ++warm) {
        const alloc_count::Window window;
        const int64_t found = OurMissionFrame(ours, shapes, buffer);
        allocations += window.Count();
        ++frames;
        if (found != TreeMissionFrame(tree, treeBuffer.data())) {
            state.SkipWithError("mission pass: hit counts differ");
            return;
        }
    }
    int64_t ourHits = 0, treeHits = 0;
    const uint64_t warmFrames = frames;
    paired::Run(
        state, 1.0,
        [&] {
            const alloc_count::Window window;
            ourHits += OurMissionFrame(ours, shapes, buffer);
            allocations += window.Count();
            ++frames;
        },
        [&] { treeHits += TreeMissionFrame(tree, treeBuffer.data()); });
    if (ourHits != treeHits) state.SkipWithError("mission pass: hit counts differ");
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["hits/frame"] = static_cast<double>(ourHits) / static_cast<double>(frames - warmFrames);
    engine::Physics2D::SetGridCellSize(defaultSize);
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : {1024, 4096, 16384, 65536}) b->Arg(n);
    b->ArgNames({"colliders"})->UseManualTime()->Unit(benchmark::kMicrosecond);
}

// RebuildBottomUp pairs the closest nodes by a search over all pairs for every merge, so it grows
// with the cube of the proxies (0.3 s at 1k, 21 s at 4k on our machines): the rebuilt trees are
// measured at 1k only.
void RebuiltSizes(benchmark::internal::Benchmark* b) {
    b->Arg(1024)->ArgNames({"colliders"})->UseManualTime()->Unit(benchmark::kMicrosecond);
}

}  // namespace

// Every row against every form of the anchor.
[[maybe_unused]] const int kRegistered = [] {
    const std::pair<Kind, const char*> rows[] = {{Kind::Circle, "OverlapCircle"},
                                                 {Kind::Box, "OverlapBox"},
                                                 {Kind::RayNearest, "RaycastNearest"},
                                                 {Kind::RayAll, "RaycastAll"}};
    for (const TreeForm& form : {kFair, kFairRebuilt, kGameScale, kGameScaleRebuilt}) {
        const auto sizes = form.rebuilt ? RebuiltSizes : Sizes;
        for (const auto& [kind, row] : rows)
            benchmark::RegisterBenchmark((std::string("Box2DPaired/") + row + form.name).c_str(), Queries, kind, form)
                ->Apply(sizes);
        benchmark::RegisterBenchmark((std::string("Box2DPaired/MoveAndSync") + form.name).c_str(), MoveAndSync, form)
            ->Apply(sizes);
    }
    return 0;
}();
BENCHMARK(MissionPass)->Name("Box2DPaired/MissionPass")->Args({1024, 0})->ArgNames({"enemies", "cell_x100"})
    ->UseManualTime()->Unit(benchmark::kMicrosecond);
// The same pass at other cell sizes, for the choice of the default: compare the rows' ratios.
BENCHMARK(MissionPass)->Name("Box2DPaired/MissionPassCellSize")->ArgsProduct({{1024}, {25, 35, 50, 75, 100, 200}})
    ->ArgNames({"enemies", "cell_x100"})->UseManualTime()->Unit(benchmark::kMicrosecond);
