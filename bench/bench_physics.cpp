// Overlap queries of a mission-sized combat pass: 1,024 enemies (each with a hit collider and a
// crowd collider) and 300 player projectiles. Each pass moves everything a little, synchronises
// the query world and runs one circle query per enemy, as the enemy manager's projectile and crowd
// pass does. Ours (uniform grid, results in registration order) against Box2D's dynamic AABB tree
// with the same exact circle test and the same layer filter.

#include <benchmark/benchmark.h>
#include <box2d/b2_dynamic_tree.h>

#include <array>
#include <random>
#include <vector>

#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"

namespace {

using engine::Vector2;

constexpr int kEnemyLayer = 7, kProjectileLayer = 9, kCrowdLayer = 12;
constexpr int32_t kQueryMask = (1 << kProjectileLayer) | (1 << kCrowdLayer);  // 4608

struct Shape {
    Vector2 pos, vel;
    float radius;
    int layer;
};

// A field the size of a few screens, densely filled.
std::vector<Shape> MakeShapes(int enemies, int projectiles, uint32_t seed) {
    std::mt19937 rng(seed);
    const float half = 8.0f * std::sqrt(enemies / 1024.0f);
    std::uniform_real_distribution<float> pos(-half, half), vel(-0.02f, 0.02f);
    std::vector<Shape> out;
    for (int i = 0; i < enemies; ++i) {
        const Vector2 p(pos(rng), pos(rng));
        const Vector2 v(vel(rng), vel(rng));
        out.push_back({p, v, 0.12f, kEnemyLayer});
        out.push_back({p, v, 0.16f, kCrowdLayer});
    }
    for (int i = 0; i < projectiles; ++i) out.push_back({{pos(rng), pos(rng)}, {vel(rng) * 5, vel(rng) * 5}, 0.05f, kProjectileLayer});
    return out;
}

void Step(std::vector<Shape>& shapes) {
    for (Shape& s : shapes) {
        s.pos += s.vel;
        if (s.pos.x > 20 || s.pos.x < -20) s.vel.x = -s.vel.x;
        if (s.pos.y > 20 || s.pos.y < -20) s.vel.y = -s.vel.y;
    }
}

void Ours(benchmark::State& state) {
    engine::Engine::ResetForTests();
    engine::Physics2D::SetGridCellSize(0.5f);
    const int enemies = static_cast<int>(state.range(0));
    std::vector<Shape> shapes = MakeShapes(enemies, 300, 7);
    std::vector<engine::Transform*> transforms;
    for (const Shape& s : shapes) {
        engine::Object* o = engine::Object::Create("c");
        o->layer = s.layer;
        o->transform()->localPosition = engine::Vector3(s.pos);
        o->AddComponent<engine::CircleCollider2D>(s.radius);
        transforms.push_back(o->transform());
    }
    std::array<engine::Collider2D*, 32> hits{};
    int64_t found = 0;
    const bool moving = state.range(1) != 0;
    for (auto _ : state) {
        if (moving) {
            Step(shapes);
            for (size_t i = 0; i < shapes.size(); ++i) transforms[i]->localPosition = engine::Vector3(shapes[i].pos);
            engine::Physics2D::SyncTransforms();
        }
        for (size_t i = 0; i < shapes.size(); i += 2) {
            if (shapes[i].layer != kEnemyLayer) break;
            found += engine::Physics2D::OverlapCircle(shapes[i + 1].pos, shapes[i + 1].radius, hits, kQueryMask);
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetComplexityN(state.range(0));
    state.counters["hits/pass"] = benchmark::Counter(double(found) / double(state.iterations()));
    engine::Engine::ResetForTests();
}

struct TreeQuery {
    const b2DynamicTree* tree;
    const std::vector<Shape>* shapes;
    Vector2 center;
    float radius;
    int32_t mask;
    int count;
    int capacity;  // stop once a 32-entry buffer would be full, as ours does
    bool QueryCallback(int32 proxyId) {
        const auto index = reinterpret_cast<uintptr_t>(tree->GetUserData(proxyId));
        const Shape& s = (*shapes)[index];
        if (!((mask >> s.layer) & 1)) return true;
        const float r = s.radius + radius;
        if ((s.pos - center).sqrMagnitude() > r * r) return true;
        ++count;
        return count < capacity;
    }
};

b2AABB Box(const Shape& s) {
    b2AABB box;
    box.lowerBound.Set(s.pos.x - s.radius, s.pos.y - s.radius);
    box.upperBound.Set(s.pos.x + s.radius, s.pos.y + s.radius);
    return box;
}

void Box2DTree(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    std::vector<Shape> shapes = MakeShapes(enemies, 300, 7);
    b2DynamicTree tree;
    std::vector<int32> proxies;
    for (size_t i = 0; i < shapes.size(); ++i)
        proxies.push_back(tree.CreateProxy(Box(shapes[i]), reinterpret_cast<void*>(static_cast<uintptr_t>(i))));
    int64_t found = 0;
    const bool moving = state.range(1) != 0;
    for (auto _ : state) {
        if (moving) {
            Step(shapes);
            for (size_t i = 0; i < shapes.size(); ++i)
                tree.MoveProxy(proxies[i], Box(shapes[i]), b2Vec2(shapes[i].vel.x, shapes[i].vel.y));
        }
        for (size_t i = 0; i < shapes.size(); i += 2) {
            if (shapes[i].layer != kEnemyLayer) break;
            const Shape& q = shapes[i + 1];
            TreeQuery cb{&tree, &shapes, q.pos, q.radius, kQueryMask, 0, 32};
            tree.Query(&cb, Box(q));
            found += cb.count;
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetComplexityN(state.range(0));
    state.counters["hits/pass"] = benchmark::Counter(double(found) / double(state.iterations()));
}

}  // namespace

// Arguments: enemies, and whether everything moves (and is synchronised) before each pass.
void Sizes(benchmark::internal::Benchmark* b) {
    for (int moving : {1, 0})
        for (int n = 256; n <= 4096; n *= 2) b->Args({n, moving});
    b->ArgNames({"enemies", "moving"});
}

BENCHMARK(Ours)->Name("MissionPass/Ours")->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(Box2DTree)->Name("MissionPass/Box2DDynamicTree")->Apply(Sizes)->Unit(benchmark::kMicrosecond);
// Linear growth of a moving pass with the number of colliders.
BENCHMARK(Ours)->Name("MissionPassScaling/Ours")->ArgsProduct({{256, 512, 1024, 2048, 4096}, {1}})
    ->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
BENCHMARK(Box2DTree)->Name("MissionPassScaling/Box2DDynamicTree")->ArgsProduct({{256, 512, 1024, 2048, 4096}, {1}})
    ->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
