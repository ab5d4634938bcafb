// A mission frame of the ordnance manager: a steady stream of straight rounds (each lives half a
// second, as many spawned per frame as end), stepped with their transform writes and returned
// after the pass, with the heap allocations per frame (pools are made at set-up).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/ProjectileBase.h"
#include "game/mission/GameManager.h"
#include "game/mission/TransUpdate.h"

namespace {

using engine::Object;
using engine::Vector2;

constexpr float FrameTime = 1.0f / 60.0f;
constexpr float Life = 0.5f;

void Frame(OrdnanceManager& ordnance) {
    TransUpdate::CompleteJobs();
    ordnance.FrameUpdate(FrameTime);
    TransUpdate::StartUpdates();
    TransUpdate::CompleteJobs();
    engine::Physics2D::SyncTransforms();
    ordnance.LateFrameUpdate();
}

void BM_OrdnanceFrame(benchmark::State& state) {
    engine::Engine::ResetForTests();
    GameManager::Mode = GameManager::GameMode::Game;
    const auto live = static_cast<int32_t>(state.range(0));
    const int32_t perFrame = std::max(1, static_cast<int32_t>(std::ceil(live * FrameTime / Life)));

    Object* tmpl = Object::CreateTemplate("Bolt");
    auto* bolt = tmpl->AddComponent<BasicProjectile>();
    bolt->InternalIdentifier = "Bolt";
    bolt->LifespanInSec = Life;
    bolt->MovementSpeed = 8.0f;
    bolt->Rotates = true;
    bolt->Collider = tmpl->AddComponent<engine::CircleCollider2D>(0.05f);
    OrdnanceList list;
    list.AllOrdnance.push_back(bolt);
    list.BuildHashNameList();
    Object::Create("Mission")->AddComponent<GameManager>()->MasterOrdnanceList = &list;

    auto* ordnance = Object::Create("Ordnance")->AddComponent<OrdnanceManager>();
    ordnance->Init();
    const Hash32 type = Hash32::Compute("Bolt");
    // Sized as a weapon firing `perFrame` rounds every frame is, so the stream never finds its pool
    // empty (an empty pool logs an error, which allocates).
    ordnance->RequestOrdnance(type, "Bolt", perFrame, FrameTime, -1, -1.0f, nullptr);
    ordnance->CreatePools();

    uint32_t shot = 0;
    auto step = [&] {
        for (int32_t i = 0; i < perFrame; ++i, ++shot) {
            const float angle = 0.61803398f * static_cast<float>(shot);
            ordnance->Spawn(Vector2(), Vector2(std::sin(angle), std::cos(angle)), type, shot, nullptr, nullptr);
        }
        Frame(*ordnance);
    };
    for (int i = 0; i < 40; ++i) step();

    const alloc_count::Window window;
    for (auto _ : state) step();
    state.counters["allocs/frame"] = static_cast<double>(window.Count()) / static_cast<double>(state.iterations());
    state.counters["live"] = static_cast<double>(ordnance->InUse().size());
    state.SetItemsProcessed(state.iterations() * state.range(0));

    TransUpdate::Shutdown();
    OrdnanceManager::Instance = nullptr;
    GameManager::ResetForTests();
    engine::Engine::ResetForTests();
}
BENCHMARK(BM_OrdnanceFrame)->Arg(300)->Arg(1500)->ArgNames({"rounds"});

}  // namespace
